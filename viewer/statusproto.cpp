#include "statusproto.h"

#include <pb_decode.h>
#include <pb_encode.h>

#include <cstring>

namespace StatusProto {

namespace {

// The protobuf wire format of the layout encoders write, read directly: every
// field once, no unknown ones. It is the layout of every datagram, and nanopb
// takes several times longer for it; anything else is left to nanopb.
class WireReader
{
public:
    enum WireType : quint32 { Varint = 0, LengthDelimited = 2, Fixed32 = 5 };

    WireReader(const quint8* begin, const quint8* end) : m_p(begin), m_end(end) {}

    bool atEnd() const { return m_p == m_end; }

    bool varint(quint64& value)
    {
        value = 0;
        for (unsigned shift = 0; m_p < m_end; shift += 7) {
            const quint8 byte = *m_p++;
            if (shift >= 63 && (byte & 0xfe) != 0)
                return false; // longer than 64 bits
            value |= quint64(byte & 0x7f) << shift;
            if ((byte & 0x80) == 0)
                return true;
        }
        return false;
    }

    // A field number 1..31 and its wire type.
    bool key(quint32& field, quint32& wireType)
    {
        quint64 k = 0;
        if (!varint(k) || (k >> 3) < 1 || (k >> 3) > 31)
            return false;
        field = quint32(k >> 3);
        wireType = quint32(k & 7);
        return true;
    }

    bool uint32(quint32 wireType, quint32& out)
    {
        quint64 v = 0;
        if (wireType != Varint || !varint(v) || v > 0xffffffffu)
            return false;
        out = quint32(v);
        return true;
    }

    // As nanopb reads an int32: the low 32 bits of the varint.
    bool int32(quint32 wireType, qint32& out)
    {
        quint64 v = 0;
        if (wireType != Varint || !varint(v))
            return false;
        out = qint32(quint32(v));
        return true;
    }

    bool fixed32(quint32 wireType, quint32& out)
    {
        if (wireType != Fixed32 || m_end - m_p < 4)
            return false;
        out = quint32(m_p[0]) | quint32(m_p[1]) << 8 | quint32(m_p[2]) << 16 | quint32(m_p[3]) << 24;
        m_p += 4;
        return true;
    }

    bool real(quint32 wireType, float& out)
    {
        quint32 bits = 0;
        if (!fixed32(wireType, bits))
            return false;
        std::memcpy(&out, &bits, sizeof out);
        return true;
    }

