/*
 * Keeps one MQTT broker connection alive on a dedicated thread through libmosquitto, reconnecting
 * with doubling backoff. open starts run, which for each numbered session builds a handle carrying
 * that session's will, connects asynchronously and loops in runSession until stop, error or 10 s
 * without CONNACK; publish from other threads uses the shared handle under m_mutex. Library
 * callbacks run on the loop thread and pass connected, delivered and disconnected to the object's
 * thread as queued calls tagged with the session. close stores a goodbye message and sets stop,
 * which runSession turns into a last QoS 1 publish and a flushed disconnect.
 */
#include "mqttconnection.h"

#include "bridgelog.h"

#include <QElapsedTimer>
#include <QThread>

#include <mosquitto.h>

#include <mutex>

namespace {

constexpr int LoopTimeoutMs = 100;
constexpr int ConnectTimeoutMs = 10000;
constexpr int DisconnectFlushMs = 1000;

void initLibrary()
{
    static std::once_flag once;
    // mosquitto_lib_init runs once per process, however many connections are built.
    std::call_once(once, [] { mosquitto_lib_init(); });
}

QString reason(int rc)
{
    // MOSQ_ERR_ERRNO means the cause is in errno, so its system text is reported.
    if (rc == MOSQ_ERR_ERRNO)
        return QString::fromLocal8Bit(strerror(errno));
    return QString::fromUtf8(mosquitto_strerror(rc));
}

} // namespace

MqttConnection::MqttConnection(const Settings& settings, WillFactory will, QObject* parent)
    : QObject(parent), m_settings(settings), m_will(std::move(will))
{
    initLibrary();
}

MqttConnection::~MqttConnection()
{
    // Without open there is no thread to stop.
    if (!m_thread)
        return;
    {
        QMutexLocker lock(&m_mutex);
        m_stop = true;
        m_wake.wakeAll();
    }
    // Unlike close, waits with no time limit.
    m_thread->wait();
    delete m_thread;
}

void MqttConnection::open()
{
    if (m_thread)
        return;
    m_thread = QThread::create([this] { run(); });
    m_thread->setObjectName(QStringLiteral("mqtt"));
    m_thread->start();
}

int MqttConnection::publish(const MqttMessage& message, quint32 session)
{
    QMutexLocker lock(&m_mutex);
    // A message for an older session, or sent while disconnected or stopping, is dropped and
    // answered with 0.
    if (!m_up || m_stop || session != m_session || !m_mosq)
        return 0;
    int mid = 0;
    const int rc = mosquitto_publish(m_mosq, &mid, message.topic.constData(), message.payload.size(),
                                     message.payload.constData(), message.qos, message.retain);
    if (rc != MOSQ_ERR_SUCCESS) {
        qCWarning(lcBridge, "cannot publish to %s: %s", message.topic.constData(), qPrintable(reason(rc)));
        return 0;
    }
    // Success must be nonzero: a mid of 0 is reported as 1, so 0 stays reserved for not sent.
    return mid > 0 ? mid : 1;
}

void MqttConnection::close(const MqttMessage& last, int timeoutMs)
{
    if (!m_thread)
        return;
    {
        QMutexLocker lock(&m_mutex);
        m_last = last;
        // sayGoodbye waits this long for the acknowledgement; the join below adds 1000 ms flush,
        // two 100 ms loop timeouts and 1000 ms spare, so 2000 gives 4200 ms.
        m_lastTimeoutMs = timeoutMs;
        m_stop = true;
        m_wake.wakeAll();
    }
    // The goodbye waits for its acknowledgement, the disconnect for its flush.
    m_thread->wait(unsigned(timeoutMs + DisconnectFlushMs + 2 * LoopTimeoutMs + 1000));
}

mosquitto* MqttConnection::createHandle(quint32 session)
{
    // Clean session, with this as user data so the static callbacks can reach the connection.
    mosquitto* mosq = mosquitto_new(m_settings.clientId.toUtf8().constData(), true, this);
    if (!mosq)
        return nullptr;
    mosquitto_threaded_set(mosq, true); // publish() runs on another thread than the loop
    mosquitto_int_option(mosq, MOSQ_OPT_PROTOCOL_VERSION, MQTT_PROTOCOL_V311);
    mosquitto_int_option(mosq, MOSQ_OPT_TCP_NODELAY,
                         1); // small messages go out at once, not after the next ACK
    mosquitto_connect_callback_set(mosq, &MqttConnection::onConnect);
    mosquitto_publish_callback_set(mosq, &MqttConnection::onPublish);
    mosquitto_log_callback_set(mosq, &MqttConnection::onLog);
    if (!m_settings.username.isEmpty()) {
        const QByteArray user = m_settings.username.toUtf8();
        // A null password sets only the user name.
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
            // On any TLS setup failure the handle is destroyed and null returned; run then skips
            // the session and retries after the backoff.
            mosquitto_destroy(mosq);
            return nullptr;
        }
    }
    // The factory is asked for every new session, so the will can depend on the session number.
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
        mosquitto* mosq = createHandle(session);
        if (mosq) {
            // Set before connecting so onConnect and onPublish tag their signals with this
            // session.
            m_session = session;
            {
                QMutexLocker lock(&m_mutex);
                // publish reads m_mosq under the same lock, so it is cleared under it again before
                // the handle is destroyed.
                m_mosq = mosq;
            }
            const int rc =
                mosquitto_connect_async(mosq, host.constData(), m_settings.port, m_settings.keepaliveS);
            if (rc == MOSQ_ERR_SUCCESS) {
                runSession(mosq);
            } else {
                qCWarning(lcBridge, "cannot connect to the broker %s:%u: %s", host.constData(),
                          unsigned(m_settings.port), qPrintable(reason(rc)));
            }
            // Reads and clears the up flag in one step; only a session that got a successful
            // CONNACK reports disconnected and resets the backoff.
            const bool wasUp = m_up.exchange(false);
            {
                QMutexLocker lock(&m_mutex);
                m_mosq = nullptr;
            }
            mosquitto_destroy(mosq);
            if (wasUp) {
                QMetaObject::invokeMethod(
                    this, [this, session] { emit disconnected(session); }, Qt::QueuedConnection);
                backoffMs = m_settings.minBackoffMs;
            }
        }
        // Stop is checked only after the handle is gone, so a stopped thread leaves no handle
        // behind.
        if (m_stop)
            return;
        qCInfo(lcBridge, "reconnecting to the broker in %d ms", backoffMs);
        waitBackoff(backoffMs);
        // With a 1000 ms minimum and 30000 ms maximum, for example, the waits run 1, 2, 4, 8, 16,
        // 30, 30 s.
        backoffMs = qMin(backoffMs * 2, m_settings.maxBackoffMs);
    }
}

