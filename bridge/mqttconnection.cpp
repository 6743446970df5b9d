#include "mqttconnection.h"

#include "bridgelog.h"
#include "publishqueue.h"

#include <QAbstractEventDispatcher>
#include <QElapsedTimer>

#include <mosquitto.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

namespace {

constexpr int TickMs = 100; // keepalive checks and stop requests are looked at this often
constexpr int ConnackTimeoutMs = 10000;
constexpr int DisconnectFlushMs = 1000;
// What the bridge takes from the broker is a few short commands; anything
// longer or faster is not for it.
constexpr int MaxInboundPayload = 16 * 1024;
constexpr int MaxInboundWaiting = 64;
constexpr qint64 DropReportPeriodMs = 10000;
// Handed to libmosquitto at a time, and only once it has written the last:
// its own queue never holds more than this.
constexpr qint64 HandOffBytes = 64 * 1024;
// Packets read in one round before the others get their turn.
constexpr int MaxPacketsPerRead = 4096;
// The kernel's share of what waits for the broker. Left to grow, it takes up
// to 4 MB: seconds of values that reach the broker late and that nothing here
// can leave out. Ample for a plant network's round trips at a full rack's rate.
constexpr int SocketSendBuffer = 256 * 1024;

void initLibrary()
{
    static std::once_flag once;
    std::call_once(once, [] { mosquitto_lib_init(); });
}

QString reason(int rc)
{
    if (rc == MOSQ_ERR_ERRNO)
        return QString::fromLocal8Bit(std::strerror(errno));
    return QString::fromUtf8(mosquitto_strerror(rc));
}

void setCork(int fd, bool on)
{
    const int value = on ? 1 : 0;
    setsockopt(fd, IPPROTO_TCP, TCP_CORK, &value, sizeof value);
}

bool isConnectionError(int rc)
{
    return rc == MOSQ_ERR_NO_CONN || rc == MOSQ_ERR_CONN_LOST || rc == MOSQ_ERR_ERRNO;
}

} // namespace

// Everything the network thread works with. It is shared, so a thread that
// outlives its MqttConnection (a connect that hangs at shutdown) still works
// on live memory; it reaches the owner only while the owner is attached.
class MqttConnection::Link
{
public:
    struct Inbound
    {
        quint32 session;
        QByteArray topic;
        QByteArray payload;
        bool retained;
    };

    Link(const Settings& settings, WillFactory will, MqttConnection* owner)
        : m_settings(settings), m_will(std::move(will)), m_queue(MaxQueuedBytes), m_owner(owner)
    {
        m_wakeFd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
        for (const QByteArray& topic : settings.newestOnly)
            m_newestOnly.insert(topic.toStdString());
    }
    ~Link()
    {
        if (m_wakeFd >= 0)
            ::close(m_wakeFd);
    }

    // Owner's side.
    void detach()
    {
        std::lock_guard<std::mutex> lock(m_ownerMutex);
        m_owner = nullptr;
    }
    void publish(const MqttMessage& message, quint32 session, quint64 ticket);
    bool isBacklogged() const { return m_queuedBytes.load(std::memory_order_relaxed) > BacklogBytes; }
    void setLast(const MqttMessage& last, int timeoutMs)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_last = last;
        m_lastTimeoutMs = timeoutMs;
    }
    void requestStop()
    {
        m_stop = true;
        wake();
    }
    void requestRestart(quint32 session, bool moveOn)
    {
        m_moveOn = moveOn;
        m_restartSession = session;
        m_restart = true;
        wake();
    }
    int brokerCount() const { return m_settings.brokers.size(); }
    void wake()
    {
        const quint64 one = 1;
        const ssize_t written = ::write(m_wakeFd, &one, sizeof one);
        (void)written; // a full counter still wakes the thread
    }
    std::deque<Inbound> takeInbound()
    {
        std::lock_guard<std::mutex> lock(m_inMutex);
        m_inboundPosted = false;
        std::deque<Inbound> out;
        out.swap(m_inbound);
        m_commandsWaiting = 0;
        return out;
    }
    bool waitFinished(int timeoutMs)
    {
        std::unique_lock<std::mutex> lock(m_finishedMutex);
        return m_finishedCv.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                     [this] { return m_finished; });
    }

    // Network thread.
    void run();

