#include "nodestatustracker.h"

#include "statusdatagram.h"

#include <QTimer>

#include <cstring>

NodeStatusTracker::NodeStatusTracker(QObject* parent) : QObject(parent)
{
    m_clock.start();
    for (Node& node : m_nodes) {
        node.image = QSharedPointer<t_dral_settings>::create();
        node.watchdog = new QTimer(this);
        node.watchdog->setSingleShot(true);
        connect(node.watchdog, &QTimer::timeout, this, &NodeStatusTracker::watchdogExpired);
    }
}

bool NodeStatusTracker::handleDatagram(const char* data, qsizetype size)
{
    if (!StatusDatagram::decode(data, size, m_decoded))
        return false;
    const int i = int(m_decoded.node_id) - 1;
    m_lastNode = i;
    Node& node = m_nodes[i];
    node.message = m_decoded;
    if (!node.active) {
        node.active = true;
        StatusDatagram::deriveImage(node.message, *node.image);
        emit nodeAppeared(i);
        rebuild();
        return true;
    }
    StatusDatagram::deriveImage(node.message, m_scratch);
    if (std::memcmp(m_scratch.data(), node.image->data(), t_dral_settings::Size) != 0) {
        *node.image = m_scratch;
        rebuild();
    } else {
        datagramStep(i);
    }
    return true;
}

void NodeStatusTracker::datagramStep(int i)
{
    Node& node = m_nodes[i];
    node.lastMs = m_clock.elapsed();
    if (!node.watchdog->isActive())
        node.watchdog->start(WatchdogMs);
    if (node.counter++ > RefreshAfter) {
        node.counter = 0;
        emit refreshDue(i);
    }
}

void NodeStatusTracker::rebuild()
{
    emit groupsChanged();
    for (int i = 0; i < NodeCount; ++i) {
        if (!m_nodes[i].active)
            continue;
        m_nodes[i].counter = RefreshAfter;
        datagramStep(i);
    }
}

void NodeStatusTracker::watchdogExpired()
{
    for (int i = 0; i < NodeCount; ++i) {
        Node& node = m_nodes[i];
        if (node.watchdog != sender())
            continue;
        const qint64 quiet = m_clock.elapsed() - node.lastMs;
        if (quiet < WatchdogMs) {
            node.watchdog->start(int(WatchdogMs - quiet));
            return;
        }
        node.active = false;
        node.watchdog->stop();
        node.counter = ~0u;
        emit nodeSilent(i);
        rebuild();
        return;
    }
}
