/*
 * Decides when the Sparkplug births go out and answers Rebirth requests. With a primary host
 * configured, births wait for its STATE to report online; m_born records that births went out on
 * the current connection, and m_connected drops messages after disconnected(). Rebirths are spaced
 * by m_rebirthIntervalMs through a single-shot timer, and m_requests counts how many requests one
 * answer covers. Ignored input is counted, and a warning is logged at most once per report period.
 */
#include "sparkplugcontrol.h"

#include "bridgelog.h"
#include "sparkplugcommand.h"

#include <QTimer>

namespace {
// A flood of bad messages must not become a flood of log lines.
constexpr qint64 IgnoredReportPeriodMs = 10000;
} // namespace

SparkplugControl::SparkplugControl(const BridgeConfig& config, int rebirthIntervalMs, QObject* parent)
    : QObject(parent),
      m_commandTopic("spBv1.0/" + config.groupId.toUtf8() + "/NCMD/" + config.edgeNodeId.toUtf8()),
      m_stateTopic(config.primaryHost.isEmpty() ? QByteArray()
                                                : "spBv1.0/STATE/" + config.primaryHost.toUtf8()),
      m_host(config.primaryHost), m_rebirthIntervalMs(rebirthIntervalMs), m_rebirthTimer(new QTimer(this))
{
    m_rebirthTimer->setSingleShot(true);
    connect(m_rebirthTimer, &QTimer::timeout, this, &SparkplugControl::answerRebirth);
}

QVector<QByteArray> SparkplugControl::subscriptions() const
{
    QVector<QByteArray> topics{m_commandTopic};
    if (!m_stateTopic.isEmpty())
        topics.append(m_stateTopic);
    return topics;
}

QVector<QByteArray> SparkplugControl::newestOnlyTopics() const
{
    if (m_stateTopic.isEmpty())
        return {};
    return {m_stateTopic};
}

bool SparkplugControl::holdsRebirth() const
{
    return m_rebirthTimer->isActive();
}

void SparkplugControl::connected()
{
    m_connected = true;
    m_born = false;
    if (m_stateTopic.isEmpty()) {
        m_born = true;
        emit birthsDue();
        return;
    }
    qCInfo(lcBridge, "waiting for the primary host %s to be online before the births", qPrintable(m_host));
}

void SparkplugControl::disconnected()
{
    m_connected = false;
    m_born = false;
    m_rebirthTimer->stop();
    m_requests = 0;
}

void SparkplugControl::received(const QByteArray& topic, const QByteArray& payload, bool retained)
{
    if (!m_connected)
        return;
    if (topic == m_commandTopic)
        command(payload, retained);
    else if (!m_stateTopic.isEmpty() && topic == m_stateTopic)
        hostState(payload);
    else
        ignore(
            QStringLiteral("a message on %1, which the bridge does not take").arg(QString::fromUtf8(topic)));
}

void SparkplugControl::command(const QByteArray& payload, bool retained)
{
    if (retained) {
        // Kept by the broker from before this connection: not a request made now.
        ignore(QStringLiteral("a retained command"));
        return;
    }
    const SparkplugCommand::Reading reading = SparkplugCommand::read(payload);
    for (const QString& what : reading.ignored)
        ignore(what);
    if (!reading.rebirth)
        return;
    if (!m_born) {
        ignore(QStringLiteral("a Rebirth request while the primary host is not online"));
        return;
    }
    requestRebirth();
}

void SparkplugControl::hostState(const QByteArray& payload)
{
    HostState state;
    QString why;
    if (!HostState::parse(payload, state, why)) {
        ignore(QStringLiteral("a STATE of the primary host with %1").arg(why));
        return;
    }
    // A STATE older than the newest known one is ignored; one with the same timestamp is taken
    // again, and a newer one counts as a new session of the host.
    if (m_knowHost && state.timestamp < m_hostState.timestamp) {
        ignore(QStringLiteral("an outdated STATE of the primary host (timestamp %1, newest %2)")
                   .arg(state.timestamp)
                   .arg(m_hostState.timestamp));
        return;
    }
    const bool newSession = m_knowHost && state.timestamp > m_hostState.timestamp;
    const bool wasOffline = m_knowHost && !m_hostState.online;
    m_knowHost = true;
    m_hostState = state;
    if (!state.online) {
        // Before the births, an offline host only holds them back: the log line appears when the
        // host was online or unknown before, and the signal is emitted on every such STATE.
        if (!m_born) {
            if (!wasOffline)
                qCInfo(lcBridge, "the primary host %s is offline", qPrintable(m_host));
            emit hostOfflineHere();
            return;
        }
        qCInfo(lcBridge, "the primary host %s went offline: leaving the broker until it is back",
               qPrintable(m_host));
        // After the births, going offline ends them and cancels a held rebirth, so the next online
        // STATE publishes fresh births.
        m_born = false;
        m_rebirthTimer->stop();
        emit hostOffline();
        return;
    }
    if (!m_born) {
        qCInfo(lcBridge, "the primary host %s is online: publishing the births", qPrintable(m_host));
        m_born = true;
        emit birthsDue();
    } else if (newSession) {
        // Back without its death reaching the bridge: it has not seen these births.
        qCInfo(lcBridge, "the primary host %s is online again", qPrintable(m_host));
        requestRebirth();
    }
}

void SparkplugControl::requestRebirth()
{
    ++m_requests;
    // Requests that arrive while one is held are only counted, so the log line of answerRebirth()
    // reports how many the births answer.
    if (m_rebirthTimer->isActive())
        return; // answered with the births already due
    // With an interval of 5000 and the last rebirth 2000 ms ago, the timer waits 3000 ms; before
    // the first rebirth the answer is immediate.
    const qint64 waitMs =
        m_sinceRebirth.isValid() ? m_rebirthIntervalMs - m_sinceRebirth.elapsed() : qint64(0);
    if (waitMs <= 0) {
        answerRebirth();
        return;
    }
    qCInfo(lcBridge, "Rebirth requested again within %d ms: holding the data until the births in %lld ms",
           m_rebirthIntervalMs, static_cast<long long>(waitMs));
    m_rebirthTimer->start(int(waitMs));
    emit rebirthHeld();
}

void SparkplugControl::answerRebirth()
{
    // Nothing is sent while the births are not out.
    if (!m_born)
        return;
    qCInfo(lcBridge, "answering %d Rebirth request(s) with new births", m_requests);
    m_requests = 0;
    m_sinceRebirth.start();
    emit rebirthDue();
}

void SparkplugControl::ignore(const QString& what)
{
    ++m_ignored;
    // Every ignored item is counted, but a warning is logged at most once per 10 s. The first one
    // logs at once with a count of 1; later ones within the period only raise the count that the
    // next warning reports.
    if (m_sinceIgnoredReport.isValid() && m_sinceIgnoredReport.elapsed() < IgnoredReportPeriodMs)
        return;
    qCWarning(lcBridge, "ignored %s; %llu ignored since the last report", qPrintable(what),
              static_cast<unsigned long long>(m_ignored));
    m_ignored = 0;
    m_sinceIgnoredReport.start();
}
