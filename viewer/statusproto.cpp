/*
 * Decodes the nanopb NodeStatus message by hand. decode runs readMessage over the top-level tags
 * and passes each known field number to a typed reader, or to readSubmessage for channels,
 * measurements, aux data and relays. Unknown fields are skipped, and each message level checks a
 * bitmask of required fields. decodeByDescriptors runs nanopb's generic pb_decode, and sameContent
 * compares two messages field by field so that the two decoders' results can be checked against
 * each other. encode and the set/clear helpers build messages, using the member-pointer tables in
 * Detail to set the has flags.
 */
#include "statusproto.h"

#include <pb_decode.h>
#include <pb_encode.h>

#include <cstring>

namespace {

// The schema's fields by number, as nodestatus.proto gives them.
namespace Node {
// Channel k is field Channel1 + k, for the ChannelCount consecutive numbers starting at Channel1.
enum : uint32_t { AuxA = 1, AuxB = 2, NodeId = 3, Channel1 = 4, Relays = 10 };
}
namespace Channel {
// Measurement m of a channel is field Meas1 + m.
enum : uint32_t { Meas1 = 1, State = 10, Aux = 11 };
}
namespace Meas {
enum : uint32_t { Value = 1, Status = 2, Type = 7, ValueFs = 8, BaseFs = 9 };
}

constexpr uint32_t bit(uint32_t field)
{
    // Used to build the required-field masks; only field numbers below 32 fit in the mask.
    return 1u << field;
}

bool readU32(pb_istream_t* s, pb_wire_type_t wire, uint32_t& out)
{
    uint64_t value = 0;
    if (wire != PB_WT_VARINT || !pb_decode_varint(s, &value))
        return false;
    out = uint32_t(value);
    // A varint of 2^32 becomes 0 here; since 0 differs from the read value, the field, and with it
    // the whole message, is rejected.
    return out == value; // too large for the field
}

bool readI32(pb_istream_t* s, pb_wire_type_t wire, int32_t& out)
{
    uint64_t value = 0;
    if (wire != PB_WT_VARINT || !pb_decode_varint(s, &value))
        return false;
    // A negative int32 arrives as a 10-byte varint, such as 0xFFFFFFFFFFFFFFFF; its low 32 bits,
    // 0xFFFFFFFF, give -1.
    out = int32_t(uint32_t(value)); // the sign from the low 32 bits, as other decoders take it
    return true;
}

bool readFixed32(pb_istream_t* s, pb_wire_type_t wire, void* out)
{
    // A known field sent with the wrong wire type is an error rather than being skipped.
    return wire == PB_WT_32BIT && pb_decode_fixed32(s, out);
}

// One occurrence of a message: field(number, wire type) returns 1 when it
// read the field, 0 for a field the schema does not have (skipped), -1 on an
// error. Every required field must occur.
template <typename F> bool readMessage(pb_istream_t* s, uint32_t required, F&& field)
{
    // One bit for each field number read at least once; a repeated field sets the same bit again,
    // and its later value overwrites the earlier one.
    uint32_t seen = 0;
    while (s->bytes_left) {
        pb_wire_type_t wire;
        uint32_t number = 0;
        bool eof = false;
        if (!pb_decode_tag(s, &wire, &number, &eof)) {
            // A clean end of the stream at a tag boundary ends the message; any other tag error
            // fails it.
            if (eof)
                break;
            return false;
        }
        // Field number 0 is not valid in protobuf.
        if (number == 0)
            return false;
        const int read = field(number, wire);
        if (read < 0)
            return false;
        if (read == 0) {
            // An unknown field is skipped according to its wire type; a malformed skip fails the
            // message.
            if (!pb_skip_field(s, wire))
                return false;
            continue;
        }
        // Field numbers of 32 and above are read but not recorded; no required field uses them.
        if (number < 32)
            seen |= bit(number);
    }
    // For example, a top-level message without a node id has bit 3 missing from seen and is
    // rejected.
    return (seen & required) == required;
}

// A message within a message; a second occurrence merges into the first.
template <typename F> int readSubmessage(pb_istream_t* s, pb_wire_type_t wire, F&& decode)
{
    // A submessage must be length-delimited; any other wire type is an error.
    if (wire != PB_WT_STRING)
        return -1;
    pb_istream_t sub;
    if (!pb_make_string_substream(s, &sub))
        return -1;
    const bool ok = decode(&sub);
    // The substream is closed even when the inner decode failed, and a failure of either the
    // decode or the close returns -1.
    return pb_close_string_substream(s, &sub) && ok ? 1 : -1;
}

bool readMeas(pb_istream_t* s, MeasStatus& m)
{
    // All five measurement fields must be present.
    const uint32_t required =
        bit(Meas::Value) | bit(Meas::Status) | bit(Meas::Type) | bit(Meas::ValueFs) | bit(Meas::BaseFs);
    return readMessage(s, required, [&](uint32_t number, pb_wire_type_t wire) {
        switch (number) {
        case Meas::Value:
            return readFixed32(s, wire, &m.value) ? 1 : -1;
        case Meas::Status:
            return readU32(s, wire, m.status) ? 1 : -1;
        case Meas::Type:
            return readU32(s, wire, m.type) ? 1 : -1;
        case Meas::ValueFs:
            return readFixed32(s, wire, &m.value_fs) ? 1 : -1;
        case Meas::BaseFs:
            return readFixed32(s, wire, &m.base_fs) ? 1 : -1;
        default:
            return 0;
        }
    });
}

bool readAux(pb_istream_t* s, ChannelAux& a)
{
    // All four aux fields must be present.
    return readMessage(s, bit(1) | bit(2) | bit(3) | bit(4), [&](uint32_t number, pb_wire_type_t wire) {
        switch (number) {
        case 1:
            return readFixed32(s, wire, &a.aux_1) ? 1 : -1;
        case 2:
            return readFixed32(s, wire, &a.aux_2) ? 1 : -1;
        case 3:
            return readU32(s, wire, a.aux_3) ? 1 : -1;
        case 4:
            return readU32(s, wire, a.aux_4) ? 1 : -1;
        default:
            return 0;
        }
    });
}

bool readChannel(pb_istream_t* s, ChannelStatus& ch)
{
    return readMessage(s, bit(Channel::State) | bit(Channel::Aux), [&](uint32_t number, pb_wire_type_t wire) {
        if (number >= Channel::Meas1 && number < Channel::Meas1 + StatusProto::MeasCount) {
            const StatusProto::Detail::MeasField& f = StatusProto::Detail::Meas[number - Channel::Meas1];
            // The has flag is set before the read; if the read fails, the whole decode fails
            // anyway.
            ch.*f.has = true;
            return readSubmessage(s, wire, [&](pb_istream_t* sub) { return readMeas(sub, ch.*f.value); });
        }
        switch (number) {
        case Channel::State:
            return readI32(s, wire, ch.state) ? 1 : -1;
        case Channel::Aux:
            return readSubmessage(s, wire, [&](pb_istream_t* sub) { return readAux(sub, ch.aux); });
        default:
            return 0;
        }
    });
}

} // namespace

