/*
 * Reads and writes one relay's event record in place through a pointer into the settings image,
 * which it does not own. The logic scheme object it creates gets the start of the record's element
 * area.
 */
#include "eventsettings.h"

#include "eventrecord.h"
#include "littleendian.h"
#include "logicelementrecord.h"
#include "logicschemesettings.h"
#include "namefield.h"

#include <cstring>

EventSettings::EventSettings(quint8* record, int index, QObject* parent)
    : QObject(parent), m_record(record), m_index(index),
      m_scheme(new LogicSchemeSettings(record + EventRecord::Elements, this))
{
}

QString EventSettings::name() const
{
    return NameField::read(m_record + EventRecord::Name);
}

bool EventSettings::setName(const QString& text)
{
    // nameChanged fires, with the name read back from the record, only when NameField::write
    // returns true.
    if (NameField::write(m_record + EventRecord::Name, text))
        emit nameChanged(name());
    return true;
}

QString EventSettings::displayName() const
{
    QString text = QString("%2 %3").arg(tr("Relay")).arg(m_index + 1);
    if (!name().trimmed().isEmpty())
        text += " - " + name();
    return text;
}

int EventSettings::logicCount() const
{
    return LittleEndian::u16(m_record + EventRecord::LogicCount);
}

bool EventSettings::setLogicCount(int n)
{
    if (n < 0 || n > EventRecord::MaxLogicCount)
        return false;
    LittleEndian::setU16(m_record + EventRecord::LogicCount, quint16(n));
    // Only the first n elements are cleared; for n = 3 that is 18 bytes from Elements, and
    // elements past n keep their bytes.
    std::memset(m_record + EventRecord::Elements, 0, size_t(n) * LogicElementRecord::Size);
    return true;
}

quint8* EventSettings::logicElement(int i) const
{
    // The bound is the record's room of 45 elements, not logicCount, so indexes up to 44 are
    // reachable.
    return i >= 0 && i < EventRecord::ElementCapacity ? m_record + LogicElementRecord::inEvent(i) : nullptr;
}
