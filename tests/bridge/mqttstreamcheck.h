/*
 * Validates a client's MQTT 3.1.1 byte stream as it arrives: feed appends bytes to a buffer and
 * parses whole packets off its front, and a partial packet waits there until more bytes come.
 * parseOne decodes the fixed header and remaining length, enforces connection order and hands the
 * body to checkBody. checkBody shifts m_offset so that checkFields reports absolute stream
 * offsets. The first failure sets m_error, after which feed ignores all input and the failing
 * packet stays buffered. Counts per packet type and the header fields of each PUBLISH build up for
 * the caller.
 */
#pragma once

#include <QByteArray>
#include <QString>
#include <QTextCodec>
#include <QVector>

#include <array>

// Checks the bytes a client sends to an MQTT 3.1.1 broker, packet by packet,
// as they arrive in pieces; written from the protocol's text alone, apart from
// the code under test. The first byte that breaks a rule stops the check and
// is named with its offset in the stream.
class MqttStreamCheck
{
public:
    // Header fields of one accepted PUBLISH; the payload is not kept.
    struct Publish
    {
        QByteArray topic;
        int qos = 0;
        bool retain = false;
        // Stays zero for QoS 0, where the packet carries no identifier.
        quint16 packetId = 0;
    };

    // Values equal the fixed header's high nibble, so they index m_counts and the flags table in
    // parseOne directly.
    enum Type {
        Connect = 1,
        ConnAck,
        PublishType,
        PubAck,
        PubRec,
        PubRel,
        PubComp,
        Subscribe,
        SubAck,
        Unsubscribe,
        UnsubAck,
        PingReq,
        PingResp,
        Disconnect
    };

    // Parses as many complete packets as the buffer holds; a packet split over several calls waits
    // in m_buffer until its last byte arrives.
    void feed(const QByteArray& bytes)
    {
        // Once failed, the check stays failed: later bytes are neither buffered nor counted.
        if (!m_error.isEmpty())
            return;
        m_buffer += bytes;
        while (m_error.isEmpty() && parseOne()) {
        }
    }

    bool ok() const { return m_error.isEmpty(); }
    QString error() const { return m_error; }
    int count(Type type) const { return m_counts[size_t(type)]; }
    const QVector<Publish>& publishes() const { return m_publishes; }
    // Total bytes fed so far, because m_offset advances by each consumed packet and the buffer
    // holds the rest.
    qint64 bytes() const { return m_offset + m_buffer.size(); }
    // Bytes of a packet begun and not yet complete.
    int pending() const { return m_buffer.size(); }

private:
    void fail(qint64 at, const QString& why)
    {
        // m_packets counts accepted packets, so this 1-based number names the packet being
        // checked.
        m_error = QStringLiteral("byte %1 (packet %2): %3").arg(at).arg(m_packets + 1).arg(why);
    }

    static quint16 u16(const QByteArray& b, int at)
    {
        // Big-endian two-byte integer: bytes 0x01 0x02 give 258. Callers first make sure at + 1
        // lies inside b.
        return quint16((quint8(b[at]) << 8) | quint8(b[at + 1]));
    }

    static bool validUtf8(const QByteArray& s)
    {
        // A malformed sequence raises invalidChars, and a sequence cut off at the end leaves
        // remainingChars nonzero; NUL is valid UTF-8, so it is refused separately.
        QTextCodec::ConverterState state;
        QTextCodec::codecForName("UTF-8")->toUnicode(s.constData(), s.size(), &state);
        return state.invalidChars == 0 && state.remainingChars == 0 && !s.contains('\0');
    }

    // One string field at `at` within the body; false (and failed) when it does not fit.
    bool string(const QByteArray& body, int& at, QByteArray& out, const char* what)
    {
        // The two length bytes must fit before the length itself can be read.
        if (at + 2 > body.size()) {
            fail(m_offset + at, QStringLiteral("%1: no room for its length").arg(what));
            return false;
        }
        const int n = u16(body, at);
        if (at + 2 + n > body.size()) {
            fail(m_offset + at, QStringLiteral("%1: length %2 runs past the packet").arg(what).arg(n));
            return false;
        }
        out = body.mid(at + 2, n);
        at += 2 + n;
        if (!validUtf8(out)) {
            fail(m_offset + at, QStringLiteral("%1 is not UTF-8 without NUL").arg(what));
            return false;
        }
        return true;
    }

