#pragma once

#include "mqttmessage.h"
#include "packetbuffer.h"

#include <QElapsedTimer>
#include <QMutex>
#include <QObject>
#include <QVector>

#include <atomic>
#include <functional>
#include <unordered_map>
#include <vector>

class QThread;
struct mosquitto;
struct mosquitto_message;

// The link to the MQTT broker through libmosquitto. A network thread of its
// own connects, subscribes, keeps the connection alive, reconnects with
// back-off and says goodbye. What publish() queued goes out once per round of
// the owner's event loop, from the owner's thread while the connection is up
// and the socket takes it, else from the network thread; messages without
// acknowledgement as raw packets, a round in one write. Results and received
// messages come back as signals.
class MqttConnection : public QObject
{
    Q_OBJECT

public:
    struct Settings
    {
        QString host;
        quint16 port = 1883;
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
    };
    // Builds the Will of connection attempt `session` (0, 1, ...), on the network thread.
    using WillFactory = std::function<MqttMessage(quint32 session)>;

    MqttConnection(const Settings& settings, WillFactory will, QObject* parent = nullptr);
    ~MqttConnection() override;

    // Starts the network thread; connecting goes on in the background until close().
    void open();
    // Queues a message for the connection of `session`; it is dropped when that
    // connection is gone by the time it would be written. A non-zero ticket
    // comes back through delivered() once the broker acknowledged the message.
    // On the owner's thread.
    void publish(const MqttMessage& message, quint32 session, quint64 ticket = 0);
    // Sends `last` and leaves the connection of `session` cleanly as close()
    // does, then connects again at once as a new session. Returns without waiting.
    void restart(const MqttMessage& last, int timeoutMs, quint32 session);
    // Sends `last` (QoS 1, waiting up to timeoutMs for the broker's
    // acknowledgement) and disconnects cleanly, so the Will is not delivered.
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
    struct Pending
    {
        MqttMessage message;
        quint32 session;
        quint64 ticket;
    };

    static void onConnect(mosquitto* mosq, void* self, int rc);
    static void onPublish(mosquitto* mosq, void* self, int mid);
    static void onSubscribe(mosquitto* mosq, void* self, int mid, int count, const int* granted);
    static void onMessage(mosquitto* mosq, void* self, const mosquitto_message* message);
    static void onLog(mosquitto* mosq, void* self, int level, const char* text);

    // The owner's round: what publish() queued goes out, what arrived is read.
    void flush();

    void run();
    mosquitto* createHandle(quint32 session);
    // Runs one established connection until it fails or close() or restart() asks to stop.
    void runSession(mosquitto* mosq, quint32 session);
    // Writes what is queued as far as the socket takes it; false when the
    // connection failed. Sets m_blocked when the socket is full.
    bool writePending(mosquitto* mosq, quint32 session);
    void sayGoodbye(mosquitto* mosq);
    // Waits for a wake-up or, when events asks for any, activity on fd; at
    // most timeoutMs. fd's poll events.
    short waitForActivity(int fd, int timeoutMs, short events);
    void wake();
    void dropInbound(const char* why);
    void reportDelivered(bool now);

    const Settings m_settings;
    const WillFactory m_will;
    QThread* m_thread = nullptr;
    bool m_flushWanted = false; // owner's thread
    bool m_flushBeforeBlocking = false;
    int m_wakeFd = -1;

    QMutex m_mutex; // guards the queue and the goodbye
    std::vector<Pending> m_queue;
    MqttMessage m_last;
    int m_lastTimeoutMs = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_restart{false};
    std::atomic<quint32> m_restartSession{0};
    // Received messages on their way to the owner's thread: bounded against a flood.
    std::atomic<int> m_inboundWaiting{0};

    QElapsedTimer m_clock; // started once, read by both threads

    // Held by whichever thread works libmosquitto, which reads, writes and may
    // close the socket; it guards everything below but m_up and m_connackSeen.
    // libmosquitto's callbacks run under it.
    QMutex m_socketMutex;
    mosquitto* m_mosq = nullptr;
    // The owner's rounds send and read: the connection is up and nothing waits
    // for the socket to take it.
    bool m_ownerDrives = false;
    qint64 m_ownerRoundMs = 0; // on m_clock
    int m_ownerFailure = 0;    // a libmosquitto error the owner ran into, for the network thread
    bool m_blocked = false;    // the socket took less than was written
    PacketBuffer m_out;
    std::vector<Pending> m_batch; // taken from the queue
    std::size_t m_batchNext = 0;
    quint32 m_session = 0;
    // QoS 0 messages go to the socket as raw packets; with TLS libmosquitto writes everything.
    bool m_rawPublish = false;
    std::unordered_map<int, quint64> m_tickets; // message id -> ticket
    QVector<quint64> m_acknowledged;            // tickets not yet reported
    QElapsedTimer m_sinceDelivered;
    std::unordered_map<int, QByteArray> m_subscribing; // message id -> topic filter
    int m_lastMid = -1;
    bool m_lastAcked = false;
    quint64 m_inboundDropped = 0;
    QElapsedTimer m_sinceDropReport;

    // Network thread only.
    bool m_up = false;
    bool m_connackSeen = false;
};
