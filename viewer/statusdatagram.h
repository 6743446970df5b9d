#pragma once

#include "dral_icpmeaspoller.h"
#include "statusproto.h"
#include "t_dral_settings.h"

#include <QtGlobal>

#include <array>

// How the viewer reads a status datagram: pure functions from the datagram's
// bytes to the decoded message, to a channel status block and to the settings
// image the node's views are configured from.
namespace StatusDatagram {

constexpr quint32 MinNodeId = 1;
constexpr quint32 MaxNodeId = 32;
constexpr quint32 MaxTypeCode = 16;
// Scaled codes of the blocks, and so the image's scaled value code, span 0..65535.
constexpr quint16 FullScaleCode = 65535;

using ChannelBlock = std::array<quint8, Dral_ICPMeasPoller::Block::Size>;

// Decodes one datagram; false when it is to be dropped (undecodable, or a node
// id outside 1..32).
bool decode(const char* data, qsizetype size, NodeStatus& msg);

// Channel state code of the datagram as the block's channel status.
quint16 channelStatusCode(qint32 state);
// A fraction of full scale as a 16-bit scaled code, truncated; out-of-range
// and NaN fractions are clamped to 0..65535.
quint16 scaledCode(float fraction);
// A measurement type code, with codes above 16 read as 0 (disabled).
inline quint16 typeCode(quint32 type)
{
    return type <= MaxTypeCode ? quint16(type) : 0;
}

ChannelBlock channelBlock(const ChannelStatus& ch);

// Overwrites the whole image with what the message tells about the node.
void deriveImage(const NodeStatus& msg, t_dral_settings& image);

// What of a message the derived image follows from: two messages give the
// same image exactly when their shapes are equal, and a shape costs far less
// to make and compare than an image.
struct Shape
{
    quint32 nodeId = 0;
    quint8 channels = 0;            // bit k: channel k present
    quint8 relays = 0;              // bit r: relay r enabled
    std::array<quint8, 32> types{}; // type code of channel k, measurement m at 8 * k + m
    bool operator==(const Shape& o) const
    {
        return nodeId == o.nodeId && channels == o.channels && relays == o.relays && types == o.types;
    }
    bool operator!=(const Shape& o) const { return !(*this == o); }
};
Shape shapeOf(const NodeStatus& msg);

} // namespace StatusDatagram