private:
    static void onConnect(mosquitto* mosq, void* self, int rc);
    static void onPublish(mosquitto* mosq, void* self, int mid);
    static void onSubscribe(mosquitto* mosq, void* self, int mid, int count, const int* granted);
    static void onMessage(mosquitto* mosq, void* self, const mosquitto_message* message);
    static void onLog(mosquitto* mosq, void* self, int level, const char* text);

    // Runs f(owner) on the owner's thread, if there still is an owner.
    template <typename F> void post(F f)
    {
        std::lock_guard<std::mutex> lock(m_ownerMutex);
        if (!m_owner)
            return;
        MqttConnection* owner = m_owner;
        QMetaObject::invokeMethod(
            owner, [owner, f] { f(owner); }, Qt::QueuedConnection);
    }

    void finished()
    {
        std::lock_guard<std::mutex> lock(m_finishedMutex);
        m_finished = true;
        m_finishedCv.notify_all();
    }
    void loop();
    void moveOn(const char* why);
    mosquitto* createHandle(quint32 session);
    void runSession(mosquitto* mosq, quint32 session);
    // Reads what the socket holds, up to a bound.
    int readAll(mosquitto* mosq);
    // Lets libmosquitto write what it has queued; sets m_blocked when the socket is full.
    int writeOut(mosquitto* mosq);
    // Hands what is queued to libmosquitto as far as the socket takes it.
    int handOff(mosquitto* mosq, quint32 session);
    void sayGoodbye(mosquitto* mosq, quint32 session, bool sendQueued);
    // Waits for a wake-up or, when events asks for any, activity on fd; at
    // most timeoutMs. fd's poll events.
    short waitForActivity(int fd, int timeoutMs, short events);
    void dropQueue();
    void dropInbound(const char* why);
    void reportDelivered(bool now);

    const Settings m_settings;
    const WillFactory m_will;
    std::unordered_set<std::string> m_newestOnly;
    int m_wakeFd = -1;

    // Guards the queue and the goodbye.
    mutable std::mutex m_mutex;
    PublishQueue m_queue;
    MqttMessage m_last;
    int m_lastTimeoutMs = 0;
    QElapsedTimer m_sinceQueueDropReport;
    std::atomic<qint64> m_queuedBytes{0};

    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_restart{false};
    std::atomic<bool> m_moveOn{false};
    std::atomic<quint32> m_restartSession{0};

    std::mutex m_ownerMutex;
    MqttConnection* m_owner;

    // Received messages on their way to the owner's thread.
    std::mutex m_inMutex;
    std::deque<Inbound> m_inbound;
    int m_commandsWaiting = 0;
    bool m_inboundPosted = false;

    std::mutex m_finishedMutex;
    std::condition_variable m_finishedCv;
    bool m_finished = false;

    // Network thread only.
    quint32 m_session = 0;
    BrokerAddress m_broker; // the one of this session
    int m_brokerIndex = 0;
    quint64 m_moves = 0;
    bool m_up = false;
    bool m_connackSeen = false;
    bool m_blocked = false; // the socket took less than libmosquitto had
    bool m_tcpOnly = true;  // no TLS: the socket shows everything there is to read
    std::vector<PublishQueue::Entry> m_batch;
    std::unordered_map<int, quint64> m_tickets; // message id -> ticket
    QVector<quint64> m_acknowledged;            // tickets not yet reported
    QElapsedTimer m_sinceDelivered;
    std::unordered_map<int, QByteArray> m_subscribing; // message id -> topic filter
    int m_lastMid = -1;
    bool m_lastAcked = false;
    quint64 m_inboundDropped = 0;
    QElapsedTimer m_sinceDropReport;
};

void MqttConnection::Link::publish(const MqttMessage& message, quint32 session, quint64 ticket)
{
    quint64 dropped = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_queue.push(message, session, ticket);
        m_queuedBytes.store(m_queue.bytes(), std::memory_order_relaxed);
        if (m_queue.hasDropped() &&
            (!m_sinceQueueDropReport.isValid() || m_sinceQueueDropReport.elapsed() >= DropReportPeriodMs))
            dropped = m_queue.takeDropped();
        if (dropped)
            m_sinceQueueDropReport.start();
    }
    if (dropped)
        qCWarning(lcBridge,
                  "the broker takes less than the bridge sends: dropped the %llu oldest value messages",
                  static_cast<unsigned long long>(dropped));
}

void MqttConnection::Link::dropQueue()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_queue.clear();
    m_queuedBytes.store(0, std::memory_order_relaxed);
}

