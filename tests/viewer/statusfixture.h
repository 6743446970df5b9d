/*
 * Builds test inputs for the viewer. NodeStatus messages are assembled node, channel and
 * measurement at a time through StatusProto's setters, then encoded to bytes. Settings images get
 * their scaled code, channel enable mask and measurement types written little-endian at the record
 * offsets. eventStatus reads back one event record's status byte. The channel and measurement
 * builders return the part they filled, so later fields can be set on it.
 */
#pragma once

#include "littleendian.h"
#include "settingslayout.h"
#include "statusproto.h"

#include <QByteArray>
#include <QSharedPointer>

// Small builders of status messages and settings images for the viewer tests.
namespace StatusFixture {

inline NodeStatus node(quint32 nodeId)
{
    NodeStatus msg = NodeStatus_init_default;
    msg.aux_a = 7;
    msg.aux_b = 9;
    msg.node_id = nodeId;
    return msg;
}

inline ChannelStatus& channel(NodeStatus& msg, int k, qint32 state = 0)
{
    ChannelStatus& ch = StatusProto::setChannel(msg, k);
    ch.state = state;
    ch.aux = ChannelAux{1, 2, 3, 4};
    return ch;
}

inline MeasStatus& meas(ChannelStatus& ch, int m, quint32 type, float valueFs = 0.5f, float baseFs = 0.25f,
                        quint32 status = 0x100)
{
    MeasStatus& s = StatusProto::setMeas(ch, m);
    s.type = type;
    // The reading is always 1.5, whatever valueFs is; only the full-scale and baseline fractions
    // come from the arguments.
    s.value = 1.5f;
    s.status = status;
    s.value_fs = valueFs;
    s.base_fs = baseFs;
    return s;
}

inline void relays(NodeStatus& msg, quint32 bits)
{
    msg.has_relays = true;
    msg.relays.bits = bits;
}

// A node with channel 0 (measurements 0 and 1) and channel 2 (measurement 3).
inline NodeStatus typicalNode(quint32 nodeId)
{
    NodeStatus msg = node(nodeId);
    ChannelStatus& ch0 = channel(msg, 0);
    meas(ch0, 0, 1);
    meas(ch0, 1, 2);
    meas(channel(msg, 2), 3, 5);
    relays(msg, 1u << 24);
    return msg;
}

inline QByteArray encode(const NodeStatus& msg)
{
    return StatusProto::encode(msg);
}

// An image with the given channel enable mask, scaled code and measurement types.
struct MeasType
{
    int channel;
    int meas;
    quint16 type;
};

inline QSharedPointer<t_dral_settings> image(quint16 mask, std::initializer_list<MeasType> types,
                                             quint16 scaledCode = 65535)
{
    auto img = QSharedPointer<t_dral_settings>::create();
    LittleEndian::setU16(img->data() + ModbusRecord::Offset + ModbusRecord::ScaledCode, scaledCode);
    LittleEndian::setU16(img->data() + AcquisitionRecord::Offset + AcquisitionRecord::ChannelEnableMask,
                         mask);
    for (const MeasType& t : types)
        LittleEndian::setU16(img->data() + MeasurementRecord::at(t.channel, t.meas) + MeasurementRecord::Type,
                             t.type);
    return img;
}

inline quint8 eventStatus(const t_dral_settings& img, int r)
{
    return img.bytes[EventRecord::at(r) + EventRecord::Status];
}

} // namespace StatusFixture
