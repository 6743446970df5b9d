#pragma once

#include "sparkplugproto.h"

#include <QDateTime>
#include <QString>

// What a Sparkplug host application sends the bridge: its STATE and the
// Rebirth command.
namespace SparkplugFixture {

inline QByteArray hostState(bool online, qint64 timestamp)
{
    return QStringLiteral("{\"online\":%1,\"timestamp\":%2}")
        .arg(online ? "true" : "false")
        .arg(timestamp)
        .toUtf8();
}

inline QByteArray rebirth()
{
    SparkplugProto::Payload p;
    p.timestamp = quint64(QDateTime::currentMSecsSinceEpoch());
    p.metrics.append(SparkplugProto::Metric::ofBool("Node Control/Rebirth", 0, true));
    return SparkplugProto::encode(p);
}

} // namespace SparkplugFixture