    // Parses the packet at the front of the buffer; false when it is not complete yet.
    bool parseOne()
    {
        if (m_buffer.isEmpty())
            return false;
        const quint8 first = quint8(m_buffer[0]);
        const int type = first >> 4;
        const int flags = first & 0x0f;
        // One entry per packet type: -1 refuses a type a client never sends, -2 leaves the flags
        // to checkFields, and any other value is the only flags value allowed. PUBLISH (3) is the
        // -2 entry because its flags carry DUP, QoS and retain.
        static const std::array<int, 16> reservedFlags = {-1, 0,  -1, -2, 0, 0,  2, 0,
                                                          2,  -1, 2,  -1, 0, -1, 0, -1};
        if (reservedFlags[size_t(type)] == -1) {
            fail(m_offset, QStringLiteral("packet type %1 is not one a client sends").arg(type));
            return false;
        }
        if (reservedFlags[size_t(type)] >= 0 && flags != reservedFlags[size_t(type)]) {
            fail(m_offset, QStringLiteral("packet type %1 with flags %2").arg(type).arg(flags));
            return false;
        }
        // Remaining length is base-128, least significant group first, with the high bit meaning
        // another byte follows: 0xC1 0x02 gives 65 + 2*128 = 321 and leaves at at 3.
        int remaining = 0;
        int multiplier = 1;
        int at = 1;
        for (;;) {
            // The length bytes can themselves be split across feeds, so this waits rather than
            // fails.
            if (at >= m_buffer.size())
                return false;
            // Positions 1 to 4 hold the at most four length bytes; reaching a fifth means the
            // fourth still had its continuation bit set.
            if (at > 4) {
                fail(m_offset + at, QStringLiteral("remaining length longer than four bytes"));
                return false;
            }
            const quint8 b = quint8(m_buffer[at++]);
            remaining += (b & 0x7f) * multiplier;
            multiplier *= 128;
            if (!(b & 0x80))
                break;
        }
        // Body incomplete: nothing is consumed, and the header is decoded again on the next feed.
        if (m_buffer.size() < at + remaining)
            return false;
        const QByteArray body = m_buffer.mid(at, remaining);
        const qint64 bodyOffset = m_offset + at;
        // These order checks run only once the whole packet has arrived, and they report the
        // packet's first byte.
        if (type != Connect && !m_connected) {
            fail(m_offset, QStringLiteral("packet type %1 before CONNECT").arg(type));
            return false;
        }
        if (m_disconnected) {
            fail(m_offset, QStringLiteral("bytes after DISCONNECT"));
            return false;
        }
        // On failure m_error is set and the packet stays in the buffer, which ends feed's loop.
        if (!checkBody(type, flags, body, bodyOffset))
            return false;
        ++m_counts[size_t(type)];
        ++m_packets;
        m_offset += at + remaining;
        m_buffer.remove(0, at + remaining);
        return true;
    }

    bool checkBody(int type, int flags, const QByteArray& body, qint64 offset)
    {
        // m_offset is restored afterwards because parseOne advances it from the packet's start,
        // not the body's.
        const qint64 saved = m_offset;
        m_offset = offset; // field offsets below are counted from the body
        const bool good = checkFields(type, flags, body);
        m_offset = saved;
        return good;
    }

