#include "mqttconnection.h"

#include "bridgelog.h"

#include <QAbstractEventDispatcher>
#include <QThread>

#include <mosquitto.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>

namespace {

constexpr int TickMs = 100; // keepalive checks and stop requests are looked at this often
constexpr int ConnackTimeoutMs = 10000;
constexpr int DisconnectFlushMs = 1000;
// What the bridge takes from the broker is a few short commands; anything
// longer or faster is not for it.
constexpr int MaxInboundPayload = 16 * 1024;
constexpr int MaxInboundWaiting = 64;
constexpr qint64 DropReportPeriodMs = 10000;
// The owner's rounds count as going on for this long after the last one.
constexpr qint64 OwnerQuietMs = 50;
constexpr qint64 LongAgoMs = -(qint64(1) << 40);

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

bool isRaw(const MqttMessage& message, quint64 ticket)
{
    return message.qos == 0 && ticket == 0;
}

} // namespace

MqttConnection::MqttConnection(const Settings& settings, WillFactory will, QObject* parent)
    : QObject(parent), m_settings(settings), m_will(std::move(will))
{
    initLibrary();
    m_wakeFd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    m_clock.start();
    // What a round of the owner's event loop queued goes out as the loop is
    // about to wait for more: one write for a whole read of datagrams.
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance(thread())) {
        m_flushBeforeBlocking = true;
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this] {
            if (m_flushWanted)
                flush();
        });
    }
}

MqttConnection::~MqttConnection()
{
    if (m_thread) {
        m_stop = true;
        wake();
        // A connect to a host that does not answer can block for minutes; the
        // process is ending then, so the thread is left to the exit.
        if (!m_thread->wait(DisconnectFlushMs + 2 * TickMs)) {
            qCWarning(lcBridge, "the network thread is still busy; leaving it behind");
            return;
        }
        delete m_thread;
    }
    if (m_wakeFd >= 0)
        ::close(m_wakeFd);
}

void MqttConnection::open()
{
    if (m_thread)
        return;
    m_thread = QThread::create([this] { run(); });
    m_thread->setObjectName(QStringLiteral("mqtt"));
    m_thread->start();
}

void MqttConnection::wake()
{
    const quint64 one = 1;
    const ssize_t written = ::write(m_wakeFd, &one, sizeof one);
    (void)written; // a full counter still wakes the thread
}

void MqttConnection::publish(const MqttMessage& message, quint32 session, quint64 ticket)
{
    {
        QMutexLocker lock(&m_mutex);
        m_queue.push_back({message, session, ticket});
    }
    if (!m_flushWanted && !m_flushBeforeBlocking)
        QMetaObject::invokeMethod(this, &MqttConnection::flush, Qt::QueuedConnection);
    m_flushWanted = true;
}

void MqttConnection::flush()
{
    m_flushWanted = false;
    // Busy with libmosquitto, the network thread sends it all itself: waiting
    // for it could hold this thread up for a whole goodbye.
    if (!m_socketMutex.tryLock()) {
        wake();
        return;
    }
    bool wakeNetwork = !m_ownerDrives;
    if (m_ownerDrives) {
        m_ownerRoundMs = m_clock.elapsed();
        // Reading here too takes in the acknowledgements and commands of the
        // last round, so the network thread need not wake for them.
        errno = 0; // libmosquitto stops after one packet when errno still says EAGAIN
        int rc = mosquitto_loop_read(m_mosq, 1);
        if (rc == MOSQ_ERR_SUCCESS && !writePending(m_mosq, m_session))
            rc = MOSQ_ERR_CONN_LOST;
        reportDelivered(false);
        if (rc != MOSQ_ERR_SUCCESS || m_blocked) {
            m_ownerFailure = rc;
            m_ownerDrives = false; // the network thread finds out and takes over
            wakeNetwork = true;
        }
    }
    m_socketMutex.unlock();
    if (wakeNetwork)
        wake();
}

void MqttConnection::restart(const MqttMessage& last, int timeoutMs, quint32 session)
{
    if (!m_thread)
        return;
    {
        QMutexLocker lock(&m_mutex);
        m_last = last;
        m_lastTimeoutMs = timeoutMs;
    }
    m_restartSession = session;
    m_restart = true;
    wake();
}

