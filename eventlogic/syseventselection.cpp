/*
 * Keeps a relay combo box in step with a relay list and reports the chosen relay's event.
 * setRelaySettings swaps the list and rewires the name-change connections. refill rebuilds the
 * items and picks the current or remembered relay. Both refill and user picks pass through
 * makeCurrent, which emits only on a real change. The remembered relay number is read from
 * QSettings at construction and written back at destruction.
 */
#include "syseventselection.h"

#include "eventsettings.h"
#include "modulerelaysettings.h"
#include "relaysettings.h"

#include <QComboBox>
#include <QSettings>

namespace {
const char kGroup[] = "SysEventSelection";
const char kRelayNumber[] = "RelayNumber";
} // namespace

SysEventSelection::SysEventSelection(QComboBox* box) : QObject(box), m_box(box)
{
    // Falls back to 0 when nothing has been stored yet.
    QSettings settings;
    settings.beginGroup(QLatin1String(kGroup));
    m_remembered = settings.value(QLatin1String(kRelayNumber), 0).toInt();
}

SysEventSelection::~SysEventSelection()
{
    // A negative remembered value is not written back.
    if (m_remembered < 0)
        return;
    QSettings settings;
    settings.beginGroup(QLatin1String(kGroup));
    settings.setValue(QLatin1String(kRelayNumber), m_remembered);
}

void SysEventSelection::setRelaySettings(ModuleRelaySettings* relays)
{
    m_current = nullptr;
    // The selection is emptied first so listeners drop the old event before the list changes;
    // refill's makeCurrent then emits again only if it picks a non-null event.
    emit sysEventSelected(nullptr);
    if (m_relays)
        disconnect(m_relays, nullptr, this, nullptr);
    for (int i = 0; i < relayCount(); ++i)
        disconnect(eventAt(i), nullptr, this, nullptr);
    m_relays = relays;
    for (int i = 0; i < relayCount(); ++i)
        connect(eventAt(i), SIGNAL(nameChanged(QString)), this, SLOT(onSysEventNameChanged(QString)));
    refill();
}

void SysEventSelection::refill()
{
    // The box's own signal is cut while it is cleared and refilled, so the intermediate index
    // changes never reach onCurrentChanged.
    disconnect(m_box, SIGNAL(currentIndexChanged(int)), this, SLOT(onCurrentChanged(int)));
    m_box->clear();
    const int count = relayCount();
    int i = m_remembered;
    if (count > 0) {
        for (int k = 0; k < count; ++k)
            m_box->addItem(eventAt(k)->displayName());
        i = -1;
        for (int k = 0; k < count && m_current; ++k) {
            if (eventAt(k) == m_current)
                i = k;
        }
        // The current event's row wins; otherwise m_remembered is taken as a row and clamped
        // below, so with three items a remembered 5 selects row 2.
        if (i == -1 && m_remembered >= 0)
            i = m_remembered;
    }
    const int items = m_box->count();
    if (i >= items)
        i = items - 1;
    if (i < 0 && items > 0)
        i = 0;
    m_box->setCurrentIndex(i);
    connect(m_box, SIGNAL(currentIndexChanged(int)), this, SLOT(onCurrentChanged(int)));

    EventSettings* next = nullptr;
    if (i >= 0 && i < count) {
        next = eventAt(i);
        // Keeps the relay's own index, not the combo row.
        m_remembered = m_relays->relay(i)->index();
    }
    makeCurrent(next);
}

void SysEventSelection::onCurrentChanged(int idx)
{
    EventSettings* next = nullptr;
    if (idx >= 0 && idx < relayCount()) {
        next = eventAt(idx);
        m_remembered = m_relays->relay(idx)->index();
    }
    makeCurrent(next);
}

void SysEventSelection::onSysEventNameChanged(QString)
{
    auto* event = qobject_cast<EventSettings*>(sender());
    if (!event)
        return;
    for (int k = 0; k < relayCount() && k < m_box->count(); ++k) {
        if (eventAt(k) == event)
            m_box->setItemText(k, event->displayName());
    }
}

int SysEventSelection::relayCount() const
{
    return m_relays ? m_relays->count() : 0;
}

EventSettings* SysEventSelection::eventAt(int i) const
{
    return m_relays->relay(i)->event();
}

void SysEventSelection::makeCurrent(EventSettings* event)
{
    if (event == m_current)
        return;
    m_current = event;
    emit sysEventSelected(event);
}
