/*
 * Defines the relay table's parameters. Each gives a translated column name, its value per role
 * and a write that returns a CellVerdict. RelayParamSwitch is the check-box kind: it shows yes/no
 * text and a check state, and it writes only through the check-state role. The bounce time is
 * checked against zero, EventRecord::MaxBounce and the relay's own setter. The channel cell is
 * marked against the reference by comparing event logic, not numbers.
 */
#include "relayparams.h"

#include "cellinput.h"
#include "celltext.h"
#include "checkboxitemdelegate.h"
#include "eventrecord.h"
#include "eventsettings.h"
#include "logicelementrecord.h"
#include "logicsequence.h"
#include "relaymodel.h"

#include <cstring>

QString RelayParamChNum::name() const
{
    return RelayModel::tr("Channel");
}
QVariant RelayParamChNum::value(RelaySettings* relay, int role) const
{
    // Display only: with no edit value, the channel number cannot be typed over.
    return role == Qt::DisplayRole ? QVariant(relay->numberText()) : QVariant();
}

bool RelayParamChNum::differs(RelaySettings* relay, RelaySettings* reference) const
{
    // Each relay's event record sits at EventRecord::at(index) in its image data, and the two
    // schemes are compared from there.
    return !LogicSequence::sameScheme(relay->imageData() + EventRecord::at(relay->index()),
                                      reference->imageData() + EventRecord::at(reference->index()));
}
QString RelayParamChNum::referenceToolTip(RelaySettings* reference) const
{
    return RelayModel::tr("Event logic differs from the reference (relay %1).").arg(reference->numberText());
}

QAbstractItemDelegate* RelayParamSwitch::createDelegate(QObject* parent) const
{
    // A centred check box instead of a text editor.
    return new CheckBoxItemDelegate(parent, Qt::AlignHCenter);
}
QVariant RelayParamSwitch::value(RelaySettings* relay, int role) const
{
    const bool on = isOn(relay);
    switch (role) {
    case Qt::DisplayRole:
        return CellText::yesNo(on);
    case Qt::EditRole:
        // The edit value is a bool, while the display value is text.
        return on;
    case Qt::CheckStateRole:
        return on ? Qt::Checked : Qt::Unchecked;
    default:
        return QVariant();
    }
}
CellVerdict RelayParamSwitch::setValue(RelaySettings* relay, const QVariant& value, int role)
{
    // Other roles are refused, so only toggling the check box writes.
    if (role != Qt::CheckStateRole)
        return false;
    setOn(relay, CellInput::isChecked(value));
    return true;
}

QString RelayParamEnabled::name() const
{
    return RelayModel::tr("En");
}
QString RelayParamInverse::name() const
{
    return RelayModel::tr("Inverse");
}
QString RelayParamActiveStateFix::name() const
{
    return RelayModel::tr("ActiveStateFix");
}

QString RelayParamBounceMS::name() const
{
    return RelayModel::tr("Bounce(ms)");
}
QVariant RelayParamBounceMS::value(RelaySettings* relay, int role) const
{
    // Shown with a ms unit; edited as a bare whole number.
    if (role == Qt::DisplayRole)
        return CellText::number(qint64(relay->bounceMs()), RelayModel::tr("ms"));
    if (role == Qt::EditRole)
        return uint(relay->bounceMs());
    return QVariant();
}
CellVerdict RelayParamBounceMS::setValue(RelaySettings* relay, const QVariant& value, int role)
{
    if (role != Qt::EditRole)
        return false;
    qint64 v = 0;
    // Text that is not a whole number gets its own refusal message.
    if (!CellInput::toWhole(value, &v))
        return CellInput::refuseWhole(value);
    // A negative value, a value above MaxBounce and a refusal by the relay's setter all give the
    // same range message.
    if (v < 0 || v > EventRecord::MaxBounce || !relay->setBounceMs(uint(v)))
        return CellInput::refuseBy(
            value, RelayModel::tr("the bounce time is %1 to %2")
                       .arg(CellText::number(qint64(0), QString()),
                            CellText::number(qint64(EventRecord::MaxBounce), RelayModel::tr("ms"))));
    return true;
}

QString RelayParamName::name() const
{
    return RelayModel::tr("Name");
}
QVariant RelayParamName::value(RelaySettings* relay, int role) const
{
    // The same name string serves for display and for editing.
    return role == Qt::DisplayRole || role == Qt::EditRole ? QVariant(relay->name()) : QVariant();
}
CellVerdict RelayParamName::setValue(RelaySettings* relay, const QVariant& value, int role)
{
    // A value that cannot become a string is refused without a message.
    if (role != Qt::EditRole || !value.canConvert<QString>())
        return false;
    const QString given = value.toString();
    // A name the relay's setter rejects is refused without a note.
    if (!relay->setName(given))
        return false;
    // For a taken name, CellInput::nameVerdict settles the final verdict.
    return CellInput::nameVerdict(given);
}
