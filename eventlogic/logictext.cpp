/*
 * Produces the display text of one condition element: where it comes from, its 1-based channel and
 * measurement, and its kind.
 */
#include "logictext.h"

#include "logicelementrecord.h"

QString LogicText::conditionKind(quint8 code)
{
    switch (code) {
    case LOGIC_ELEMENT_FAILURE:
        return tr("Failure");
    case LOGIC_ELEMENT_ALERT:
        return tr("Alert");
    case LOGIC_ELEMENT_DANGER:
        return tr("Danger");
    case LOGIC_ELEMENT_CHANGE_THRESHOLD:
        return tr("Change threshold");
    // Codes that are not conditions give an empty kind.
    default:
        return QString();
    }
}

QString LogicText::condition(const LogicElement& e)
{
    const QString source =
        e.source == LogicElementRecord::SourceSelf ? tr("Self") : tr("Node %1").arg(e.source);
    // Example: source 5, channel 0, measurement 2, Danger reads "Node 5 ch 1 meas 3 Danger".
    return tr("%1 ch %2 meas %3 %4")
        .arg(source)
        .arg(e.channel + 1)
        .arg(e.measurement + 1)
        .arg(conditionKind(e.code));
}
