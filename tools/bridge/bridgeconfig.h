#pragma once

#include <QByteArray>
#include <QString>

// Everything the bridge is started with, checked by BridgeOptions.
struct BridgeConfig
{
    enum class Profile { Plain, Sparkplug };

    quint16 udpPort = 49153;

    QString brokerHost = QStringLiteral("localhost");
    quint16 brokerPort = 1883;
    QString clientId;
    int keepaliveS = 30;
    QString username;
    QByteArray password; // from --password-file only; never logged
    QString caFile;      // TLS with peer verification when set

    Profile profile = Profile::Plain;
    QString prefix = QStringLiteral("dral");
    QString groupId = QStringLiteral("dral");
    QString edgeNodeId = QStringLiteral("status-bridge");

    double deadbandPercent = 1.0; // of full scale
    double maxRate = 10;          // value messages per measurement and second; 0 = no limit
    int bufferSize = 10000;       // state changes kept while the broker is away
};
