/*
 * Translates a decoded status message into the poller's byte layouts. decode wraps
 * StatusProto::decode and adds a node-id range check. channelBlock writes one channel's state and
 * measurements as a little-endian block. deriveImage builds a zeroed settings image from the
 * channels, measurement types and relays present. shapeOf gathers exactly the inputs deriveImage
 * reads.
 */
#include "statusdatagram.h"

#include "littleendian.h"
#include "settingslayout.h"

#include <cmath>

namespace StatusDatagram {

using Block = Dral_ICPMeasPoller::Block;

bool decode(const char* data, qsizetype size, NodeStatus& msg)
{
    // A negative size is rejected before it is cast to size_t, where it would become a huge
    // length.
    if (!data || size < 0)
        return false;
    if (!StatusProto::decode(data, std::size_t(size), msg))
        return false;
    // A message that decodes but carries node id 0 or 33 is still dropped.
    return msg.node_id >= MinNodeId && msg.node_id <= MaxNodeId;
}

quint16 channelStatusCode(qint32 state)
{
    switch (state) {
    case 0:
        return 0; // valid data
    case 2:
        return 1; // short circuit
    case 3:
        return 2; // open circuit
    // State 1, and any other unlisted code, reads as no valid data.
    default:
        return 65535; // no valid data
    }
}

quint16 scaledCode(float fraction)
{
    // The product is taken in double. For example, 0.5 gives 32767.5, which truncates to 32767;
    // 1.2 clamps to 65535; -0.1 gives 0.
    const double scaled = double(fraction) * FullScaleCode;
    // Every comparison with NaN is false, so NaN falls through to 0.
    if (!(scaled > 0.0)) // also NaN
        return 0;
    if (scaled >= FullScaleCode)
        return FullScaleCode;
    return quint16(scaled);
}

ChannelBlock channelBlock(const ChannelStatus& ch)
{
    // Zeroed, so measurement slots absent from the message stay all zero.
    ChannelBlock block{};
    LittleEndian::setU16(block.data() + Block::Status, channelStatusCode(ch.state));
    for (int m = 0; m < Block::MeasCount; ++m) {
        const MeasStatus* meas = StatusProto::meas(ch, m);
        if (!meas)
            continue;
        quint8* p = block.data() + Block::measOffset(m);
        LittleEndian::setU16(p + Block::MeasType, typeCode(meas->type));
        // The low byte of status holds the conditions and the next byte the flags; any higher bits
        // are dropped.
        p[Block::MeasConditions] = quint8(meas->status);
        p[Block::MeasFlags] = quint8(meas->status >> 8);
        LittleEndian::setF32(p + Block::MeasValue, meas->value);
        LittleEndian::setU16(p + Block::MeasScaledValue, scaledCode(meas->value_fs));
        LittleEndian::setU16(p + Block::MeasScaledBase, scaledCode(meas->base_fs));
    }
    return block;
}

void deriveImage(const NodeStatus& msg, t_dral_settings& image)
{
    // Everything the message does not set stays zero, including the type of each absent
    // measurement.
    image.bytes.fill(0);
    quint8* img = image.data();
    LittleEndian::setU16(img + ModbusRecord::Offset + ModbusRecord::ScaledCode, FullScaleCode);
    LittleEndian::setU16(img + NetworkRecord::Offset + NetworkRecord::NodeId, quint16(msg.node_id));

    quint16 mask = 0;
    for (int k = 0; k < StatusProto::ChannelCount; ++k) {
        const ChannelStatus* ch = StatusProto::channel(msg, k);
        if (!ch)
            continue;
        // Bit k is set for each present channel; with channels 0 and 2 present, the mask is 5.
        mask |= quint16(1u << k);
        for (int m = 0; m < StatusProto::MeasCount; ++m) {
            if (const MeasStatus* meas = StatusProto::meas(*ch, m))
                LittleEndian::setU16(img + MeasurementRecord::at(k, m) + MeasurementRecord::Type,
                                     typeCode(meas->type));
        }
    }
    LittleEndian::setU16(img + AcquisitionRecord::Offset + AcquisitionRecord::ChannelEnableMask, mask);

    // Without a relays submessage, every event record stays 0, so no relay is listed. For example,
    // bits 0x05000000 list relays 0 and 2.
    if (msg.has_relays) {
        for (int r = 0; r < EventRecord::Count; ++r) {
            const bool enabled = msg.relays.bits & (1u << (24 + r));
            img[EventRecord::at(r) + EventRecord::Status] = enabled ? EventRecord::StatusListed : 0;
        }
    }
}

Shape shapeOf(const NodeStatus& msg)
{
    // The 32-entry types array must cover every channel and measurement slot.
    static_assert(StatusProto::ChannelCount * StatusProto::MeasCount == 32, "a type per slot");
    Shape s;
    s.nodeId = msg.node_id;
    for (int k = 0; k < StatusProto::ChannelCount; ++k) {
        const ChannelStatus* ch = StatusProto::channel(msg, k);
        if (!ch)
            continue;
        s.channels |= quint8(1u << k);
        for (int m = 0; m < StatusProto::MeasCount; ++m)
            if (const MeasStatus* meas = StatusProto::meas(*ch, m))
                s.types[size_t(k * StatusProto::MeasCount + m)] = quint8(typeCode(meas->type));
    }
    // The top byte is the same relay-enabled byte that deriveImage reads. Any new input that
    // deriveImage reads must be added to Shape too, or two equal shapes could yield different
    // images.
    if (msg.has_relays)
        s.relays = quint8(msg.relays.bits >> 24);
    return s;
}

} // namespace StatusDatagram
