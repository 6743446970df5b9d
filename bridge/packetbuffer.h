#pragma once

#include "mqttmessage.h"

// QoS 0 PUBLISH packets on their way to the socket: appended a round at a
// time and written with one system call as far as the socket takes them, the
// rest kept in order for the next try. Bounded: a broker that takes nothing
// makes it drop new messages rather than grow.
class PacketBuffer
{
public:
    enum class Write { Done, Blocked, Failed };

    static constexpr int MaxBytes = 8 * 1024 * 1024;

    // False when the message was dropped: full, or not one for a raw packet.
    bool append(const MqttMessage& message);
    // Non-blocking; Blocked leaves the rest for when the socket is writable.
    Write writeTo(int fd);
    bool isEmpty() const { return m_bytes.isEmpty(); }
    void clear();

private:
    QByteArray m_bytes;
    int m_written = 0;
    bool m_reportedFull = false;
};