void MqttConnection::runSession(mosquitto* mosq)
{
    m_connackSeen = false;
    QElapsedTimer sinceConnect;
    sinceConnect.start();
    for (;;) {
        // Each call waits at most 100 ms and handles one packet, so stop and the connect timeout
        // are rechecked about that often.
        const int rc = mosquitto_loop(mosq, LoopTimeoutMs, 1);
        const bool up = m_up;
        if (m_stop) {
            // A goodbye is only attempted over a link that is up and whose last loop succeeded.
            if (up && rc == MOSQ_ERR_SUCCESS)
                sayGoodbye(mosq);
            return;
        }
        if (rc != MOSQ_ERR_SUCCESS) {
            if (up)
                qCWarning(lcBridge, "lost the broker %s:%u: %s", qPrintable(m_settings.host),
                          unsigned(m_settings.port), qPrintable(reason(rc)));
            else if (!m_connackSeen)
                qCWarning(lcBridge, "cannot connect to the broker %s:%u: %s", qPrintable(m_settings.host),
                          unsigned(m_settings.port), qPrintable(reason(rc)));
            return;
        }
        // Gives up after 10 s without CONNACK; run then destroys the handle and backs off.
        if (!up && !m_connackSeen && sinceConnect.elapsed() > ConnectTimeoutMs) {
            qCWarning(lcBridge, "no answer from the broker %s:%u within %d s", qPrintable(m_settings.host),
                      unsigned(m_settings.port), ConnectTimeoutMs / 1000);
            return;
        }
    }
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
    // An empty topic means no goodbye message: only the disconnect is sent.
    if (!last.topic.isEmpty()) {
        int mid = 0;
        // onPublish runs only inside mosquitto_loop on this thread, so setting m_lastMid after the
        // publish call cannot miss the acknowledgement.
        m_lastAcked = false;
        if (mosquitto_publish(mosq, &mid, last.topic.constData(), last.payload.size(),
                              last.payload.constData(), 1, last.retain) == MOSQ_ERR_SUCCESS) {
            m_lastMid = mid;
            QElapsedTimer waited;
            waited.start();
            while (!m_lastAcked && waited.elapsed() < timeoutMs) {
                if (mosquitto_loop(mosq, LoopTimeoutMs, 1) != MOSQ_ERR_SUCCESS)
                    return;
            }
            if (!m_lastAcked)
                qCWarning(lcBridge, "the broker did not acknowledge the last message in time");
        }
    }
    mosquitto_disconnect(mosq);
    QElapsedTimer flushed;
    flushed.start();
    // Loops up to 1000 ms so the DISCONNECT is written before the handle is destroyed, ending
    // early on any non-success result.
    while (flushed.elapsed() < DisconnectFlushMs &&
           mosquitto_loop(mosq, LoopTimeoutMs, 1) == MOSQ_ERR_SUCCESS) {
    }
    qCInfo(lcBridge, "disconnected from the broker");
}

void MqttConnection::waitBackoff(int ms)
{
    QMutexLocker lock(&m_mutex);
    QElapsedTimer waited;
    waited.start();
    // Timed wait on m_wake for the remaining time; close and the destructor set m_stop and wake it
    // early, and the loop absorbs spurious wakeups.
    while (!m_stop && waited.elapsed() < ms)
        m_wake.wait(&m_mutex, ulong(ms - waited.elapsed()));
}

void MqttConnection::onConnect(mosquitto*, void* self, int rc)
{
    auto* c = static_cast<MqttConnection*>(self);
    // Set even for a refusing CONNACK, so runSession neither repeats the error nor applies the
    // connect timeout.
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
    // Queued so the signal is emitted on the object's thread, not the loop thread.
    QMetaObject::invokeMethod(
        c, [c, session] { emit c->connected(session); }, Qt::QueuedConnection);
}

void MqttConnection::onPublish(mosquitto*, void* self, int mid)
{
    auto* c = static_cast<MqttConnection*>(self);
    // Only the goodbye message's mid sets the flag sayGoodbye waits on; every acknowledgement is
    // still passed on as delivered.
    if (mid == c->m_lastMid)
        c->m_lastAcked = true;
    const quint32 session = c->m_session;
    QMetaObject::invokeMethod(
        c, [c, session, mid] { emit c->delivered(session, mid); }, Qt::QueuedConnection);
}

void MqttConnection::onLog(mosquitto*, void*, int level, const char* text)
{
    // Only library errors and warnings reach the bridge log; other levels are dropped.
    if (level & (MOSQ_LOG_ERR | MOSQ_LOG_WARNING))
        qCWarning(lcBridge, "mqtt: %s", text);
}
