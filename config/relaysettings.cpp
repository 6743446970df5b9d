/*
 * Gives access to the relay part of one event record inside the shared image. The flags and the
 * bounce time are read and written in place as little-endian u16 values, and the name goes through
 * the owned EventSettings. Changes are reported through enableStateChanged, which the constructor
 * connects to the event's RefreshSettings.
 */
#include "relaysettings.h"

#include "eventrecord.h"
#include "eventsettings.h"
#include "littleendian.h"

RelaySettings::RelaySettings(quint8* record, int index, QObject* parent)
    : QObject(parent), m_record(record), m_index(index), m_event(new EventSettings(record, index, this))
{
    connect(this, &RelaySettings::enableStateChanged, m_event, &EventSettings::RefreshSettings);
}

QString RelaySettings::numberText() const
{
    // The number shown is one-based; index 0 shows as "1".
    return QString::number(m_index + 1);
}

QString RelaySettings::name() const
{
    return m_event->name();
}

bool RelaySettings::setName(const QString& text)
{
    m_event->setName(text);
    // The notice is sent with true whether or not the name actually changed.
    emit enableStateChanged(true);
    return true;
}

bool RelaySettings::isEnabled() const
{
    return flag(EventRecord::EnabledBit);
}
void RelaySettings::setEnabled(bool on)
{
    setFlag(EventRecord::EnabledBit, on);
}
bool RelaySettings::activeStateFix() const
{
    return flag(EventRecord::ActiveStateFixBit);
}
void RelaySettings::setActiveStateFix(bool on)
{
    setFlag(EventRecord::ActiveStateFixBit, on);
}
bool RelaySettings::inverse() const
{
    return flag(EventRecord::InverseBit);
}
void RelaySettings::setInverse(bool on)
{
    setFlag(EventRecord::InverseBit, on);
}

bool RelaySettings::flag(int bit) const
{
    return LittleEndian::u16(m_record + EventRecord::RelayFlags) & bit;
}

void RelaySettings::setFlag(int bit, bool on)
{
    // The signal is sent only when setU16Bits reports a change, and it carries the new state of
    // that bit rather than the relay's enable flag.
    if (LittleEndian::setU16Bits(m_record + EventRecord::RelayFlags, quint16(bit), on))
        emit enableStateChanged(on);
}

quint8* RelaySettings::imageData() const
{
    // This undoes the record offset. It holds only when record was passed as image +
    // EventRecord::at(index), which is how ModuleRelaySettings builds it.
    return m_record - EventRecord::at(m_index);
}

quint16 RelaySettings::bounceMs() const
{
    return LittleEndian::u16(m_record + EventRecord::Bounce);
}

bool RelaySettings::setBounceMs(uint v)
{
    // A refused value leaves the record unchanged and sends no notice.
    if (v > EventRecord::MaxBounce)
        return false;
    // An unchanged value is neither written nor signalled, but it still counts as accepted.
    if (v != bounceMs()) {
        LittleEndian::setU16(m_record + EventRecord::Bounce, quint16(v));
        emit enableStateChanged(true);
    }
    return true;
}
