#pragma once

#include "mqttmessage.h"
#include "statusproto.h"

#include <QVector>

// How node states become MQTT messages: topics, payloads, births, deaths and
// what counts as a change worth sending.
class BridgeProfile
{
public:
    virtual ~BridgeProfile() = default;

    // The Last Will registered with connection attempt `session`. Called on the
    // network thread: it may read only what is fixed at construction.
    virtual MqttMessage will(quint32 session) const = 0;
    // Sent first on every new connection, before the buffered state changes.
    virtual QVector<MqttMessage> birth(quint32 session) = 0;
    // Sent after the buffered state changes on every new connection.
    virtual QVector<MqttMessage> reassert() { return {}; }
    // The connection was lost.
    virtual void disconnected() {}
    // Values were left out while the broker could not take them: the next
    // of each is news, whatever the deadband says.
    virtual void valuesLost() {}

    virtual void status(const NodeStatus& msg, qint64 receivedMs, QVector<MqttMessage>& out) = 0;
    virtual void silent(int nodeId, qint64 nowMs, QVector<MqttMessage>& out) = 0;

    // Published on a clean shutdown, in place of the Will.
    virtual MqttMessage goodbye() = 0;
};
