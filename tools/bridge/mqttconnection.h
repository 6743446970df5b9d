#pragma once

#include "mqttmessage.h"

#include <QMutex>
#include <QObject>
#include <QWaitCondition>

#include <atomic>
#include <functional>

class QThread;
struct mosquitto;

// The link to the MQTT broker: libmosquitto driven by a network thread of its
// own that connects, keeps the connection alive and reconnects with back-off;
// publishing is thread-safe and results come back as queued signals.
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
    // Publishes on the connection of `session`; the message id, or 0 when that
    // connection is not up (the caller keeps the message).
    int publish(const MqttMessage& message, quint32 session);
    // Sends `last` (QoS 1, waiting up to timeoutMs for the broker's
    // acknowledgement) and disconnects cleanly, so the Will is not delivered.
    void close(const MqttMessage& last, int timeoutMs);

signals:
    void connected(quint32 session);
    void disconnected(quint32 session);
    void delivered(quint32 session, int mid);

private:
    static void onConnect(mosquitto* mosq, void* self, int rc);
    static void onPublish(mosquitto* mosq, void* self, int mid);
    static void onLog(mosquitto* mosq, void* self, int level, const char* text);

    void run();
    mosquitto* createHandle(quint32 session);
    // Runs one connection attempt until it fails or close() asks to stop.
    void runSession(mosquitto* mosq);
    void sayGoodbye(mosquitto* mosq);
    void waitBackoff(int ms);

    const Settings m_settings;
    const WillFactory m_will;
    QThread* m_thread = nullptr;

    // Guards the handle's lifetime against publish() and carries the goodbye.
    // libmosquitto's callbacks never take it: they run under the library's own locks.
    QMutex m_mutex;
    QWaitCondition m_wake;
    mosquitto* m_mosq = nullptr;
    MqttMessage m_last;
    int m_lastTimeoutMs = 0;

    std::atomic<quint32> m_session{0};
    std::atomic<bool> m_up{false};
    std::atomic<bool> m_stop{false};

    std::atomic<int> m_lastMid{0}; // id of the goodbye message
    std::atomic<bool> m_lastAcked{false};
    std::atomic<bool> m_connackSeen{false};
};
