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
    QString primaryHost; // Sparkplug host application whose STATE gates the births

    double deadbandPercent = 1.0; // of full scale
    // Value messages per measurement and second (0: no limit); two a second is
    // finer than dashboards and historians sample, and keeps a full rack near
    // 2000 messages/s. State changes are never limited.
    double maxRate = 2;
    int bufferSize = 10000; // state changes kept while the broker is away
};
