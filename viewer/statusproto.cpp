#include "statusproto.h"

#include <pb_decode.h>
#include <pb_encode.h>

namespace {

struct ChannelField
{
    bool NodeStatus::*has;
    ChannelStatus NodeStatus::*value;
};

const ChannelField kChannels[StatusProto::ChannelCount] = {
    {&NodeStatus::has_channel_1, &NodeStatus::channel_1},
    {&NodeStatus::has_channel_2, &NodeStatus::channel_2},
    {&NodeStatus::has_channel_3, &NodeStatus::channel_3},
    {&NodeStatus::has_channel_4, &NodeStatus::channel_4},
};

struct MeasField
{
    bool ChannelStatus::*has;
    MeasStatus ChannelStatus::*value;
};

const MeasField kMeas[StatusProto::MeasCount] = {
    {&ChannelStatus::has_meas_1, &ChannelStatus::meas_1},
    {&ChannelStatus::has_meas_2, &ChannelStatus::meas_2},
    {&ChannelStatus::has_meas_3, &ChannelStatus::meas_3},
    {&ChannelStatus::has_meas_4, &ChannelStatus::meas_4},
    {&ChannelStatus::has_meas_5, &ChannelStatus::meas_5},
    {&ChannelStatus::has_meas_6, &ChannelStatus::meas_6},
    {&ChannelStatus::has_meas_7, &ChannelStatus::meas_7},
    {&ChannelStatus::has_meas_8, &ChannelStatus::meas_8},
};

bool validChannel(int k)
{
    return k >= 0 && k < StatusProto::ChannelCount;
}

} // namespace

namespace StatusProto {

bool decode(const void* data, std::size_t size, NodeStatus& msg)
{
    pb_istream_t stream = pb_istream_from_buffer(static_cast<const pb_byte_t*>(data), size);
    return pb_decode(&stream, NodeStatus_fields, &msg);
}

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

const ChannelStatus* channel(const NodeStatus& msg, int k)
{
    if (!validChannel(k) || !(msg.*kChannels[k].has))
        return nullptr;
    return &(msg.*kChannels[k].value);
}

const MeasStatus* meas(const ChannelStatus& ch, int m)
{
    if (m < 0 || m >= MeasCount || !(ch.*kMeas[m].has))
        return nullptr;
    return &(ch.*kMeas[m].value);
}

ChannelStatus& setChannel(NodeStatus& msg, int k)
{
    Q_ASSERT(validChannel(k));
    msg.*kChannels[k].has = true;
    return msg.*kChannels[k].value;
}

void clearChannel(NodeStatus& msg, int k)
{
    if (validChannel(k))
        msg.*kChannels[k].has = false;
}

MeasStatus& setMeas(ChannelStatus& ch, int m)
{
    Q_ASSERT(m >= 0 && m < MeasCount);
    ch.*kMeas[m].has = true;
    return ch.*kMeas[m].value;
}

} // namespace StatusProto
