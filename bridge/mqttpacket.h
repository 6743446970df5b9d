#pragma once

#include "mqttmessage.h"

// MQTT 3.1.1 packets the bridge writes without libmosquitto: a QoS 0
// PUBLISH needs no packet id and no acknowledgement, so a whole batch of them
// goes to the socket in one write.
namespace MqttPacket {

// Appends the PUBLISH packet of a QoS 0 message; false (and nothing appended)
// when the message is not QoS 0 or too long for one packet.
bool appendPublish(QByteArray& out, const MqttMessage& message);

} // namespace MqttPacket
