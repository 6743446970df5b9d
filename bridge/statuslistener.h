#pragma once

#include "statusproto.h"

#include <QElapsedTimer>
#include <QObject>

#include <array>

class DatagramSocket;
class NodeWatchdog;
class QTimer;

// Receives the status datagrams on the UDP port, decodes them as the viewer
// does and keeps a watchdog per node: accepted messages and silent nodes come
// out as signals, dropped datagrams as a log line now and then.
class StatusListener : public QObject
{
    Q_OBJECT

public:
    explicit StatusListener(QObject* parent = nullptr);
    ~StatusListener() override;

    bool listen(quint16 port, QString& error);
    void close();

    static constexpr int NodeCount = 32;

    const NodeStatus& message(int i) const { return m_nodes[i].message; }
    bool isActive(int i) const { return m_nodes[i].active; }
    quint64 dropped() const { return m_dropped; }

signals:
    // Node index i (node id - 1) sent `message(i)`, received at receivedMs (ms since the epoch).
    void statusReceived(int i, qint64 receivedMs);
    // Node index i has sent nothing for the viewer's watchdog time.
    void nodeSilent(int i, qint64 nowMs);

private:
    // Reads what the socket holds; the number of datagrams.
    int readPendingDatagrams();
    void handleDatagram(const char* data, int size, qint64 receivedMs);
    void reportDropped(const QString& what);
    void nodesExpired(const QVector<int>& nodes);

    struct Node
    {
        NodeStatus message = NodeStatus_init_zero;
        bool active = false;
    };

    // Many datagrams per system call.
    DatagramSocket* m_socket = nullptr;
    // Paces reading while datagrams keep coming: one wake-up for many datagrams.
    QTimer* m_readDelay;
    // The viewer's watchdog, one timer for all nodes.
    NodeWatchdog* m_watchdog;
    std::array<Node, NodeCount> m_nodes;
    NodeStatus m_decoded = NodeStatus_init_zero;
    quint64 m_dropped = 0;
    quint64 m_droppedReported = 0;
    QElapsedTimer m_sinceReport;
};