void MqttConnection::Link::run()
{
    loop();
    finished();
}

mosquitto* MqttConnection::Link::createHandle(quint32 session)
{
    mosquitto* mosq = mosquitto_new(m_settings.clientId.toUtf8().constData(), true, this);
    if (!mosq)
        return nullptr;
    mosquitto_int_option(mosq, MOSQ_OPT_PROTOCOL_VERSION, MQTT_PROTOCOL_V311);
    mosquitto_int_option(mosq, MOSQ_OPT_TCP_NODELAY,
                         1); // small messages go out at once, not after the next ACK
    // libmosquitto only queues; this thread decides when it reads and writes.
    mosquitto_threaded_set(mosq, true);
    mosquitto_connect_callback_set(mosq, &Link::onConnect);
    mosquitto_publish_callback_set(mosq, &Link::onPublish);
    mosquitto_subscribe_callback_set(mosq, &Link::onSubscribe);
    mosquitto_message_callback_set(mosq, &Link::onMessage);
    mosquitto_log_callback_set(mosq, &Link::onLog);
    if (!m_settings.username.isEmpty()) {
        const QByteArray user = m_settings.username.toUtf8();
        mosquitto_username_pw_set(mosq, user.constData(),
                                  m_settings.password.isNull() ? nullptr : m_settings.password.constData());
    }
    m_tcpOnly = m_settings.caFile.isEmpty();
    if (!m_settings.caFile.isEmpty()) {
        const QByteArray ca = m_settings.caFile.toLocal8Bit();
        int rc = mosquitto_tls_set(mosq, ca.constData(), nullptr, nullptr, nullptr, nullptr);
        if (rc == MOSQ_ERR_SUCCESS)
            rc = mosquitto_tls_opts_set(mosq, 1, "tlsv1.2", nullptr); // 1: verify the broker
        if (rc == MOSQ_ERR_SUCCESS)
            rc = mosquitto_tls_insecure_set(mosq, false); // and its host name
        if (rc != MOSQ_ERR_SUCCESS) {
            qCWarning(lcBridge, "cannot set up TLS with %s: %s", ca.constData(), qPrintable(reason(rc)));
            mosquitto_destroy(mosq);
            return nullptr;
        }
    }
    const MqttMessage will = m_will(session);
    mosquitto_will_set(mosq, will.topic.constData(), will.payload.size(), will.payload.constData(), will.qos,
                       will.retain);
    return mosq;
}

void MqttConnection::Link::moveOn(const char* why)
{
    m_brokerIndex = (m_brokerIndex + 1) % m_settings.brokers.size();
    ++m_moves;
    qCWarning(lcBridge, "%s: moving to the broker %s (%llu moves so far)", why,
              qPrintable(m_settings.brokers[m_brokerIndex].text()), static_cast<unsigned long long>(m_moves));
}

