#pragma once

#include "bridgeconfig.h"
#include "hoststate.h"

#include <QElapsedTimer>
#include <QObject>
#include <QVector>

class QTimer;

// What the Sparkplug edge node takes from the broker, and when its births go
// out: with a primary host only while that host's STATE says it is online,
// and again for a Rebirth command on the node's own NCMD topic, at most once
// per interval. Everything else received is logged and ignored; nothing of it
// goes further than this class.
class SparkplugControl : public QObject
{
    Q_OBJECT

public:
    static constexpr int RebirthIntervalMs = 5000;

    SparkplugControl(const BridgeConfig& config, int rebirthIntervalMs, QObject* parent = nullptr);

    // NCMD of the edge node, and the primary host's STATE when there is one.
    QVector<QByteArray> subscriptions() const;
    // Of these only the newest message matters: the primary host's STATE.
    QVector<QByteArray> newestOnlyTopics() const;

    void connected();
    void disconnected();
    void received(const QByteArray& topic, const QByteArray& payload, bool retained);

    // The births of this connection went out.
    bool born() const { return m_born; }
    // A Rebirth request waits for its interval: births are due from it.
    bool holdsRebirth() const;

signals:
    // The first births of this connection may go out.
    void birthsDue();
    // Births again, on the same connection: answering Rebirth requests.
    void rebirthDue();
    // A Rebirth request waits for the interval to pass: no data until rebirthDue().
    void rebirthHeld();
    // The primary host went offline: leave the broker and wait for its return.
    void hostOffline();
    // The births wait for the primary host, and this broker says it is offline.
    void hostOfflineHere();

private:
    void command(const QByteArray& payload, bool retained);
    void hostState(const QByteArray& payload);
    void requestRebirth();
    void answerRebirth();
    void ignore(const QString& what);

    const QByteArray m_commandTopic;
    const QByteArray m_stateTopic; // empty without a primary host
    const QString m_host;
    const int m_rebirthIntervalMs;
    bool m_connected = false;
    bool m_born = false;
    // The newest STATE accepted; older ones arriving late are ignored.
    bool m_knowHost = false;
    HostState m_hostState;
    QTimer* m_rebirthTimer;
    QElapsedTimer m_sinceRebirth;
    int m_requests = 0; // since the last births
    quint64 m_ignored = 0;
    QElapsedTimer m_sinceIgnoredReport;
};
