#include "statuslistener.h"

#include "bridgelog.h"
#include "datagramsocket.h"

#include "nodestatustracker.h"
#include "nodewatchdog.h"
#include "statusdatagram.h"

#include <QDateTime>
#include <QTimer>

#include <cerrno>
#include <cstring>

namespace {
// Garbage can arrive at line rate; one log line per period is enough.
constexpr qint64 DropReportPeriodMs = 10000;
static_assert(NodeStatus_size < DatagramSocket::MaxDatagram, "a status datagram must fit a slot");
// Under load the socket is read this often rather than on every datagram: far
// below the watchdog time and what a consumer of the broker notices, and the
// socket's buffer holds what 32 nodes send meanwhile many times over.
constexpr int ReadDelayMs = 20;
} // namespace

StatusListener::StatusListener(QObject* parent)
    : QObject(parent), m_readDelay(new QTimer(this)),
      m_watchdog(new NodeWatchdog(NodeCount, NodeStatusTracker::WatchdogMs, this))
{
    m_readDelay->setSingleShot(true);
    m_readDelay->setInterval(ReadDelayMs);
    m_readDelay->setTimerType(Qt::PreciseTimer);
    // While datagrams keep coming they are read by the timer alone; when a
    // round finds none, the socket wakes the loop again.
    connect(m_readDelay, &QTimer::timeout, this, [this] {
        if (readPendingDatagrams() > 0)
            m_readDelay->start();
        else if (m_socket)
            m_socket->setNotifying(true);
    });
    connect(m_watchdog, &NodeWatchdog::expired, this, &StatusListener::nodesExpired);
}

StatusListener::~StatusListener()
{
    close();
}

bool StatusListener::listen(quint16 port, QString& error)
{
    m_socket = new DatagramSocket(this);
    if (!m_socket->bind(port)) {
        error = QStringLiteral("cannot listen on UDP port %1: %2")
                    .arg(port)
                    .arg(QString::fromLocal8Bit(std::strerror(errno)));
        close();
        return false;
    }
    connect(m_socket, &DatagramSocket::readyRead, this, [this] {
        readPendingDatagrams();
        m_readDelay->start();
    });
    qCInfo(lcBridge, "listening for status datagrams on UDP port %u", unsigned(port));
    return true;
}

void StatusListener::close()
{
    delete m_socket;
    m_socket = nullptr;
    m_readDelay->stop();
    m_watchdog->forgetAll();
}

int StatusListener::readPendingDatagrams()
{
    if (!m_socket)
        return 0;
    const qint64 receivedMs = QDateTime::currentMSecsSinceEpoch();
    return m_socket->readAll(
        [this, receivedMs](const char* data, int size) { handleDatagram(data, size, receivedMs); },
        [this] { reportDropped(QStringLiteral("a datagram longer than any status datagram")); });
}

void StatusListener::handleDatagram(const char* data, int size, qint64 receivedMs)
{
    if (!StatusDatagram::decode(data, size, m_decoded)) {
        // Only the rare bad datagram pays for a second look, to say what was wrong.
        if (StatusProto::decode(data, std::size_t(size), m_decoded))
            reportDropped(
                QStringLiteral("a status datagram from node id %1, outside 1..32").arg(m_decoded.node_id));
        else
            reportDropped(QStringLiteral("an undecodable datagram of %1 bytes").arg(size));
        return;
    }
    const int i = int(m_decoded.node_id - StatusDatagram::MinNodeId);
    Node& node = m_nodes[i];
    node.message = m_decoded;
    node.active = true;
    m_watchdog->feed(i);
    emit statusReceived(i, receivedMs);
}

void StatusListener::nodesExpired(const QVector<int>& nodes)
{
    const qint64 nowMs = QDateTime::currentMSecsSinceEpoch();
    for (int i : nodes) {
        m_nodes[i].active = false;
        emit nodeSilent(i, nowMs);
    }
}

void StatusListener::reportDropped(const QString& what)
{
    ++m_dropped;
    if (m_sinceReport.isValid() && m_sinceReport.elapsed() < DropReportPeriodMs)
        return;
    qCWarning(lcBridge, "dropped %s; %llu dropped since the last report", qPrintable(what),
              static_cast<unsigned long long>(m_dropped - m_droppedReported));
    m_droppedReported = m_dropped;
    m_sinceReport.start();
}
