#pragma once

#include "mqttmessage.h"

#include <deque>

// The state changes on their way to the broker, oldest first: kept until the
// broker acknowledges them, bounded, and handed out again in the same order
// after a lost connection.
class Outbox
{
public:
    explicit Outbox(int capacity) : m_capacity(capacity) {}

    // Appends; when full the oldest entry is dropped first (returns false).
    bool push(const MqttMessage& message);
    // The oldest entry not yet handed to the connection, or nullptr.
    const MqttMessage* nextUnsent() const;
    // The entry nextUnsent() returned went out under ticket.
    void markSent(quint64 ticket);
    // The broker acknowledged ticket: the entry is done.
    void acknowledge(quint64 ticket);
    // The connection was lost: every entry goes out again, in order.
    void resendAll();

    int size() const { return int(m_entries.size()); }
    int unsent() const { return int(m_entries.size() - m_firstUnsent); }
    int capacity() const { return m_capacity; }
    quint64 dropped() const { return m_dropped; }

private:
    struct Entry
    {
        MqttMessage message;
        quint64 ticket = 0;
    };

    int m_capacity;
    std::deque<Entry> m_entries;
    std::size_t m_firstUnsent = 0;
    quint64 m_dropped = 0;
};
