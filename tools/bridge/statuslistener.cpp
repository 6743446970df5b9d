/*
 * Receives status datagrams on a UDP port, keeps the latest decoded status of each node and
 * reports nodes that fall silent. Each datagram is decoded into m_decoded, stored under its node
 * index and stamped with the time on the monotonic m_clock. A single single-shot timer serves all
 * nodes: the first arrival starts it, and checkWatchdogs rearms it for the nearest deadline.
 * Datagrams that fail to decode are counted and logged at most once per report period.
 */
#include "statuslistener.h"

#include "bridgelog.h"

#include "nodestatustracker.h"
#include "statusdatagram.h"

#include <QDateTime>
#include <QTimer>
#include <QUdpSocket>

namespace {
// Garbage can arrive at line rate; one log line per period is enough.
constexpr qint64 DropReportPeriodMs = 10000;
// Any UDP datagram fits; a status datagram is far smaller.
constexpr int MaxDatagram = 65536;
} // namespace

StatusListener::StatusListener(QObject* parent)
    : QObject(parent), m_socket(new QUdpSocket(this)), m_watchdog(new QTimer(this))
{
    connect(m_socket, &QUdpSocket::readyRead, this, &StatusListener::readPendingDatagrams);
    // The buffer is sized once, so readDatagram never cuts a datagram short.
    m_buffer.resize(MaxDatagram);
    m_watchdog->setSingleShot(true);
    m_watchdog->setTimerType(Qt::PreciseTimer);
    connect(m_watchdog, &QTimer::timeout, this, &StatusListener::checkWatchdogs);
    // lastMs values and watchdog deadlines are measured on this clock, while the signals carry
    // wall-clock time.
    m_clock.start();
}

bool StatusListener::listen(quint16 port, QString& error)
{
    if (!m_socket->bind(QHostAddress::Any, port)) {
        error = QStringLiteral("cannot listen on UDP port %1: %2").arg(port).arg(m_socket->errorString());
        return false;
    }
    qCInfo(lcBridge, "listening for status datagrams on UDP port %u", unsigned(port));
    return true;
}

void StatusListener::close()
{
    m_socket->close();
    m_watchdog->stop();
}

void StatusListener::readPendingDatagrams()
{
    while (m_socket->hasPendingDatagrams()) {
        const qint64 read = m_socket->readDatagram(m_buffer.data(), m_buffer.size());
        if (read < 0)
            continue;
        if (!StatusDatagram::decode(m_buffer.constData(), read, m_decoded)) {
            reportDropped(m_buffer.left(int(read)));
            continue;
        }
        // Index 0 is the node whose id is StatusDatagram::MinNodeId.
        const int i = int(m_decoded.node_id - StatusDatagram::MinNodeId);
        Node& node = m_nodes[i];
        node.message = m_decoded;
        node.active = true;
        node.lastMs = m_clock.elapsed();
        // A running timer is left alone because it already targets an earlier deadline, and
        // checkWatchdogs picks up this node when it fires.
        if (!m_watchdog->isActive())
            m_watchdog->start(NodeStatusTracker::WatchdogMs);
        emit statusReceived(i, QDateTime::currentMSecsSinceEpoch());
    }
}

// The viewer's watchdog: a node is silent one second after its own last datagram.
void StatusListener::checkWatchdogs()
{
    const qint64 now = m_clock.elapsed();
    qint64 next = -1;
    for (int i = 0; i < NodeCount; ++i) {
        Node& node = m_nodes[i];
        if (!node.active)
            continue;
        // Example with WatchdogMs 1000: if the last datagrams arrived at 0 and 400 and the check
        // runs at 1000, the first node goes silent and the timer is rearmed for 400 ms.
        const qint64 left = node.lastMs + NodeStatusTracker::WatchdogMs - now;
        if (left <= 0) {
            node.active = false;
            emit nodeSilent(i, QDateTime::currentMSecsSinceEpoch());
        } else if (next < 0 || left < next) {
            next = left;
        }
    }
    // When no node is active, the timer stays stopped until the next datagram arrives.
    if (next >= 0)
        m_watchdog->start(int(next));
}

void StatusListener::reportDropped(const QByteArray& datagram)
{
    ++m_dropped;
    // The first drop is always logged because m_sinceReport is invalid until then; later drops are
    // logged only after ten seconds, together with the count since the previous report.
    if (m_sinceReport.isValid() && m_sinceReport.elapsed() < DropReportPeriodMs)
        return;
    qCWarning(lcBridge,
              "dropped a status datagram of %d bytes (undecodable, or a node id outside 1..32); "
              "%llu dropped since the last report",
              datagram.size(), static_cast<unsigned long long>(m_dropped - m_droppedReported));
    m_droppedReported = m_dropped;
    m_sinceReport.start();
}