    bool message(quint32 wireType, WireReader& inner)
    {
        quint64 length = 0;
        if (wireType != LengthDelimited || !varint(length) || length > quint64(m_end - m_p))
            return false;
        inner = WireReader(m_p, m_p + length);
        m_p += length;
        return true;
    }

private:
    const quint8* m_p;
    const quint8* m_end;
};

constexpr quint32 bit(quint32 field)
{
    return 1u << field;
}

// Marks field as seen; false when it was seen before.
bool once(quint32& seen, quint32 field)
{
    if (seen & bit(field))
        return false;
    seen |= bit(field);
    return true;
}

bool readMeas(WireReader r, MeasStatus& m)
{
    quint32 seen = 0;
    quint32 field = 0;
    quint32 wire = 0;
    while (!r.atEnd()) {
        if (!r.key(field, wire) || !once(seen, field))
            return false;
        bool ok = false;
        switch (field) {
        case MeasStatus_value_tag:
            ok = r.real(wire, m.value);
            break;
        case MeasStatus_status_tag:
            ok = r.uint32(wire, m.status);
            break;
        case MeasStatus_type_tag:
            ok = r.uint32(wire, m.type);
            break;
        case MeasStatus_value_fs_tag:
            ok = r.real(wire, m.value_fs);
            break;
        case MeasStatus_base_fs_tag:
            ok = r.real(wire, m.base_fs);
            break;
        default:
            break;
        }
        if (!ok)
            return false;
    }
    return seen == (bit(MeasStatus_value_tag) | bit(MeasStatus_status_tag) | bit(MeasStatus_type_tag) |
                    bit(MeasStatus_value_fs_tag) | bit(MeasStatus_base_fs_tag));
}

bool readAux(WireReader r, ChannelAux& a)
{
    quint32 seen = 0;
    quint32 field = 0;
    quint32 wire = 0;
    while (!r.atEnd()) {
        if (!r.key(field, wire) || !once(seen, field))
            return false;
        bool ok = false;
        switch (field) {
        case ChannelAux_aux_1_tag:
            ok = r.fixed32(wire, a.aux_1);
            break;
        case ChannelAux_aux_2_tag:
            ok = r.fixed32(wire, a.aux_2);
            break;
        case ChannelAux_aux_3_tag:
            ok = r.uint32(wire, a.aux_3);
            break;
        case ChannelAux_aux_4_tag:
            ok = r.uint32(wire, a.aux_4);
            break;
        default:
            break;
        }
        if (!ok)
            return false;
    }
    return seen == (bit(ChannelAux_aux_1_tag) | bit(ChannelAux_aux_2_tag) | bit(ChannelAux_aux_3_tag) |
                    bit(ChannelAux_aux_4_tag));
}

bool readChannel(WireReader r, ChannelStatus& ch)
{
    quint32 seen = 0;
    quint32 field = 0;
    quint32 wire = 0;
    while (!r.atEnd()) {
        if (!r.key(field, wire) || !once(seen, field))
            return false;
        WireReader inner(nullptr, nullptr);
        bool ok = false;
        if (field >= ChannelStatus_meas_1_tag && field < ChannelStatus_meas_1_tag + MeasCount) {
            const Detail::MeasField& m = Detail::Meas[field - ChannelStatus_meas_1_tag];
            ch.*m.has = true;
            ok = r.message(wire, inner) && readMeas(inner, ch.*m.value);
        } else if (field == ChannelStatus_state_tag) {
            ok = r.int32(wire, ch.state);
        } else if (field == ChannelStatus_aux_tag) {
            ok = r.message(wire, inner) && readAux(inner, ch.aux);
        }
        if (!ok)
            return false;
    }
    return (seen & (bit(ChannelStatus_state_tag) | bit(ChannelStatus_aux_tag))) ==
           (bit(ChannelStatus_state_tag) | bit(ChannelStatus_aux_tag));
}

bool readRelays(WireReader r, RelayStatus& relays)
{
    quint32 seen = 0;
    quint32 field = 0;
    quint32 wire = 0;
    while (!r.atEnd()) {
        if (!r.key(field, wire) || !once(seen, field) || field != RelayStatus_bits_tag ||
            !r.fixed32(wire, relays.bits))
            return false;
    }
    return seen == bit(RelayStatus_bits_tag);
}

bool readNode(WireReader r, NodeStatus& msg)
{
    quint32 seen = 0;
    quint32 field = 0;
    quint32 wire = 0;
    while (!r.atEnd()) {
        if (!r.key(field, wire) || !once(seen, field))
            return false;
        WireReader inner(nullptr, nullptr);
        bool ok = false;
        if (field == NodeStatus_aux_a_tag) {
            ok = r.uint32(wire, msg.aux_a);
        } else if (field == NodeStatus_aux_b_tag) {
            ok = r.uint32(wire, msg.aux_b);
        } else if (field == NodeStatus_node_id_tag) {
            ok = r.uint32(wire, msg.node_id);
        } else if (field >= NodeStatus_channel_1_tag && field < NodeStatus_channel_1_tag + ChannelCount) {
            const Detail::ChannelField& c = Detail::Channels[field - NodeStatus_channel_1_tag];
            msg.*c.has = true;
            ok = r.message(wire, inner) && readChannel(inner, msg.*c.value);
        } else if (field == NodeStatus_relays_tag) {
            msg.has_relays = true;
            ok = r.message(wire, inner) && readRelays(inner, msg.relays);
        }
        if (!ok)
            return false;
    }
    const quint32 required =
        bit(NodeStatus_aux_a_tag) | bit(NodeStatus_aux_b_tag) | bit(NodeStatus_node_id_tag);
    return (seen & required) == required;
}

const NodeStatus Defaults = NodeStatus_init_default;

} // namespace

bool decode(const void* data, std::size_t size, NodeStatus& msg)
{
    const auto* bytes = static_cast<const quint8*>(data);
    msg = Defaults;
    if (bytes && readNode(WireReader(bytes, bytes + size), msg))
        return true;
    return Detail::decodeWithNanopb(data, size, msg);
}

namespace Detail {

bool decodeWithNanopb(const void* data, std::size_t size, NodeStatus& msg)
{
    pb_istream_t stream = pb_istream_from_buffer(static_cast<const pb_byte_t*>(data), size);
    return pb_decode(&stream, NodeStatus_fields, &msg);
}

} // namespace Detail

QByteArray encode(const NodeStatus& msg)
{
    QByteArray out(NodeStatus_size, Qt::Uninitialized);
    pb_ostream_t stream =
        pb_ostream_from_buffer(reinterpret_cast<pb_byte_t*>(out.data()), std::size_t(out.size()));
    if (!pb_encode(&stream, NodeStatus_fields, &msg))
        return QByteArray();
    out.truncate(int(stream.bytes_written));
    return out;
}

ChannelStatus& setChannel(NodeStatus& msg, int k)
{
    Q_ASSERT(k >= 0 && k < ChannelCount);
    msg.*Detail::Channels[k].has = true;
    return msg.*Detail::Channels[k].value;
}

void clearChannel(NodeStatus& msg, int k)
{
    if (k >= 0 && k < ChannelCount)
        msg.*Detail::Channels[k].has = false;
}

MeasStatus& setMeas(ChannelStatus& ch, int m)
{
    Q_ASSERT(m >= 0 && m < MeasCount);
    ch.*Detail::Meas[m].has = true;
    return ch.*Detail::Meas[m].value;
}

} // namespace StatusProto
