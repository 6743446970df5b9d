/*
 * Carries node status from the UDP listener to an MQTT broker through a profile, either plain or
 * Sparkplug B. The profile turns each datagram into messages. dispatch queues durable ones in a
 * bounded outbox, which pump publishes with tickets up to MaxInFlight unacknowledged, and
 * publishes the rest directly while online and not backlogged. The plain profile goes online as
 * soon as it connects; Sparkplug waits until SparkplugControl says births are due, and its host
 * signals can make the bridge leave the broker for another one. Connection events carry a session
 * number, and those of an older session are ignored.
 */
#include "statusbridge.h"

#include "bridgelog.h"
#include "mqttconnection.h"
#include "plainprofile.h"
#include "sparkplugcontrol.h"
#include "sparkplugprofile.h"
#include "statuslistener.h"

#include <QTimer>

namespace {

constexpr int GoodbyeTimeoutMs = 2000;
// While backlogged, followBacklog also runs every 100 ms, so a catch-up is noticed even when no
// datagram arrives.
constexpr int BacklogCheckMs = 100;

bool isSparkplug(const BridgeConfig& config)
{
    return config.profile == BridgeConfig::Profile::Sparkplug;
}

std::unique_ptr<BridgeProfile> makeProfile(const BridgeConfig& config)
{
    if (isSparkplug(config))
        return std::make_unique<SparkplugProfile>(config);
    return std::make_unique<PlainProfile>(config);
}

MqttConnection::Settings connectionSettings(const BridgeConfig& config)
{
    MqttConnection::Settings s;
    s.brokers = config.brokers;
    s.clientId = config.clientId;
    s.keepaliveS = config.keepaliveS;
    s.username = config.username;
    s.password = config.password;
    s.caFile = config.caFile;
    return s;
}

} // namespace

StatusBridge::StatusBridge(const BridgeConfig& config, QObject* parent)
    : QObject(parent), m_config(config), m_profile(makeProfile(config)), m_outbox(config.bufferSize),
      m_listener(new StatusListener(this)), m_backlogCheck(new QTimer(this))
{
    m_backlogCheck->setInterval(BacklogCheckMs);
    connect(m_backlogCheck, &QTimer::timeout, this, &StatusBridge::followBacklog);
    MqttConnection::Settings settings = connectionSettings(config);
    if (isSparkplug(config)) {
        // The cast holds because makeProfile returns a SparkplugProfile whenever
        // isSparkplug(config) is true.
        m_sparkplug = static_cast<SparkplugProfile*>(m_profile.get());
        m_control = new SparkplugControl(config, SparkplugControl::RebirthIntervalMs, this);
        settings.subscriptions = m_control->subscriptions();
        settings.newestOnly = m_control->newestOnlyTopics();
        connect(m_control, &SparkplugControl::birthsDue, this, &StatusBridge::goOnline);
        connect(m_control, &SparkplugControl::rebirthDue, this, &StatusBridge::rebirth);
        // While a Rebirth request waits, the profile counts as disconnected, so its state changes
        // become history that follows the births ending the wait.
        connect(m_control, &SparkplugControl::rebirthHeld, this, [this] { m_sparkplug->disconnected(); });
        // Sparkplug's "next server": a host offline here may be online on another broker,
        // tried once each until it is found.
        connect(m_control, &SparkplugControl::hostOffline, this, [this] {
            // With a single broker the bridge reconnects to it; with more, the move just made
            // counts as the first.
            const bool moveOn = m_connection->brokerCount() > 1;
            m_hostAwayMoves = moveOn ? 1 : 0;
            leave(moveOn);
        });
        connect(m_control, &SparkplugControl::hostOfflineHere, this, [this] {
            // Example with three brokers: offline at the second (moves 1) moves on to the third
            // (moves 2); offline there too, 2 + 1 >= 3, so the bridge stays. goOnline resets the
            // count.
            if (m_hostAwayMoves + 1 >= m_connection->brokerCount())
                return; // offline everywhere: wait here for its return
            ++m_hostAwayMoves;
            leave(true);
        });
    }
    // The Will is built on the network thread, so it gets a profile of its own.
    auto willProfile = std::shared_ptr<BridgeProfile>(makeProfile(config));
    m_connection = new MqttConnection(
        settings, [willProfile](quint32 session) { return willProfile->will(session); }, this);

    connect(m_listener, &StatusListener::statusReceived, this, &StatusBridge::onStatus);
    connect(m_listener, &StatusListener::nodeSilent, this, &StatusBridge::onSilent);
    // Emitted on this object's thread already.
    connect(m_connection, &MqttConnection::connected, this, &StatusBridge::onConnected);
    connect(m_connection, &MqttConnection::disconnected, this, &StatusBridge::onDisconnected);
    connect(m_connection, &MqttConnection::delivered, this, &StatusBridge::onDelivered);
    connect(m_connection, &MqttConnection::messageReceived, this, &StatusBridge::onMessage);
}

