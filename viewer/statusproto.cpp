#include "statusproto.h"

#include <pb_decode.h>
#include <pb_encode.h>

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