void MqttConnection::close(const MqttMessage& last, int timeoutMs)
{
    if (!m_thread)
        return;
    {
        QMutexLocker lock(&m_mutex);
        m_last = last;
        m_lastTimeoutMs = timeoutMs;
    }
    m_stop = true;
    wake();
    m_thread->wait(unsigned(timeoutMs + DisconnectFlushMs + 4 * TickMs));
}

mosquitto* MqttConnection::createHandle(quint32 session)
{
    mosquitto* mosq = mosquitto_new(m_settings.clientId.toUtf8().constData(), true, this);
    if (!mosq)
        return nullptr;
    mosquitto_int_option(mosq, MOSQ_OPT_PROTOCOL_VERSION, MQTT_PROTOCOL_V311);
    mosquitto_int_option(mosq, MOSQ_OPT_TCP_NODELAY,
                         1); // small messages go out at once, not after the next ACK
    // libmosquitto only queues; this thread decides when it writes.
    mosquitto_threaded_set(mosq, true);
    mosquitto_connect_callback_set(mosq, &MqttConnection::onConnect);
    mosquitto_publish_callback_set(mosq, &MqttConnection::onPublish);
    mosquitto_subscribe_callback_set(mosq, &MqttConnection::onSubscribe);
    mosquitto_message_callback_set(mosq, &MqttConnection::onMessage);
    mosquitto_log_callback_set(mosq, &MqttConnection::onLog);
    if (!m_settings.username.isEmpty()) {
        const QByteArray user = m_settings.username.toUtf8();
        mosquitto_username_pw_set(mosq, user.constData(),
                                  m_settings.password.isNull() ? nullptr : m_settings.password.constData());
    }
    m_rawPublish = m_settings.caFile.isEmpty();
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

void MqttConnection::run()
{
    const QByteArray host = m_settings.host.toUtf8();
    int backoffMs = m_settings.minBackoffMs;
    for (quint32 session = 0;; ++session) {
        {
            QMutexLocker socketLock(&m_socketMutex);
            m_session = session;
        }
        if (mosquitto* mosq = createHandle(session)) {
            // Blocking, on this thread: DNS, TCP and TLS handshake.
            const int rc = mosquitto_connect(mosq, host.constData(), m_settings.port, m_settings.keepaliveS);
            if (rc == MOSQ_ERR_SUCCESS) {
                runSession(mosq, session);
            } else {
                qCWarning(lcBridge, "cannot connect to the broker %s:%u: %s", host.constData(),
                          unsigned(m_settings.port), qPrintable(reason(rc)));
            }
            const bool wasUp = m_up;
            m_up = false;
            {
                QMutexLocker socketLock(&m_socketMutex);
                m_ownerDrives = false;
                reportDelivered(true); // before the disconnection, so those are not sent again
                m_tickets.clear();
                m_subscribing.clear();
                m_mosq = nullptr;
                m_out.clear();
                m_batch.clear();
                m_batchNext = 0;
                mosquitto_destroy(mosq);
            }
            if (wasUp) {
                QMetaObject::invokeMethod(
                    this, [this, session] { emit disconnected(session); }, Qt::QueuedConnection);
                backoffMs = m_settings.minBackoffMs;
            }
        }
        if (m_stop)
            return;
        if (m_restart.exchange(false) && m_restartSession == session) {
            qCInfo(lcBridge, "reconnecting to the broker");
            QMutexLocker lock(&m_mutex);
            m_queue.clear(); // written for the connection that was left
            continue;
        }
        qCInfo(lcBridge, "reconnecting to the broker in %d ms", backoffMs);
        QElapsedTimer waited;
        waited.start();
        while (!m_stop && waited.elapsed() < backoffMs) {
            waitForActivity(-1, int(backoffMs - waited.elapsed()), 0);
            QMutexLocker lock(&m_mutex);
            m_queue.clear(); // written for a connection that is gone
        }
        if (m_stop)
            return;
        backoffMs = qMin(backoffMs * 2, m_settings.maxBackoffMs);
    }
}

short MqttConnection::waitForActivity(int fd, int timeoutMs, short events)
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

void MqttConnection::runSession(mosquitto* mosq, quint32 session)
{
    m_connackSeen = false;
    {
        QMutexLocker socketLock(&m_socketMutex);
        m_mosq = mosq;
        m_blocked = false;
        m_ownerFailure = MOSQ_ERR_SUCCESS;
        m_ownerRoundMs = LongAgoMs;
    }
    QElapsedTimer sinceConnect;
    sinceConnect.start();
    for (;;) {
        short events = POLLIN;
        int fd = -1;
        {
            QMutexLocker socketLock(&m_socketMutex);
            fd = mosquitto_socket(mosq); // the owner may close it meanwhile: poll then says so
            // While the owner's rounds read the socket, a wake-up for what
            // arrives in between would cost more than it brings.
            if (m_ownerDrives && m_clock.elapsed() - m_ownerRoundMs < OwnerQuietMs)
                events = 0;
            if (m_blocked || (!m_up && mosquitto_want_write(mosq)))
                events |= POLLOUT;
        }
        const short revents = waitForActivity(fd, TickMs, events);
        const bool stopping = m_stop || (m_restart && m_restartSession == session);
        QMutexLocker socketLock(&m_socketMutex);
        int rc = m_ownerFailure;
        m_ownerFailure = MOSQ_ERR_SUCCESS;
        // TLS may hold decrypted bytes the socket no longer shows, so it is read every round.
        if (rc == MOSQ_ERR_SUCCESS &&
            ((revents & (POLLIN | POLLERR | POLLHUP | POLLNVAL)) || events == 0 || !m_rawPublish)) {
            errno = 0; // libmosquitto stops after one packet when errno still says EAGAIN
            rc = mosquitto_loop_read(mosq, 1);
        }
        if (rc == MOSQ_ERR_SUCCESS && m_up && !stopping) {
            if (!writePending(mosq, session))
                rc = MOSQ_ERR_CONN_LOST;
        } else if (rc == MOSQ_ERR_SUCCESS && !m_up && mosquitto_want_write(mosq)) {
            rc = mosquitto_loop_write(mosq, 1); // the CONNECT
        }
        if (rc == MOSQ_ERR_SUCCESS)
            rc = mosquitto_loop_misc(mosq);
        reportDelivered(false);
        // Everything before is out: the owner's next round may send itself.
        m_ownerDrives = rc == MOSQ_ERR_SUCCESS && m_up && !stopping && !m_blocked;
        if (stopping) {
            if (m_up && rc == MOSQ_ERR_SUCCESS)
                sayGoodbye(mosq);
            return;
        }
        if (rc != MOSQ_ERR_SUCCESS) {
            if (m_up)
                qCWarning(lcBridge, "lost the broker %s:%u: %s", qPrintable(m_settings.host),
                          unsigned(m_settings.port), qPrintable(reason(rc)));
            else if (!m_connackSeen)
                qCWarning(lcBridge, "cannot connect to the broker %s:%u: %s", qPrintable(m_settings.host),
                          unsigned(m_settings.port), qPrintable(reason(rc)));
            return;
        }
        if (!m_connackSeen && sinceConnect.elapsed() > ConnackTimeoutMs) {
            qCWarning(lcBridge, "no answer from the broker %s:%u within %d s", qPrintable(m_settings.host),
                      unsigned(m_settings.port), ConnackTimeoutMs / 1000);
            return;
        }
        if (m_connackSeen && !m_up)
            return; // refused; onConnect said why
    }
}

bool MqttConnection::writePending(mosquitto* mosq, quint32 session)
{
    const int fd = mosquitto_socket(mosq);
    bool corked = false;
    bool ok = true;
    m_blocked = false;
    // A packet libmosquitto started and raw bytes must never interleave: each
    // kind is written only once the other has nothing half-sent.
    for (;;) {
        if (mosquitto_want_write(mosq)) {
            if (!corked) {
                setCork(fd, true); // one segment for what goes out in several writes
                corked = true;
            }
            if (mosquitto_loop_write(mosq, 1) != MOSQ_ERR_SUCCESS) {
                ok = false;
                break;
            }
            if (mosquitto_want_write(mosq)) {
                m_blocked = true;
                break;
            }
        }
        const PacketBuffer::Write written = m_out.writeTo(fd);
        if (written == PacketBuffer::Write::Failed) {
            ok = false;
            break;
        }
        if (written == PacketBuffer::Write::Blocked) {
            m_blocked = true;
            break;
        }
        if (m_batchNext == m_batch.size()) {
            m_batch.clear();
            m_batchNext = 0;
            QMutexLocker lock(&m_mutex);
            m_batch.swap(m_queue);
        }
        if (m_batch.empty())
            break;
        // Raw packets up to the next message libmosquitto has to send.
        while (m_batchNext < m_batch.size()) {
            const Pending& p = m_batch[m_batchNext];
            if (p.session != session) {
                ++m_batchNext; // for a connection that is gone; the sender replays what matters
                continue;
            }
            if (m_rawPublish && isRaw(p.message, p.ticket)) {
                m_out.append(p.message);
                ++m_batchNext;
                continue;
            }
            if (!m_out.isEmpty())
                break; // written first, to keep the order
            ++m_batchNext;
            int mid = 0;
            const int rc =
                mosquitto_publish(mosq, &mid, p.message.topic.constData(), p.message.payload.size(),
                                  p.message.payload.constData(), p.message.qos, p.message.retain);
            if (rc == MOSQ_ERR_NO_CONN || rc == MOSQ_ERR_CONN_LOST || rc == MOSQ_ERR_ERRNO) {
                ok = false;
                break;
            }
            if (rc != MOSQ_ERR_SUCCESS) {
                qCWarning(lcBridge, "cannot publish to %s: %s", p.message.topic.constData(),
                          qPrintable(reason(rc)));
                continue;
            }
            if (p.ticket != 0)
                m_tickets[mid] = p.ticket;
        }
        if (!ok)
            break;
    }
    if (corked)
        setCork(fd, false);
    return ok;
}

void MqttConnection::sayGoodbye(mosquitto* mosq)
{
    MqttMessage last;
    int timeoutMs = 0;
    {
        QMutexLocker lock(&m_mutex);
        last = m_last;
        timeoutMs = m_lastTimeoutMs;
    }
    QElapsedTimer waited;
    waited.start();
    // A raw packet cut short would swallow the goodbye; without it the Will says the same.
    const int fd = mosquitto_socket(mosq);
    while (!m_out.isEmpty() && waited.elapsed() < timeoutMs) {
        if (m_out.writeTo(fd) == PacketBuffer::Write::Failed)
            return;
        if (!m_out.isEmpty())
            waitForActivity(mosquitto_socket(mosq), TickMs, POLLOUT);
    }
    if (!m_out.isEmpty()) {
        qCWarning(lcBridge, "the broker takes nothing: leaving without a goodbye");
        return;
    }
    if (!last.topic.isEmpty()) {
        m_lastAcked = false;
        if (mosquitto_publish(mosq, &m_lastMid, last.topic.constData(), last.payload.size(),
                              last.payload.constData(), 1, last.retain) == MOSQ_ERR_SUCCESS) {
            while (!m_lastAcked && waited.elapsed() < timeoutMs) {
                if (mosquitto_want_write(mosq) && mosquitto_loop_write(mosq, 1) != MOSQ_ERR_SUCCESS)
                    return;
                waitForActivity(mosquitto_socket(mosq), TickMs,
                                short(POLLIN | (mosquitto_want_write(mosq) ? POLLOUT : 0)));
                if (mosquitto_loop_read(mosq, 1) != MOSQ_ERR_SUCCESS)
                    return;
            }
            if (!m_lastAcked)
                qCWarning(lcBridge, "the broker did not acknowledge the last message in time");
        }
    }
    mosquitto_disconnect(mosq);
    QElapsedTimer flushed;
    flushed.start();
    while (mosquitto_want_write(mosq) && flushed.elapsed() < DisconnectFlushMs) {
        if (mosquitto_loop_write(mosq, 1) != MOSQ_ERR_SUCCESS)
            break;
        if (mosquitto_want_write(mosq))
            waitForActivity(mosquitto_socket(mosq), TickMs, POLLOUT);
    }
    qCInfo(lcBridge, "disconnected from the broker");
}

void MqttConnection::dropInbound(const char* why)
{
    ++m_inboundDropped;
    if (m_sinceDropReport.isValid() && m_sinceDropReport.elapsed() < DropReportPeriodMs)
        return;
    qCWarning(lcBridge, "ignored %s from the broker; %llu ignored since the last report", why,
              static_cast<unsigned long long>(m_inboundDropped));
    m_inboundDropped = 0;
    m_sinceDropReport.start();
}

void MqttConnection::onConnect(mosquitto* mosq, void* self, int rc)
{
    auto* c = static_cast<MqttConnection*>(self);
    c->m_connackSeen = true;
    if (rc != 0) {
        qCWarning(lcBridge, "the broker %s:%u refused the connection: %s", qPrintable(c->m_settings.host),
                  unsigned(c->m_settings.port), mosquitto_connack_string(rc));
        return;
    }
    c->m_up = true;
    // libmosquitto formats a line for every packet once a log callback is set;
    // over plain TCP none of them says more than the results do. TLS keeps its
    // library's reasons.
    if (c->m_rawPublish)
        mosquitto_log_callback_set(mosq, nullptr);
    const quint32 session = c->m_session;
    qCInfo(lcBridge, "connected to the broker %s:%u", qPrintable(c->m_settings.host),
           unsigned(c->m_settings.port));
    // Queued before anything the owner publishes on hearing of the connection.
    for (const QByteArray& filter : c->m_settings.subscriptions) {
        int mid = 0;
        const int src = mosquitto_subscribe(mosq, &mid, filter.constData(), 1);
        if (src == MOSQ_ERR_SUCCESS)
            c->m_subscribing[mid] = filter;
        else
            qCWarning(lcBridge, "cannot subscribe to %s: %s", filter.constData(), qPrintable(reason(src)));
    }
    QMetaObject::invokeMethod(
        c, [c, session] { emit c->connected(session); }, Qt::QueuedConnection);
}

void MqttConnection::onSubscribe(mosquitto*, void* self, int mid, int count, const int* granted)
{
    auto* c = static_cast<MqttConnection*>(self);
    const auto it = c->m_subscribing.find(mid);
    if (it == c->m_subscribing.end())
        return;
    const QByteArray filter = it->second;
    c->m_subscribing.erase(it);
    if (count < 1 || granted[0] > 2) // 0x80: refused, e.g. by the broker's access list
        qCWarning(lcBridge, "the broker refused the subscription to %s", filter.constData());
    else
        qCInfo(lcBridge, "subscribed to %s", filter.constData());
}

void MqttConnection::onMessage(mosquitto*, void* self, const mosquitto_message* message)
{
    auto* c = static_cast<MqttConnection*>(self);
    if (message->payloadlen > MaxInboundPayload) {
        c->dropInbound("a message too long to be a command");
        return;
    }
    if (c->m_inboundWaiting.load() >= MaxInboundWaiting) {
        c->dropInbound("a message arriving faster than it is read");
        return;
    }
    ++c->m_inboundWaiting;
    const quint32 session = c->m_session;
    const QByteArray topic(message->topic);
    const QByteArray payload(static_cast<const char*>(message->payload), message->payloadlen);
    const bool retained = message->retain;
    QMetaObject::invokeMethod(
        c,
        [c, session, topic, payload, retained] {
            --c->m_inboundWaiting;
            emit c->messageReceived(session, topic, payload, retained);
        },
        Qt::QueuedConnection);
}

void MqttConnection::onPublish(mosquitto*, void* self, int mid)
{
    auto* c = static_cast<MqttConnection*>(self);
    if (mid == c->m_lastMid)
        c->m_lastAcked = true;
    const auto it = c->m_tickets.find(mid);
    if (it == c->m_tickets.end())
        return;
    c->m_acknowledged.append(it->second);
    c->m_tickets.erase(it);
}

void MqttConnection::reportDelivered(bool now)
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
    QMetaObject::invokeMethod(
        this, [this, session, tickets] { emit delivered(session, tickets); }, Qt::QueuedConnection);
}

void MqttConnection::onLog(mosquitto*, void*, int level, const char* text)
{
    if (level & (MOSQ_LOG_ERR | MOSQ_LOG_WARNING))
        qCWarning(lcBridge, "mqtt: %s", text);
}
