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
} // namespace

StatusListener::StatusListener(QObject* parent) : QObject(parent), m_socket(new QUdpSocket(this))
{
    connect(m_socket, &QUdpSocket::readyRead, this, &StatusListener::readPendingDatagrams);
    for (int i = 0; i < NodeCount; ++i) {
        // The viewer's watchdog time, counted from each node's own last datagram.
        QTimer* t = new QTimer(this);
        t->setSingleShot(true);
        t->setInterval(NodeStatusTracker::WatchdogMs);
        t->setTimerType(Qt::PreciseTimer);
        connect(t, &QTimer::timeout, this, [this, i] { watchdogExpired(i); });
        m_nodes[i].watchdog = t;
    }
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
    for (Node& node : m_nodes)
        node.watchdog->stop();
}

void StatusListener::readPendingDatagrams()
{
    while (m_socket->hasPendingDatagrams()) {
        const qint64 size = m_socket->pendingDatagramSize();
        m_buffer.resize(int(qMax<qint64>(size, 0)));
        const qint64 read = m_socket->readDatagram(m_buffer.data(), m_buffer.size());
        if (read < 0)
            continue;
        if (!StatusDatagram::decode(m_buffer.constData(), read, m_decoded)) {
            reportDropped(m_buffer.left(int(read)));
            continue;
        }
        const int i = int(m_decoded.node_id - StatusDatagram::MinNodeId);
        Node& node = m_nodes[i];
        node.message = m_decoded;
        node.active = true;
        node.watchdog->start();
        emit statusReceived(i, QDateTime::currentMSecsSinceEpoch());
    }
}

void StatusListener::watchdogExpired(int i)
{
    m_nodes[i].active = false;
    emit nodeSilent(i, QDateTime::currentMSecsSinceEpoch());
}

void StatusListener::reportDropped(const QByteArray& datagram)
{
    ++m_dropped;
    if (m_sinceReport.isValid() && m_sinceReport.elapsed() < DropReportPeriodMs)
        return;
    qCWarning(lcBridge,
              "dropped a status datagram of %d bytes (undecodable, or a node id outside 1..32); "
              "%llu dropped since the last report",
              datagram.size(), static_cast<unsigned long long>(m_dropped - m_droppedReported));
    m_droppedReported = m_dropped;
    m_sinceReport.start();
}