StatusBridge::~StatusBridge() = default;

bool StatusBridge::start(QString& error)
{
    // The UDP port is bound before any broker is tried, so a busy port fails start with no broker
    // contact.
    if (!m_listener->listen(m_config.udpPort, error))
        return false;
    m_connection->open();
    return true;
}

void StatusBridge::stop()
{
    m_listener->close();
    // The listener closes first, so no datagram produces messages while the goodbye goes out.
    m_connection->close(m_profile->goodbye(), GoodbyeTimeoutMs);
}

void StatusBridge::onStatus(int i, qint64 receivedMs)
{
    m_scratch.clear();
    // The profile appends to m_scratch, which is cleared before each call.
    m_profile->status(m_listener->message(i), receivedMs, m_scratch);
    dispatch(m_scratch);
}

void StatusBridge::onSilent(int i, qint64 nowMs)
{
    // Node ids are the listener's index + 1.
    qCInfo(lcBridge, "node %d is silent", i + 1);
    m_scratch.clear();
    m_profile->silent(i + 1, nowMs, m_scratch);
    dispatch(m_scratch);
}

void StatusBridge::dispatch(const QVector<MqttMessage>& messages)
{
    // The backlog state is brought up to date before each message is routed.
    followBacklog();
    for (const MqttMessage& m : messages) {
        // Durable messages always enter the outbox, online or not. Others are published at once,
        // counted as left out while backlogged, and dropped while offline.
        if (m.durable)
            queue(m);
        else if (m_online && !m_backlogged)
            m_connection->publish(m, m_session);
        else if (m_online)
            ++m_valuesLeftOut;
    }
    pump();
}

void StatusBridge::followBacklog()
{
    // Offline never counts as backlogged.
    const bool backlogged = m_online && m_connection->isBacklogged();
    if (backlogged) {
        if (!m_backlogged) {
            m_backlogged = true;
            m_backlogCheck->start();
            qCWarning(lcBridge, "the broker takes less than the bridge sends: %s until it catches up",
                      m_sparkplug ? "holding the data" : "leaving values out");
        }
        // Sparkplug has its profile put into the disconnected state once, so changes become
        // history instead of DDATA; the plain profile has its values left out and counted.
        if (m_sparkplug && !m_heldForBacklog) {
            m_heldForBacklog = true;
            m_sparkplug->disconnected(); // state changes are kept as history meanwhile
        }
        return;
    }
    if (!m_backlogged)
        return;
    m_backlogged = false;
    m_backlogCheck->stop();
    if (m_valuesLeftOut > 0) {
        qCInfo(lcBridge, "the broker caught up; %llu value messages were left out",
               static_cast<unsigned long long>(m_valuesLeftOut));
        m_profile->valuesLost(); // no value stays stale at the broker
    } else
        qCInfo(lcBridge, "the broker caught up");
    m_valuesLeftOut = 0;
    if (m_heldForBacklog) {
        m_heldForBacklog = false;
        // A held Rebirth request brings the births itself when its interval is over.
        if (m_online && !(m_control && m_control->holdsRebirth()))
            rebirth();
    }
}

void StatusBridge::queue(const MqttMessage& message)
{
    // The warning is logged once, until goOnline clears the flag.
    if (m_outbox.push(message) || m_reportedFull)
        return;
    m_reportedFull = true;
    qCWarning(lcBridge,
              "the buffer of %d state changes is full: dropping the oldest until the broker is back",
              m_outbox.capacity());
}