void MqttConnection::Link::loop()
{
    const bool several = m_settings.brokers.size() > 1;
    int backoffMs = m_settings.minBackoffMs;
    int failedInRow = 0;     // attempts since the last connection, on any broker
    QElapsedTimer sinceLost; // valid while a lost broker is being tried again
    for (quint32 session = 0;; ++session) {
        m_session = session;
        m_broker = m_settings.brokers[m_brokerIndex];
        const QByteArray host = m_broker.host.toUtf8();
        bool wasUp = false;
        if (mosquitto* mosq = createHandle(session)) {
            // Blocking, on this thread: DNS, TCP and TLS handshake.
            const int rc = mosquitto_connect(mosq, host.constData(), m_broker.port, m_settings.keepaliveS);
            if (rc == MOSQ_ERR_SUCCESS && !m_stop) {
                runSession(mosq, session);
            } else if (rc != MOSQ_ERR_SUCCESS) {
                qCWarning(lcBridge, "cannot connect to the broker %s: %s", qPrintable(m_broker.text()),
                          qPrintable(reason(rc)));
            }
            wasUp = m_up;
            m_up = false;
            reportDelivered(true); // before the disconnection, so those are not sent again
            m_tickets.clear();
            m_subscribing.clear();
            m_batch.clear();
            mosquitto_destroy(mosq);
            if (wasUp) {
                post([session](MqttConnection* c) { emit c->disconnected(session); });
                backoffMs = m_settings.minBackoffMs;
                failedInRow = 0;
                sinceLost.start();
            }
        }
        if (m_stop)
            return;
        if (m_restart.exchange(false) && m_restartSession == session) {
            dropQueue(); // written for the connection that was left
            if (m_moveOn.exchange(false) && several) {
                moveOn("the primary host is offline on this broker");
                sinceLost.invalidate();
            } else {
                qCInfo(lcBridge, "reconnecting to the broker");
            }
            continue;
        }
        if (several && !(sinceLost.isValid() && sinceLost.elapsed() < MoveOnAfterMs)) {
            // The lost broker's tries are over: a round over the list begins.
            const bool afterLoss = sinceLost.isValid();
            if (afterLoss)
                failedInRow = 0;
            sinceLost.invalidate();
            ++failedInRow;
            moveOn(afterLoss ? "the broker is still gone after 10 s" : "no connection");
            if (failedInRow < m_settings.brokers.size())
                continue; // the next at once; after a whole round, a pause
            failedInRow = 0;
        }
        // With another broker to go to, the lost one is not waited for past the bound.
        const int pauseMs = several && sinceLost.isValid()
                                ? int(qBound<qint64>(0, MoveOnAfterMs - sinceLost.elapsed(), backoffMs))
                                : backoffMs;
        qCInfo(lcBridge, "reconnecting to the broker in %d ms", pauseMs);
        QElapsedTimer waited;
        waited.start();
        while (!m_stop && waited.elapsed() < pauseMs) {
            waitForActivity(-1, int(pauseMs - waited.elapsed()), 0);
            dropQueue(); // written for a connection that is gone
        }
        if (m_stop)
            return;
        backoffMs = qMin(backoffMs * 2, m_settings.maxBackoffMs);
    }
}

short MqttConnection::Link::waitForActivity(int fd, int timeoutMs, short events)
{
    pollfd fds[2] = {{m_wakeFd, POLLIN, 0}, {-1, 0, 0}};
    nfds_t count = 1;
    if (fd >= 0 && events != 0) {
        fds[1].fd = fd;
        fds[1].events = events;
        count = 2;
    }
    if (::poll(fds, count, qMax(timeoutMs, 0)) <= 0)
        return 0;
    if (fds[0].revents & POLLIN) {
        quint64 value = 0;
        const ssize_t got = ::read(m_wakeFd, &value, sizeof value);
        (void)got; // only the wake-up matters
    }
    return fds[1].revents;
}

int MqttConnection::Link::readAll(mosquitto* mosq)
{
    for (int i = 0; i < MaxPacketsPerRead; ++i) {
        errno = 0; // libmosquitto stops after one packet when errno still says EAGAIN
        const int rc = mosquitto_loop_read(mosq, 1);
        if (rc != MOSQ_ERR_SUCCESS)
            return rc;
        if (errno == EAGAIN || errno == EWOULDBLOCK)
            break;
    }
    return MOSQ_ERR_SUCCESS;
}

int MqttConnection::Link::writeOut(mosquitto* mosq)
{
    const int fd = mosquitto_socket(mosq);
    setCork(fd, true); // one segment for the packets of this round
    const int rc = mosquitto_loop_write(mosq, 1);
    setCork(fd, false);
    m_blocked = rc == MOSQ_ERR_SUCCESS && mosquitto_want_write(mosq);
    return rc;
}

int MqttConnection::Link::handOff(mosquitto* mosq, quint32 session)
{
    for (;;) {
        if (mosquitto_want_write(mosq)) {
            const int rc = writeOut(mosq);
            if (rc != MOSQ_ERR_SUCCESS || m_blocked)
                return rc;
        }
        m_batch.clear();
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_queue.take(m_batch, HandOffBytes);
            m_queuedBytes.store(m_queue.bytes(), std::memory_order_relaxed);
        }
        if (m_batch.empty())
            return MOSQ_ERR_SUCCESS;
        for (const PublishQueue::Entry& e : m_batch) {
            if (e.session != session)
                continue; // for a connection that is gone; the sender replays what matters
            int mid = 0;
            const int rc =
                mosquitto_publish(mosq, &mid, e.message.topic.constData(), e.message.payload.size(),
                                  e.message.payload.constData(), e.message.qos, e.message.retain);
            if (isConnectionError(rc))
                return rc;
            if (rc != MOSQ_ERR_SUCCESS) {
                qCWarning(lcBridge, "cannot publish to %s: %s", e.message.topic.constData(),
                          qPrintable(reason(rc)));
                continue;
            }
            if (e.ticket != 0)
                m_tickets[mid] = e.ticket;
        }
    }
}

