#include "mqttconnection.h"

#include "bridgelog.h"

#include <QElapsedTimer>
#include <QThread>

#include <mosquitto.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>

namespace {

constexpr int TickMs = 100; // keepalive checks and stop requests are looked at this often
constexpr int ConnackTimeoutMs = 10000;
constexpr int DisconnectFlushMs = 1000;
// Messages are written in batches at most this often: a wake-up per datagram
// would cost more than the writing itself, and 10 ms is far below what a
// consumer of the broker notices.
constexpr int BatchIntervalMs = 10;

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

} // namespace

MqttConnection::MqttConnection(const Settings& settings, WillFactory will, QObject* parent)
    : QObject(parent), m_settings(settings), m_will(std::move(will))
{
    initLibrary();
    m_wakeFd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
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
    bool wasEmpty = false;
    {
        QMutexLocker lock(&m_mutex);
        wasEmpty = m_queue.empty();
        m_queue.push_back({message, session, ticket});
    }
    if (wasEmpty) // one wake-up per batch, not per message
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
    mosquitto_connect_callback_set(mosq, &MqttConnection::onConnect);
    mosquitto_publish_callback_set(mosq, &MqttConnection::onPublish);
    mosquitto_log_callback_set(mosq, &MqttConnection::onLog);
    if (!m_settings.username.isEmpty()) {
        const QByteArray user = m_settings.username.toUtf8();
        mosquitto_username_pw_set(mosq, user.constData(),
                                  m_settings.password.isNull() ? nullptr : m_settings.password.constData());
    }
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
        m_session = session;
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
            m_tickets.clear();
            mosquitto_destroy(mosq);
            if (wasUp) {
                QMetaObject::invokeMethod(
                    this, [this, session] { emit disconnected(session); }, Qt::QueuedConnection);
                backoffMs = m_settings.minBackoffMs;
            }
        }
        if (m_stop)
            return;
        qCInfo(lcBridge, "reconnecting to the broker in %d ms", backoffMs);
        QElapsedTimer waited;
        waited.start();
        while (!m_stop && waited.elapsed() < backoffMs) {
            waitForActivity(nullptr, int(backoffMs - waited.elapsed()));
            QMutexLocker lock(&m_mutex);
            m_queue.clear(); // written for a connection that is gone
        }
        if (m_stop)
            return;
        backoffMs = qMin(backoffMs * 2, m_settings.maxBackoffMs);
    }
}

void MqttConnection::waitForActivity(mosquitto* mosq, int timeoutMs)
{
    pollfd fds[2] = {{m_wakeFd, POLLIN, 0}, {-1, 0, 0}};
    nfds_t count = 1;
    if (mosq) {
        fds[1].fd = mosquitto_socket(mosq);
        fds[1].events = short(POLLIN | (mosquitto_want_write(mosq) ? POLLOUT : 0));
        count = 2;
    }
    if (::poll(fds, count, qMax(timeoutMs, 0)) > 0 && (fds[0].revents & POLLIN)) {
        quint64 value = 0;
        const ssize_t got = ::read(m_wakeFd, &value, sizeof value);
        (void)got; // only the wake-up matters
    }
}

