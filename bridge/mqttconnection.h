#pragma once

#include "bridgeconfig.h"
#include "mqttmessage.h"

#include <QObject>
#include <QVector>

#include <functional>
#include <memory>
#include <thread>

// The link to the MQTT broker through libmosquitto. One network thread of
// its own owns the library's handle: it connects, subscribes, hands over what
// publish() queued, keeps the connection alive, reconnects with back-off and
// says goodbye. Every byte on the connection is written by libmosquitto.
// Results and received messages come back as signals on the owner's thread.
class MqttConnection : public QObject
{
    Q_OBJECT

public:
    struct Settings
    {
        // Walked in turn: one connection at a time.
        QVector<BrokerAddress> brokers;
        QString clientId;
        int keepaliveS = 30;
        QString username;
        QByteArray password;
        QString caFile;
        int minBackoffMs = 500;
        int maxBackoffMs = 30000;
        // Topic filters subscribed with QoS 1 on every connection, before
        // anything queued is written.
        QVector<QByteArray> subscriptions;
        // Topics of which only the newest message matters: never dropped,
        // a newer message replaces one not yet read.
        QVector<QByteArray> newestOnly;
    };
    // Builds the Will of connection attempt `session` (0, 1, ...), on the network thread.
    using WillFactory = std::function<MqttMessage(quint32 session)>;

    // What waits for the library is bounded by this; past it the oldest
    // messages without a ticket are dropped.
    static constexpr qint64 MaxQueuedBytes = 8 * 1024 * 1024;
    // Past this the broker takes less than is sent: see isBacklogged().
    static constexpr qint64 BacklogBytes = 512 * 1024;
    // A lost broker is tried again for this long before the next of the list.
    static constexpr int MoveOnAfterMs = 10000;

    MqttConnection(const Settings& settings, WillFactory will, QObject* parent = nullptr);
    // Stops the network thread; one still stuck in a connect is left to end
    // on its own and touches nothing of this object.
    ~MqttConnection() override;

    // Starts the network thread; connecting goes on in the background until close().
    void open();
    // Queues a message for the connection of `session`; it is dropped when that
    // connection is gone by the time it would be written. A non-zero ticket
    // comes back through delivered() once the broker acknowledged the message.
    // On the owner's thread.
    void publish(const MqttMessage& message, quint32 session, quint64 ticket = 0);
    // More is waiting than the broker took lately: new values are better left out.
    bool isBacklogged() const;
    // Sends `last` and leaves the connection of `session` cleanly as close()
    // does, then connects again at once as a new session, to the next broker
    // of the list with moveOn. What was queued is dropped. Returns without waiting.
    void restart(const MqttMessage& last, int timeoutMs, quint32 session, bool moveOn = false);
    int brokerCount() const;
    // Sends what is queued and `last` (QoS 1), waiting up to timeoutMs in all
    // for the broker's acknowledgement, and disconnects cleanly, so the Will
    // is not delivered.
    void close(const MqttMessage& last, int timeoutMs);

signals:
    void connected(quint32 session);
    void disconnected(quint32 session);
    // The broker acknowledged the messages published with these tickets.
    void delivered(quint32 session, const QVector<quint64>& tickets);
    // A message on one of the subscriptions; retained when the broker kept it
    // from before the subscription.
    void messageReceived(quint32 session, const QByteArray& topic, const QByteArray& payload, bool retained);

private:
    class Link;

    void wakeLink();
    void deliverInbound();
    // Waits up to timeoutMs for the network thread to end; false when it goes on.
    bool joinThread(int timeoutMs);

    // Shared with the network thread, which may outlive this object.
    std::shared_ptr<Link> m_link;
    std::thread m_thread;
    bool m_wakeWanted = false;
    bool m_wakeBeforeBlocking = false;
};