    bool checkFields(int type, int flags, const QByteArray& body)
    {
        switch (type) {
        case Connect: {
            if (m_connected) {
                fail(m_offset, QStringLiteral("a second CONNECT"));
                return false;
            }
            int at = 0;
            QByteArray name;
            if (!string(body, at, name, "protocol name"))
                return false;
            // The protocol name is followed by the level byte, which must be 4, then the flags
            // byte and two keepalive bytes, all four required to be present.
            if (name != "MQTT" || at + 4 > body.size() || body[at] != 4) {
                fail(m_offset + at, QStringLiteral("not MQTT 3.1.1"));
                return false;
            }
            const quint8 connectFlags = quint8(body[at + 1]);
            // Bit 0 of the connect flags is reserved and must be clear.
            if (connectFlags & 1) {
                fail(m_offset + at + 1, QStringLiteral("reserved connect flag set"));
                return false;
            }
            at += 4; // level, flags, keepalive
            QByteArray field;
            if (!string(body, at, field, "client id"))
                return false;
            // The will message follows its topic as a two-byte length and that many bytes, checked
            // only for fitting, not as UTF-8.
            if (connectFlags & 0x04) { // Will
                if (!string(body, at, field, "will topic"))
                    return false;
                if (at + 2 > body.size() || at + 2 + u16(body, at) > body.size()) {
                    fail(m_offset + at, QStringLiteral("will message runs past the packet"));
                    return false;
                }
                at += 2 + u16(body, at);
            }
            // 0x80 announces a user name string and 0x40 a password, which is binary and checked
            // only for length.
            if ((connectFlags & 0x80) && !string(body, at, field, "user name"))
                return false;
            if (connectFlags & 0x40) {
                if (at + 2 > body.size() || at + 2 + u16(body, at) > body.size()) {
                    fail(m_offset + at, QStringLiteral("password runs past the packet"));
                    return false;
                }
                at += 2 + u16(body, at);
            }
            // Every byte must belong to a field that the flags announce.
            if (at != body.size()) {
                fail(m_offset + at, QStringLiteral("%1 bytes left over in CONNECT").arg(body.size() - at));
                return false;
            }
            m_connected = true;
            return true;
        }
        case PublishType: {
            Publish p;
            // QoS comes from flag bits 1 and 2, retain from bit 0 and DUP from bit 3.
            p.qos = (flags >> 1) & 3;
            p.retain = flags & 1;
            if (p.qos == 3) {
                fail(m_offset, QStringLiteral("PUBLISH with QoS 3"));
                return false;
            }
            if (p.qos == 0 && (flags & 8)) {
                fail(m_offset, QStringLiteral("PUBLISH with QoS 0 and DUP"));
                return false;
            }
            int at = 0;
            if (!string(body, at, p.topic, "topic"))
                return false;
            // Wildcards and the empty name belong only to filters; this error points at the packet
            // start.
            if (p.topic.isEmpty() || p.topic.contains('+') || p.topic.contains('#')) {
                fail(m_offset,
                     QStringLiteral("topic '%1' cannot be published to").arg(QString::fromUtf8(p.topic)));
                return false;
            }
            // Whatever follows the topic and packet id is payload and is not inspected.
            if (p.qos > 0) {
                if (at + 2 > body.size() || u16(body, at) == 0) {
                    fail(m_offset + at, QStringLiteral("QoS %1 PUBLISH without a packet id").arg(p.qos));
                    return false;
                }
                p.packetId = u16(body, at);
            }
            m_publishes.append(p);
            return true;
        }
        case PubAck:
        case PubRec:
        case PubRel:
        case PubComp:
            // Each acknowledgement body is exactly one nonzero packet identifier; PUBREL's
            // required flags value 2 was already enforced by the table.
            if (body.size() != 2 || u16(body, 0) == 0) {
                fail(m_offset, QStringLiteral("acknowledgement %1 of %2 bytes").arg(type).arg(body.size()));
                return false;
            }
            return true;
        case Subscribe:
        case Unsubscribe: {
            if (body.size() < 2 || u16(body, 0) == 0) {
                fail(m_offset, QStringLiteral("subscription without a packet id"));
                return false;
            }
            // Filters follow the two-byte packet id; in SUBSCRIBE each one is followed by a
            // requested QoS byte of 0 to 2.
            int at = 2;
            int filters = 0;
            while (at < body.size()) {
                QByteArray filter;
                if (!string(body, at, filter, "topic filter"))
                    return false;
                if (type == Subscribe) {
                    if (at >= body.size() || quint8(body[at]) > 2) {
                        fail(m_offset + at, QStringLiteral("requested QoS missing or above 2"));
                        return false;
                    }
                    ++at;
                }
                ++filters;
            }
            // A body holding only the packet id is refused.
            if (filters == 0) {
                fail(m_offset, QStringLiteral("subscription without a topic filter"));
                return false;
            }
            return true;
        }
        case PingReq:
        case Disconnect:
            if (!body.isEmpty()) {
                fail(m_offset, QStringLiteral("packet %1 with a body").arg(type));
                return false;
            }
            // A PINGREQ cannot clear an earlier DISCONNECT here, because parseOne refuses any
            // packet after DISCONNECT before calling this.
            m_disconnected = type == Disconnect;
            return true;
        default:
            return true;
        }
    }

    QByteArray m_buffer;
    qint64 m_offset = 0; // of m_buffer's first byte in the stream
    // Complete packets accepted so far.
    int m_packets = 0;
    bool m_connected = false;
    bool m_disconnected = false;
    // Empty while the stream is valid; the first fault's text otherwise.
    QString m_error;
    // Indexed by packet type; entries of refused types stay zero.
    std::array<int, 16> m_counts{};
    QVector<Publish> m_publishes;
};
