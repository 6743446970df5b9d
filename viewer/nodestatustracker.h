#pragma once

#include "statusdatagram.h"
#include "statusproto.h"
#include "t_dral_settings.h"

#include <QObject>
#include <QSharedPointer>

#include <array>

class NodeWatchdog;

// Follows the sending module nodes: accepts status datagrams, keeps each node's
// last message, derived settings image and watchdog, and tells when all node
// groups must be rebuilt and when one node's views are due for a refresh.
class NodeStatusTracker : public QObject
{
    Q_OBJECT

public:
    static constexpr int NodeCount = 32;
    static constexpr int WatchdogMs = 1000;
    // Views are refreshed on the first datagram after a rebuild, then on every seventh.
    static constexpr unsigned RefreshAfter = 5;

    explicit NodeStatusTracker(QObject* parent = nullptr);

    // Handles one datagram; false when it was dropped.
    bool handleDatagram(const char* data, qsizetype size);
    // The node index of the last accepted datagram.
    int lastNode() const { return m_lastNode; }

    // Node index i = node id - 1.
    bool isActive(int i) const { return m_nodes[i].active; }
    const NodeStatus& lastMessage(int i) const { return m_nodes[i].message; }
    QSharedPointer<t_dral_settings> image(int i) const { return m_nodes[i].image; }

    // Asks for all groups to be rebuilt and restarts every shown node's pacing;
    // the watchdogs go on counting from each node's last datagram.
    void rebuild();
    const NodeWatchdog* watchdog() const { return m_watchdog; }

signals:
    // The set of active nodes or a node's image changed: rebuild every group.
    void groupsChanged();
    // Node i's views are due to show its last message.
    void refreshDue(int i);
    // Node i sent its first datagram, or went silent; both come before the
    // groupsChanged() they cause.
    void nodeAppeared(int i);
    void nodeSilent(int i);

private:
    struct Node
    {
        NodeStatus message = NodeStatus_init_zero;
        bool active = false;
        unsigned counter = 0;
        StatusDatagram::Shape shape; // what the image was derived from
        QSharedPointer<t_dral_settings> image;
    };

    void datagramStep(int i);
    void nodesExpired(const QVector<int>& nodes);

    std::array<Node, NodeCount> m_nodes;
    NodeStatus m_decoded = NodeStatus_init_zero;
    NodeWatchdog* m_watchdog;
    int m_lastNode = 0;
};
