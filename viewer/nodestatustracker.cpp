/*
 * Decodes each datagram into a scratch message, stores it as node node_id - 1's last message and
 * feeds that node's watchdog. A node's first datagram or a change of its message's shape derives
 * the image again and asks for a rebuild; any other datagram only advances the node's refresh
 * pacing. Expired nodes become inactive and also cause one rebuild.
 */
#include "nodestatustracker.h"

#include "nodewatchdog.h"

NodeStatusTracker::NodeStatusTracker(QObject* parent)
    : QObject(parent), m_watchdog(new NodeWatchdog(NodeCount, WatchdogMs, this))
{
    for (Node& node : m_nodes)
        node.image = QSharedPointer<t_dral_settings>::create();
    connect(m_watchdog, &NodeWatchdog::expired, this, &NodeStatusTracker::nodesExpired);
}

bool NodeStatusTracker::handleDatagram(const char* data, qsizetype size)
{
    if (!StatusDatagram::decode(data, size, m_decoded))
        return false;
    const int i = int(m_decoded.node_id) - 1;
    m_lastNode = i;
    Node& node = m_nodes[i];
    node.message = m_decoded;
    m_watchdog->feed(i);
    // The image is derived again only when what it follows from changed.
    const StatusDatagram::Shape shape = StatusDatagram::shapeOf(node.message);
    if (!node.active) {
        node.active = true;
        node.shape = shape;
        StatusDatagram::deriveImage(node.message, *node.image);
        emit nodeAppeared(i);
        rebuild();
        return true;
    }
    if (shape != node.shape) {
        node.shape = shape;
        StatusDatagram::deriveImage(node.message, *node.image);
        rebuild();
    } else {
        datagramStep(i);
    }
    return true;
}

void NodeStatusTracker::datagramStep(int i)
{
    Node& node = m_nodes[i];
    // Post-increment against 5: after a reset counts 0..5 pass and the seventh datagram emits;
    // rebuild() sets 6 so the very next one emits.
    if (node.counter++ > RefreshAfter) {
        node.counter = 0;
        emit refreshDue(i);
    }
}

void NodeStatusTracker::rebuild()
{
    emit groupsChanged();
    // The next datagram of every shown node refreshes its new views.
    for (Node& node : m_nodes)
        if (node.active)
            node.counter = RefreshAfter + 1;
}

void NodeStatusTracker::nodesExpired(const QVector<int>& nodes)
{
    for (int i : nodes) {
        m_nodes[i].active = false;
        m_nodes[i].counter = ~0u;
        emit nodeSilent(i);
    }
    // One rebuild for all nodes that expired in the same check.
    rebuild();
}