void MqttConnection::Link::runSession(mosquitto* mosq, quint32 session)
{
    m_connackSeen = false;
    m_blocked = false;
    setsockopt(mosquitto_socket(mosq), SOL_SOCKET, SO_SNDBUF, &SocketSendBuffer, sizeof SocketSendBuffer);
    QElapsedTimer sinceConnect;
    sinceConnect.start();
    for (;;) {
        const int fd = mosquitto_socket(mosq);
        short events = POLLIN;
        if (mosquitto_want_write(mosq))
            events |= POLLOUT;
        const short revents = waitForActivity(fd, TickMs, events);
        const bool stopping = m_stop || (m_restart && m_restartSession == session);
        int rc = MOSQ_ERR_SUCCESS;
        // TLS may hold decrypted bytes the socket no longer shows, so it is read every round.
        if ((revents & (POLLIN | POLLERR | POLLHUP | POLLNVAL)) || !m_tcpOnly)
            rc = readAll(mosq);
        if (rc == MOSQ_ERR_SUCCESS) {
            if (m_up && !stopping)
                rc = handOff(mosq, session);
            else if (mosquitto_want_write(mosq))
                rc = writeOut(mosq); // the CONNECT, acknowledgements
        }
        if (rc == MOSQ_ERR_SUCCESS)
            rc = mosquitto_loop_misc(mosq);
        if (rc == MOSQ_ERR_SUCCESS && mosquitto_want_write(mosq) && !m_blocked)
            rc = writeOut(mosq); // a PINGREQ
        reportDelivered(false);
        if (stopping) {
            if (m_up && rc == MOSQ_ERR_SUCCESS)
                sayGoodbye(mosq, session, !m_restart);
            return;
        }
        if (rc != MOSQ_ERR_SUCCESS) {
            if (m_up)
                qCWarning(lcBridge, "lost the broker %s: %s", qPrintable(m_broker.text()),
                          qPrintable(reason(rc)));
            else if (!m_connackSeen)
                qCWarning(lcBridge, "cannot connect to the broker %s: %s", qPrintable(m_broker.text()),
                          qPrintable(reason(rc)));
            return;
        }
        if (!m_connackSeen && sinceConnect.elapsed() > ConnackTimeoutMs) {
            qCWarning(lcBridge, "no answer from the broker %s within %d s", qPrintable(m_broker.text()),
                      ConnackTimeoutMs / 1000);
            return;
        }
        if (m_connackSeen && !m_up)
            return; // refused; onConnect said why
    }
}

void MqttConnection::Link::sayGoodbye(mosquitto* mosq, quint32 session, bool sendQueued)
{
    MqttMessage last;
    int timeoutMs = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        last = m_last;
        timeoutMs = m_lastTimeoutMs;
    }
    if (!sendQueued)
        dropQueue();
    QElapsedTimer waited;
    waited.start();
    // What is queued first, then the goodbye behind it, all within the time given.
    while (waited.elapsed() < timeoutMs) {
        if (handOff(mosq, session) != MOSQ_ERR_SUCCESS)
            return;
        if (!mosquitto_want_write(mosq) && m_queuedBytes.load() == 0)
            break;
        waitForActivity(mosquitto_socket(mosq), TickMs, short(POLLIN | POLLOUT));
        if (readAll(mosq) != MOSQ_ERR_SUCCESS)
            return;
    }
    bool said = last.topic.isEmpty();
    if (!said && waited.elapsed() < timeoutMs) {
        m_lastAcked = false;
        if (mosquitto_publish(mosq, &m_lastMid, last.topic.constData(), last.payload.size(),
                              last.payload.constData(), 1, last.retain) == MOSQ_ERR_SUCCESS) {
            while (!m_lastAcked && waited.elapsed() < timeoutMs) {
                if (mosquitto_want_write(mosq) && writeOut(mosq) != MOSQ_ERR_SUCCESS)
                    return;
                waitForActivity(mosquitto_socket(mosq), TickMs,
                                short(POLLIN | (mosquitto_want_write(mosq) ? POLLOUT : 0)));
                if (readAll(mosq) != MOSQ_ERR_SUCCESS)
                    return;
            }
        }
        said = m_lastAcked;
    }
    if (!said) {
        // Without a clean disconnection the broker sends the Will, which says the same.
        qCWarning(lcBridge, "the broker did not take the last message in time: leaving without a goodbye");
        return;
    }
    mosquitto_disconnect(mosq);
    QElapsedTimer flushed;
    flushed.start();
    while (mosquitto_want_write(mosq) && flushed.elapsed() < DisconnectFlushMs) {
        if (writeOut(mosq) != MOSQ_ERR_SUCCESS)
            break;
        if (mosquitto_want_write(mosq))
            waitForActivity(mosquitto_socket(mosq), TickMs, POLLOUT);
    }
    // The broker closes once it has read the DISCONNECT. A new connection of
    // the same client before that would take the session over, and the broker
    // would send this one's Will after all.
    while (!mosquitto_want_write(mosq) && flushed.elapsed() < DisconnectFlushMs) {
        waitForActivity(mosquitto_socket(mosq), TickMs, POLLIN);
        if (readAll(mosq) != MOSQ_ERR_SUCCESS)
            break;
    }
    qCInfo(lcBridge, "disconnected from the broker");
}

