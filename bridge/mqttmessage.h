#pragma once

#include <QByteArray>

// One MQTT publication, complete before it is handed to the connection.
struct MqttMessage
{
    QByteArray topic;
    QByteArray payload;
    int qos = 0;
    bool retain = false;
    // A state change: kept and replayed in order while the broker is away.
    // Other messages are only sent while connected.
    bool durable = false;
};
