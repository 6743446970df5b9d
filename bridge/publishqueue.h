#pragma once

#include "mqttmessage.h"

#include <QtGlobal>

#include <deque>
#include <vector>

// Messages on their way from the bridge to the MQTT library, oldest first.
// Bounded in bytes: when full, the oldest message without a ticket (a value,
// a birth) goes first; messages with a ticket are state changes the bridge
// keeps in its outbox and limits itself, so they are never dropped here.
class PublishQueue
{
public:
    struct Entry
    {
        MqttMessage message;
        quint32 session = 0;
        quint64 ticket = 0;
    };

    explicit PublishQueue(qint64 maxBytes) : m_maxBytes(maxBytes) {}

    void push(const MqttMessage& message, quint32 session, quint64 ticket);
    // Takes messages from the front until about maxBytes are taken (at least one).
    void take(std::vector<Entry>& out, qint64 maxBytes);
    void clear();

    qint64 bytes() const { return m_bytes; }
    bool isEmpty() const { return m_entries.empty(); }
    int size() const { return int(m_entries.size()); }
    // Messages dropped to keep within the bound since the last call.
    quint64 takeDropped();
    bool hasDropped() const { return m_dropped > 0; }

    static qint64 sizeOf(const MqttMessage& message);

private:
    void dropOldestUnticketed();

    const qint64 m_maxBytes;
    std::deque<Entry> m_entries;
    qint64 m_bytes = 0;
    quint64 m_dropped = 0;
};