void MqttConnection::Link::dropInbound(const char* why)
{
    ++m_inboundDropped;
    if (m_sinceDropReport.isValid() && m_sinceDropReport.elapsed() < DropReportPeriodMs)
        return;
    qCWarning(lcBridge, "ignored %s from the broker; %llu ignored since the last report", why,
              static_cast<unsigned long long>(m_inboundDropped));
    m_inboundDropped = 0;
    m_sinceDropReport.start();
}

void MqttConnection::Link::onConnect(mosquitto* mosq, void* self, int rc)
{
    auto* l = static_cast<Link*>(self);
    l->m_connackSeen = true;
    if (rc != 0) {
        qCWarning(lcBridge, "the broker %s refused the connection: %s", qPrintable(l->m_broker.text()),
                  mosquitto_connack_string(rc));
        return;
    }
    l->m_up = true;
    // libmosquitto formats a line for every packet once a log callback is set;
    // over plain TCP none of them says more than the results do. TLS keeps its
    // library's reasons.
    if (l->m_tcpOnly)
        mosquitto_log_callback_set(mosq, nullptr);
    const quint32 session = l->m_session;
    qCInfo(lcBridge, "connected to the broker %s", qPrintable(l->m_broker.text()));
    // Queued before anything the owner publishes on hearing of the connection.
    for (const QByteArray& filter : l->m_settings.subscriptions) {
        int mid = 0;
        const int src = mosquitto_subscribe(mosq, &mid, filter.constData(), 1);
        if (src == MOSQ_ERR_SUCCESS)
            l->m_subscribing[mid] = filter;
        else
            qCWarning(lcBridge, "cannot subscribe to %s: %s", filter.constData(), qPrintable(reason(src)));
    }
    l->post([session](MqttConnection* c) { emit c->connected(session); });
}

void MqttConnection::Link::onSubscribe(mosquitto*, void* self, int mid, int count, const int* granted)
{
    auto* l = static_cast<Link*>(self);
    const auto it = l->m_subscribing.find(mid);
    if (it == l->m_subscribing.end())
        return;
    const QByteArray filter = it->second;
    l->m_subscribing.erase(it);
    if (count < 1 || granted[0] > 2) // 0x80: refused, e.g. by the broker's access list
        qCWarning(lcBridge, "the broker refused the subscription to %s", filter.constData());
    else
        qCInfo(lcBridge, "subscribed to %s", filter.constData());
}

void MqttConnection::Link::onMessage(mosquitto*, void* self, const mosquitto_message* message)
{
    auto* l = static_cast<Link*>(self);
    if (message->payloadlen > MaxInboundPayload) {
        l->dropInbound("a message too long to be a command");
        return;
    }
    const bool newestOnly = l->m_newestOnly.count(message->topic) > 0;
    Inbound in{l->m_session, QByteArray(message->topic),
               QByteArray(static_cast<const char*>(message->payload), message->payloadlen), message->retain};
    std::lock_guard<std::mutex> lock(l->m_inMutex);
    if (newestOnly) {
        // Only the newest counts, and it is never dropped: it takes the place of an older one.
        for (auto it = l->m_inbound.begin(); it != l->m_inbound.end(); ++it) {
            if (it->topic == in.topic) {
                l->m_inbound.erase(it);
                break;
            }
        }
    } else if (l->m_commandsWaiting >= MaxInboundWaiting) {
        l->dropInbound("a message arriving faster than it is read");
        return;
    } else {
        ++l->m_commandsWaiting;
    }
    l->m_inbound.push_back(std::move(in));
    if (l->m_inboundPosted)
        return;
    l->m_inboundPosted = true;
    l->post([](MqttConnection* c) { c->deliverInbound(); });
}

