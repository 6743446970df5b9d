/*
 * Collects QoS 0 PUBLISH packets in one byte array and writes them with non-blocking sends.
 * m_written records how far the socket got, so after Blocked the next writeTo() resumes at that
 * byte, and the array is cleared only once all of it went out.
 */
#include "packetbuffer.h"

#include "bridgelog.h"
#include "mqttpacket.h"

#include <sys/socket.h>

#include <cerrno>

bool PacketBuffer::append(const MqttMessage& message)
{
    // The bound is checked before appending, so the array can pass MaxBytes by one packet; the
    // warning is logged once until clear().
    if (m_bytes.size() > MaxBytes) {
        if (!m_reportedFull)
            qCWarning(lcBridge, "the broker takes nothing: dropping messages without acknowledgement");
        m_reportedFull = true;
        return false;
    }
    if (!MqttPacket::appendPublish(m_bytes, message)) {
        qCWarning(lcBridge, "cannot publish to %s: too long", message.topic.constData());
        return false;
    }
    return true;
}

PacketBuffer::Write PacketBuffer::writeTo(int fd)
{
    while (m_written < m_bytes.size()) {
        const ssize_t n = ::send(fd, m_bytes.constData() + m_written, std::size_t(m_bytes.size() - m_written),
                                 MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            m_written += int(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            return Write::Blocked;
        } else {
            return Write::Failed;
        }
    }
    clear();
    return Write::Done;
}

void PacketBuffer::clear()
{
    m_bytes.clear();
    m_written = 0;
    m_reportedFull = false;
}