void StatusBridge::pump()
{
    if (!m_online)
        return;
    // If the connection is already gone, the entries are replayed after onDisconnected.
    while (m_inFlight < MaxInFlight) {
        const MqttMessage* next = m_outbox.nextUnsent();
        if (!next)
            break;
        // Each publish gets the next ticket, which markSent records on the entry so onDelivered
        // can acknowledge it.
        m_connection->publish(*next, m_session, ++m_nextTicket);
        m_outbox.markSent(m_nextTicket);
        ++m_inFlight;
    }
}

void StatusBridge::resetInFlight()
{
    // After a disconnect, unacknowledged entries go again, so nothing counts as in flight, and the
    // backlog state of the old connection ends.
    m_inFlight = 0;
    m_backlogged = false;
    m_heldForBacklog = false;
    m_valuesLeftOut = 0;
    m_backlogCheck->stop();
}

void StatusBridge::onConnected(quint32 session)
{
    m_connected = true;
    m_session = session;
    // With Sparkplug, going online waits for SparkplugControl's birthsDue.
    if (m_control)
        m_control->connected();
    else
        goOnline();
}

void StatusBridge::goOnline()
{
    const quint32 session = m_session;
    m_online = true;
    m_hostAwayMoves = 0;
    // Reports only the drops since the last report, by remembering the total already reported.
    if (m_outbox.dropped() > m_droppedReported) {
        qCWarning(lcBridge, "%llu state changes were dropped while the broker was away",
                  static_cast<unsigned long long>(m_outbox.dropped() - m_droppedReported));
        m_droppedReported = m_outbox.dropped();
    }
    m_reportedFull = false;
    // The births are published directly and before the outbox replay, so buffered state changes
    // follow them.
    for (const MqttMessage& m : m_profile->birth(session))
        m_connection->publish(m, session);
    if (m_outbox.unsent() > 0)
        qCInfo(lcBridge, "replaying %d buffered state changes", m_outbox.unsent());
    pump();
    // After the replay and outside the bounded buffer: they repeat what is
    // known, for a broker that lost its retained messages.
    for (const MqttMessage& m : m_profile->reassert())
        m_connection->publish(m, session);
}

void StatusBridge::rebirth()
{
    if (!m_online)
        return;
    // The births end a backlog hold as well.
    m_heldForBacklog = false;
    for (const MqttMessage& m : m_sparkplug->birth(m_session))
        m_connection->publish(m, m_session);
}

void StatusBridge::leave(bool moveOn)
{
    m_connected = false; // nothing more is taken from this connection
    m_online = false;
    // The goodbye still names the current session, and moveOn picks another broker or the same one
    // again.
    m_profile->disconnected();
    m_connection->restart(m_profile->goodbye(), GoodbyeTimeoutMs, m_session, moveOn);
}

void StatusBridge::onDisconnected(quint32 session)
{
    // Events of an older session can arrive after a restart and must not reset the current one.
    if (session != m_session)
        return;
    m_connected = false;
    m_online = false;
    // Everything sent but not acknowledged goes again after the next connect.
    m_outbox.resendAll();
    resetInFlight();
    m_profile->disconnected();
    if (m_control)
        m_control->disconnected();
}

void StatusBridge::onDelivered(quint32 session, const QVector<quint64>& tickets)
{
    if (session != m_session)
        return;
    for (const quint64 ticket : tickets)
        m_outbox.acknowledge(ticket);
    // Each acknowledged ticket frees a slot for pump, and the count never drops below 0.
    m_inFlight = qMax(0, m_inFlight - tickets.size());
    pump();
}

void StatusBridge::onMessage(quint32 session, const QByteArray& topic, const QByteArray& payload,
                             bool retained)
{
    // m_connected is false after leave, so messages still arriving on the connection being left
    // are ignored.
    if (session != m_session || !m_connected)
        return;
    if (m_control)
        m_control->received(topic, payload, retained);
    else // the plain profile subscribes to nothing
        qCWarning(lcBridge, "ignored a message on %s: the bridge takes none", topic.constData());
}
