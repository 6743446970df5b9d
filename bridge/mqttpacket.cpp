/*
 * Builds one QoS 0 PUBLISH packet at the end of the caller's buffer; all checks run before the
 * first byte is appended, so a refusal leaves the buffer as it was.
 */
#include "mqttpacket.h"

namespace MqttPacket {

namespace {
constexpr quint8 Publish = 0x30;
constexpr quint8 RetainFlag = 0x01;
constexpr int MaxTopicBytes = 65535;              // a 16-bit length
constexpr quint32 MaxRemainingLength = 268435455; // four bytes of seven bits
} // namespace

bool appendPublish(QByteArray& out, const MqttMessage& message)
{
    const int topicBytes = message.topic.size();
    if (message.qos != 0 || topicBytes == 0 || topicBytes > MaxTopicBytes)
        return false;
    const quint64 length = 2 + quint64(topicBytes) + quint64(message.payload.size());
    if (length > MaxRemainingLength)
        return false;
    quint32 remaining = quint32(length);
    out.reserve(out.size() + int(remaining) + 5);
    out += char(Publish | (message.retain ? RetainFlag : 0));
    // The remaining length goes out seven bits per byte, lowest first, with the high bit set while
    // more bytes follow: a length of 200 becomes 0xC8 then 0x01.
    do {
        quint8 digit = remaining % 128;
        remaining /= 128;
        if (remaining > 0)
            digit |= 0x80;
        out += char(digit);
    } while (remaining > 0);
    out += char(topicBytes >> 8);
    out += char(topicBytes & 0xff);
    out += message.topic;
    out += message.payload;
    return true;
}

} // namespace MqttPacket
