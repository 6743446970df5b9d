#pragma once

#include "bridgeconfig.h"
#include "bridgeprofile.h"
#include "outbox.h"

#include <QObject>

#include <memory>

class MqttConnection;
class QTimer;
class SparkplugControl;
class SparkplugProfile;
class StatusListener;

// The bridge itself: turns the listener's node states into the profile's
// messages and hands them to the broker connection, keeping state changes in
// the outbox while the broker is away and replaying them in order. In the
// Sparkplug profile its control decides when births go out.
class StatusBridge : public QObject
{
    Q_OBJECT

public:
    // State changes on their way to the broker and not yet acknowledged; the
    // rest waits in the outbox.
    static constexpr int MaxInFlight = 1000;

    explicit StatusBridge(const BridgeConfig& config, QObject* parent = nullptr);
    ~StatusBridge() override;

    // Binds the UDP port and starts connecting; false with a one-line error.
    bool start(QString& error);
    // Stops listening, publishes the profile's goodbye and disconnects.
    void stop();

private slots:
    void onStatus(int i, qint64 receivedMs);
    void onSilent(int i, qint64 nowMs);
    void onConnected(quint32 session);
    void onDisconnected(quint32 session);
    void onDelivered(quint32 session, const QVector<quint64>& tickets);
    void onMessage(quint32 session, const QByteArray& topic, const QByteArray& payload, bool retained);

private:
    // Births, the kept state changes and the retained states once more.
    void goOnline();
    void rebirth();
    // Says goodbye and connects again, to wait for the primary host; to the
    // next broker of the list with moveOn.
    void leave(bool moveOn);
    void dispatch(const QVector<MqttMessage>& messages);
    void queue(const MqttMessage& message);
    void pump();
    // While the broker takes less than is sent, values are left out; in the
    // Sparkplug profile the data is held and births follow once it caught up.
    void followBacklog();
    void resetInFlight();

    BridgeConfig m_config;
    std::unique_ptr<BridgeProfile> m_profile;
    Outbox m_outbox;
    SparkplugProfile* m_sparkplug = nullptr; // m_profile in the Sparkplug profile
    SparkplugControl* m_control = nullptr;
    StatusListener* m_listener;
    MqttConnection* m_connection;
    bool m_connected = false;
    bool m_online = false; // births went out on this connection
    quint32 m_session = 0;
    quint64 m_nextTicket = 0;
    int m_inFlight = 0; // state changes handed to the connection and not yet acknowledged
    bool m_backlogged = false;
    bool m_heldForBacklog = false; // Sparkplug: the profile keeps history until births
    quint64 m_valuesLeftOut = 0;
    QTimer* m_backlogCheck;
    bool m_reportedFull = false;
    int m_hostAwayMoves = 0; // brokers left for the primary host since the last births
    quint64 m_droppedReported = 0;
    QVector<MqttMessage> m_scratch;
};
