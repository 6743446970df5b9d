#pragma once

#include "mqttmessage.h"

#include <QMutex>
#include <QObject>

#include <atomic>
#include <functional>
#include <unordered_map>
#include <vector>

class QThread;
struct mosquitto;

// The link to the MQTT broker: libmosquitto driven by a network thread of its
// own that connects, keeps the connection alive, reconnects with back-off and
// writes what publish() queued, a whole batch per wake-up. Results come back
// as queued signals.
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
    void publish(const MqttMessage& message, quint32 session, quint64 ticket = 0);
    // Sends `last` (QoS 1, waiting up to timeoutMs for the broker's
    // acknowledgement) and disconnects cleanly, so the Will is not delivered.
    void close(const MqttMessage& last, int timeoutMs);

signals:
    void connected(quint32 session);
    void disconnected(quint32 session);
    void delivered(quint32 session, quint64 ticket);

private:
    struct Pending
    {
        MqttMessage message;
        quint32 session;
        quint64 ticket;
    };

    static void onConnect(mosquitto* mosq, void* self, int rc);
    static void onPublish(mosquitto* mosq, void* self, int mid);
    static void onLog(mosquitto* mosq, void* self, int level, const char* text);

    void run();
    mosquitto* createHandle(quint32 session);
    // Runs one established connection until it fails or close() asks to stop.
    void runSession(mosquitto* mosq, quint32 session);
    // Writes what publish() queued; false when the connection failed.
    bool writePending(mosquitto* mosq, quint32 session);
    bool writeBatch(mosquitto* mosq, quint32 session);
    void sayGoodbye(mosquitto* mosq);
    // Waits for socket activity or a wake-up, at most timeoutMs.
    void waitForActivity(mosquitto* mosq, int timeoutMs);
    void wake();

    const Settings m_settings;
    const WillFactory m_will;
    QThread* m_thread = nullptr;
    int m_wakeFd = -1;

    QMutex m_mutex; // guards the queue and the goodbye
    std::vector<Pending> m_queue;
    MqttMessage m_last;
    int m_lastTimeoutMs = 0;
    std::atomic<bool> m_stop{false};

    // Network thread only (libmosquitto's callbacks run there too).
    quint32 m_session = 0;
    bool m_up = false;
    bool m_connackSeen = false;
    std::vector<Pending> m_batch;
    std::unordered_map<int, quint64> m_tickets; // message id -> ticket
    int m_lastMid = -1;
    bool m_lastAcked = false;
};
