#pragma once

#include <QtGlobal>

// One alarm as a control room keeps it: the level it is at now, and the worst
// level reached that nobody has acknowledged yet. An alarm that cleared stays
// shown until acknowledged; an acknowledged one follows its measurement down,
// and a rise above what was acknowledged is a new alarm.
class AlarmLatch
{
public:
    enum Level : quint8 { None, Alert, Danger };
    enum class Shown : quint8 {
        Normal,         // nothing to show
        Unacknowledged, // in alarm, not acknowledged
        Acknowledged,   // in alarm, acknowledged
        Cleared         // below its latched level now, not acknowledged
    };

    Level level() const { return m_level; }
    // The level shown: never below level().
    Level latched() const { return m_latched; }
    Shown shown() const
    {
        if (m_latched == None)
            return Shown::Normal;
        if (m_acknowledged)
            return Shown::Acknowledged;
        return m_latched > m_level ? Shown::Cleared : Shown::Unacknowledged;
    }
    bool needsAcknowledge() const { return m_latched != None && !m_acknowledged; }
    // Counts the rises: an alarm drawn with one count and still latched with
    // it is the alarm that was seen; a later rise is a newer alarm.
    quint32 rises() const { return m_rises; }

    // The measurement's level now; true when anything shown changed.
    bool update(Level now)
    {
        const AlarmLatch before = *this;
        if (now > m_latched) {
            m_latched = now;
            m_acknowledged = false;
            ++m_rises;
        } else if (m_acknowledged) {
            m_latched = now;
        }
        m_level = now;
        return !(before == *this);
    }
    // True when there was anything to acknowledge.
    bool acknowledge()
    {
        if (!needsAcknowledge())
            return false;
        m_latched = m_level;
        m_acknowledged = true;
        return true;
    }

    // What is shown; the count of rises is not.
    bool operator==(const AlarmLatch& o) const
    {
        return m_level == o.m_level && m_latched == o.m_latched && m_acknowledged == o.m_acknowledged;
    }

private:
    Level m_level = None;
    Level m_latched = None;
    bool m_acknowledged = true;
    quint32 m_rises = 0;
};