void MqttConnection::runSession(mosquitto* mosq, quint32 session)
{
    m_connackSeen = false;
    QElapsedTimer sinceConnect;
    sinceConnect.start();
    QElapsedTimer sinceBatch;
    sinceBatch.start();
    for (;;) {
        const qint64 early = BatchIntervalMs - sinceBatch.elapsed();
        if (early > 0 && m_up && !m_stop)
            QThread::msleep(ulong(early));
        waitForActivity(mosq, TickMs);
        sinceBatch.restart();
        // Reading and writing are cheap when there is nothing to do, and reading
        // every round also drains what TLS buffered beyond the socket's view.
        int rc = mosquitto_loop_read(mosq, 1);
        if (rc == MOSQ_ERR_SUCCESS && m_up && !m_stop && !writePending(mosq, session))
            rc = MOSQ_ERR_CONN_LOST;
        if (rc == MOSQ_ERR_SUCCESS && mosquitto_want_write(mosq))
            rc = mosquitto_loop_write(mosq, 1);
        if (rc == MOSQ_ERR_SUCCESS)
            rc = mosquitto_loop_misc(mosq);
        if (m_stop) {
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
    m_batch.clear();
    {
        QMutexLocker lock(&m_mutex);
        m_batch.swap(m_queue);
    }
    if (m_batch.empty())
        return true;
    // One TCP segment for the batch rather than one per message.
    const int fd = mosquitto_socket(mosq);
    int on = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_CORK, &on, sizeof on);
    const bool ok = writeBatch(mosq, session);
    int off = 0;
    setsockopt(fd, IPPROTO_TCP, TCP_CORK, &off, sizeof off);
    return ok;
}

bool MqttConnection::writeBatch(mosquitto* mosq, quint32 session)
{
    for (const Pending& p : m_batch) {
        if (p.session != session)
            continue; // for a connection that is gone; the sender replays what matters
        int mid = 0;
        const int rc = mosquitto_publish(mosq, &mid, p.message.topic.constData(), p.message.payload.size(),
                                         p.message.payload.constData(), p.message.qos, p.message.retain);
        if (rc == MOSQ_ERR_NO_CONN || rc == MOSQ_ERR_CONN_LOST || rc == MOSQ_ERR_ERRNO)
            return false;
        if (rc != MOSQ_ERR_SUCCESS) {
            qCWarning(lcBridge, "cannot publish to %s: %s", p.message.topic.constData(),
                      qPrintable(reason(rc)));
            continue;
        }
        if (p.ticket != 0)
            m_tickets[mid] = p.ticket;
    }
    return true;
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
    if (!last.topic.isEmpty()) {
        m_lastAcked = false;
        if (mosquitto_publish(mosq, &m_lastMid, last.topic.constData(), last.payload.size(),
                              last.payload.constData(), 1, last.retain) == MOSQ_ERR_SUCCESS) {
            QElapsedTimer waited;
            waited.start();
            while (!m_lastAcked && waited.elapsed() < timeoutMs) {
                waitForActivity(mosq, TickMs);
                if (mosquitto_loop_read(mosq, 1) != MOSQ_ERR_SUCCESS ||
                    (mosquitto_want_write(mosq) && mosquitto_loop_write(mosq, 1) != MOSQ_ERR_SUCCESS))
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
        waitForActivity(mosq, TickMs);
        if (mosquitto_loop_write(mosq, 1) != MOSQ_ERR_SUCCESS)
            break;
    }
    qCInfo(lcBridge, "disconnected from the broker");
}

void MqttConnection::onConnect(mosquitto*, void* self, int rc)
{
    auto* c = static_cast<MqttConnection*>(self);
    c->m_connackSeen = true;
    if (rc != 0) {
        qCWarning(lcBridge, "the broker %s:%u refused the connection: %s", qPrintable(c->m_settings.host),
                  unsigned(c->m_settings.port), mosquitto_connack_string(rc));
        return;
    }
    c->m_up = true;
    const quint32 session = c->m_session;
    qCInfo(lcBridge, "connected to the broker %s:%u", qPrintable(c->m_settings.host),
           unsigned(c->m_settings.port));
    QMetaObject::invokeMethod(
        c, [c, session] { emit c->connected(session); }, Qt::QueuedConnection);
}

void MqttConnection::onPublish(mosquitto*, void* self, int mid)
{
    auto* c = static_cast<MqttConnection*>(self);
    if (mid == c->m_lastMid)
        c->m_lastAcked = true;
    const auto it = c->m_tickets.find(mid);
    if (it == c->m_tickets.end())
        return;
    const quint64 ticket = it->second;
    c->m_tickets.erase(it);
    const quint32 session = c->m_session;
    QMetaObject::invokeMethod(
        c, [c, session, ticket] { emit c->delivered(session, ticket); }, Qt::QueuedConnection);
}

void MqttConnection::onLog(mosquitto*, void*, int level, const char* text)
{
    if (level & (MOSQ_LOG_ERR | MOSQ_LOG_WARNING))
        qCWarning(lcBridge, "mqtt: %s", text);
}