namespace StatusProto {

// By the schema's fields rather than nanopb's generic walk over its field
// descriptors, which took most of a datagram's handling; nanopb's own readers
// of tags, numbers and lengths keep the wire rules the same, and a test holds
// every result equal to pb_decode's.
bool decode(const void* data, std::size_t size, NodeStatus& msg)
{
    // Starts from the zero message, so absent channels, measurements and relays keep their has
    // flags false.
    msg = NodeStatus_init_zero;
    pb_istream_t stream = pb_istream_from_buffer(static_cast<const pb_byte_t*>(data), size);
    pb_istream_t* s = &stream;
    // Channels and relays are optional; only the two aux fields and the node id are required.
    const uint32_t required = bit(Node::AuxA) | bit(Node::AuxB) | bit(Node::NodeId);
    return readMessage(s, required, [&](uint32_t number, pb_wire_type_t wire) {
        if (number >= Node::Channel1 && number < Node::Channel1 + ChannelCount) {
            const Detail::ChannelField& f = Detail::Channels[number - Node::Channel1];
            msg.*f.has = true;
            return readSubmessage(s, wire, [&](pb_istream_t* sub) { return readChannel(sub, msg.*f.value); });
        }
        switch (number) {
        case Node::AuxA:
            return readU32(s, wire, msg.aux_a) ? 1 : -1;
        case Node::AuxB:
            return readU32(s, wire, msg.aux_b) ? 1 : -1;
        case Node::NodeId:
            return readU32(s, wire, msg.node_id) ? 1 : -1;
        case Node::Relays:
            msg.has_relays = true;
            return readSubmessage(s, wire, [&](pb_istream_t* sub) {
                // The relays submessage requires field 1, its fixed32 bit word.
                return readMessage(sub, bit(1), [&](uint32_t n, pb_wire_type_t w) {
                    return n == 1 ? (readFixed32(sub, w, &msg.relays.bits) ? 1 : -1) : 0;
                });
            });
        default:
            return 0;
        }
    });
}

bool decodeByDescriptors(const void* data, std::size_t size, NodeStatus& msg)
{
    pb_istream_t stream = pb_istream_from_buffer(static_cast<const pb_byte_t*>(data), size);
    // pb_decode sets the struct to its defaults itself, so no reset is done here.
    return pb_decode(&stream, NodeStatus_fields, &msg);
}

namespace {

bool sameBits(float a, float b)
{
    // Bitwise, so the same NaN compares equal and 0.0 differs from -0.0, which is the exact
    // equality a comparison of two decoders needs.
    return std::memcmp(&a, &b, sizeof a) == 0;
}

bool sameMeas(const MeasStatus& a, const MeasStatus& b)
{
    return sameBits(a.value, b.value) && a.status == b.status && a.type == b.type &&
           sameBits(a.value_fs, b.value_fs) && sameBits(a.base_fs, b.base_fs);
}

bool sameChannel(const ChannelStatus& a, const ChannelStatus& b)
{
    if (a.state != b.state || a.aux.aux_1 != b.aux.aux_1 || a.aux.aux_2 != b.aux.aux_2 ||
        a.aux.aux_3 != b.aux.aux_3 || a.aux.aux_4 != b.aux.aux_4)
        return false;
    for (int m = 0; m < MeasCount; ++m) {
        const MeasStatus* ma = meas(a, m);
        const MeasStatus* mb = meas(b, m);
        // Presence must match in both; contents are compared only when both are present.
        if (bool(ma) != bool(mb) || (ma && !sameMeas(*ma, *mb)))
            return false;
    }
    return true;
}

} // namespace

bool sameContent(const NodeStatus& a, const NodeStatus& b)
{
    if (a.aux_a != b.aux_a || a.aux_b != b.aux_b || a.node_id != b.node_id || a.has_relays != b.has_relays ||
        (a.has_relays && a.relays.bits != b.relays.bits))
        return false;
    for (int k = 0; k < ChannelCount; ++k) {
        const ChannelStatus* ca = channel(a, k);
        const ChannelStatus* cb = channel(b, k);
        if (bool(ca) != bool(cb) || (ca && !sameChannel(*ca, *cb)))
            return false;
    }
    return true;
}

QByteArray encode(const NodeStatus& msg)
{
    // The buffer starts at NodeStatus_size, nanopb's largest encoded size, and is cut down to the
    // bytes actually written.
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
    // k must be in 0..ChannelCount-1; this is checked only by Q_ASSERT.
    Q_ASSERT(k >= 0 && k < ChannelCount);
    msg.*Detail::Channels[k].has = true;
    // The channel's existing contents are returned as they are, not cleared.
    return msg.*Detail::Channels[k].value;
}

void clearChannel(NodeStatus& msg, int k)
{
    // An out-of-range k is ignored; only the flag is cleared, and the channel's values stay in
    // place.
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
