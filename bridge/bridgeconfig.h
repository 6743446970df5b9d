#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

// One MQTT broker of the list the bridge walks.
struct BrokerAddress
{
    QString host;
    quint16 port = 1883;
    QString text() const
    {
        return (host.contains(QLatin1Char(':')) ? '[' + host + ']' : host) + ':' + QString::number(port);
    }
    bool operator==(const BrokerAddress& o) const { return host == o.host && port == o.port; }
};

// Everything the bridge is started with, checked by BridgeOptions.
struct BridgeConfig
{
    enum class Profile { Plain, Sparkplug };

    quint16 udpPort = 49153;

    // Connected to one at a time, the first reachable; the next when it is lost.
    QVector<BrokerAddress> brokers{{QStringLiteral("localhost"), 1883}};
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
