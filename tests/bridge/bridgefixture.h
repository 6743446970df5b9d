#pragma once

#include "statusfixture.h"

#include <QJsonDocument>
#include <QJsonObject>

// Status messages with one measurement whose alert state and value the bridge
// tests drive, and a reader for the bridge's JSON payloads.
namespace BridgeFixture {

// Conditions byte: alert in bits 2..3; flags byte: baseline valid.
constexpr quint32 AlertBit = 1u << 2;
constexpr quint32 BaselineValid = 0x100;

inline NodeStatus node(quint32 nodeId, bool alert, float valueFs = 0.5f, quint32 moduleTime = 1000)
{
    NodeStatus msg = StatusFixture::node(nodeId);
    msg.aux_a = moduleTime;
    ChannelStatus& ch = StatusFixture::channel(msg, 0);
    StatusFixture::meas(ch, 0, 1, valueFs, 0.25f, BaselineValid | (alert ? AlertBit : 0));
    StatusFixture::relays(msg, 1u << 24);
    return msg;
}

inline QJsonObject json(const QByteArray& payload)
{
    return QJsonDocument::fromJson(payload).object();
}

} // namespace BridgeFixture