void MqttConnection::Link::onPublish(mosquitto*, void* self, int mid)
{
    auto* l = static_cast<Link*>(self);
    if (mid == l->m_lastMid)
        l->m_lastAcked = true;
    const auto it = l->m_tickets.find(mid);
    if (it == l->m_tickets.end())
        return;
    l->m_acknowledged.append(it->second);
    l->m_tickets.erase(it);
}

void MqttConnection::Link::reportDelivered(bool now)
{
    if (m_acknowledged.isEmpty())
        return;
    // Now and then rather than per message: each report wakes the owner's thread,
    // and an acknowledgement only lets the outbox forget a state change.
    if (!now && m_sinceDelivered.isValid() && m_sinceDelivered.elapsed() < TickMs)
        return;
    m_sinceDelivered.start();
    const quint32 session = m_session;
    QVector<quint64> tickets;
    tickets.swap(m_acknowledged);
    post([session, tickets](MqttConnection* c) { emit c->delivered(session, tickets); });
}

void MqttConnection::Link::onLog(mosquitto*, void*, int level, const char* text)
{
    if (level & (MOSQ_LOG_ERR | MOSQ_LOG_WARNING))
        qCWarning(lcBridge, "mqtt: %s", text);
}

MqttConnection::MqttConnection(const Settings& settings, WillFactory will, QObject* parent)
    : QObject(parent), m_link(std::make_shared<Link>(settings, std::move(will), this))
{
    initLibrary();
    // What a round of the owner's event loop queued goes out as the loop is
    // about to wait for more: one wake-up of the network thread per round.
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance(thread())) {
        m_wakeBeforeBlocking = true;
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this] {
            if (m_wakeWanted)
                wakeLink();
        });
    }
}

MqttConnection::~MqttConnection()
{
    m_link->detach();
    if (!m_thread.joinable())
        return;
    m_link->requestStop();
    // A connect to a host that does not answer can block for minutes; the
    // process is ending then, so the thread is left to end on its own.
    if (!joinThread(DisconnectFlushMs + 2 * TickMs)) {
        qCWarning(lcBridge, "the network thread is still busy; leaving it behind");
        m_thread.detach();
    }
}

bool MqttConnection::joinThread(int timeoutMs)
{
    if (!m_thread.joinable())
        return true;
    if (!m_link->waitFinished(timeoutMs))
        return false;
    m_thread.join();
    return true;
}

void MqttConnection::open()
{
    if (m_thread.joinable())
        return;
    std::shared_ptr<Link> link = m_link;
    m_thread = std::thread([link] { link->run(); });
    pthread_setname_np(m_thread.native_handle(), "mqtt");
}

void MqttConnection::wakeLink()
{
    m_wakeWanted = false;
    m_link->wake();
}

void MqttConnection::publish(const MqttMessage& message, quint32 session, quint64 ticket)
{
    m_link->publish(message, session, ticket);
    if (!m_wakeWanted && !m_wakeBeforeBlocking)
        QMetaObject::invokeMethod(this, &MqttConnection::wakeLink, Qt::QueuedConnection);
    m_wakeWanted = true;
}

bool MqttConnection::isBacklogged() const
{
    return m_link->isBacklogged();
}

void MqttConnection::deliverInbound()
{
    for (const Link::Inbound& in : m_link->takeInbound())
        emit messageReceived(in.session, in.topic, in.payload, in.retained);
}

void MqttConnection::restart(const MqttMessage& last, int timeoutMs, quint32 session, bool moveOn)
{
    if (!m_thread.joinable())
        return;
    m_link->setLast(last, timeoutMs);
    m_link->requestRestart(session, moveOn);
}

int MqttConnection::brokerCount() const
{
    return m_link->brokerCount();
}

void MqttConnection::close(const MqttMessage& last, int timeoutMs)
{
    if (!m_thread.joinable())
        return;
    m_link->setLast(last, timeoutMs);
    m_link->requestStop();
    joinThread(timeoutMs + DisconnectFlushMs + 4 * TickMs);
}
