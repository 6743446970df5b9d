#pragma once

#include "alarmlatch.h"
#include "statusproto.h"

#include <array>

// The alarms of every node's measurements, latched until acknowledged, and
// the first measurement to enter danger since it was last acknowledged: fed
// with every accepted datagram, so a short alarm between two refreshes of the
// screen is kept too.
class AlarmBoard
{
public:
    static constexpr int NodeCount = 32;

    struct Place
    {
        int node = -1; // node index, -1 for none
        int channel = -1;
        int meas = -1;
        bool operator==(const Place& o) const
        {
            return node == o.node && channel == o.channel && meas == o.meas;
        }
    };

    // A node at a glance: its worst levels and how many alarms wait for acknowledgement.
    struct NodeSummary
    {
        AlarmLatch::Level level = AlarmLatch::None;   // now
        AlarmLatch::Level latched = AlarmLatch::None; // shown
        int unacknowledged = 0;
        bool first = false; // holds the first alarm
        bool operator==(const NodeSummary& o) const
        {
            return level == o.level && latched == o.latched && unacknowledged == o.unacknowledged &&
                   first == o.first;
        }
        bool operator!=(const NodeSummary& o) const { return !(*this == o); }
    };

    // Node index i = node id - 1. True when anything shown of node i changed.
    bool update(int i, const NodeStatus& msg);
    const AlarmLatch& latch(int i, int k, int m) const { return m_nodes[i].latches[slot(k, m)]; }
    NodeSummary summary(int i) const;
    Place firstOut() const { return m_first; }
    // Grows whenever anything shown of node i changes: a view that showed one
    // revision need not look again until the next.
    quint32 revision(int i) const { return m_nodes[i].revision; }
    bool isFirst(int i, int k, int m) const { return m_first == Place{i, k, m}; }

    // Acknowledges node i's alarms, and the first alarm when it is node i's;
    // returns how many waited for it.
    int acknowledge(int i);

private:
    static int slot(int k, int m) { return k * StatusProto::MeasCount + m; }
    static constexpr int Slots = StatusProto::ChannelCount * StatusProto::MeasCount;

    struct Node
    {
        std::array<AlarmLatch, Slots> latches{};
        // Most datagrams repeat the conditions: compared first, in one go.
        std::array<quint8, Slots> bits{};
        quint32 revision = 0;
    };

    void setFirst(const Place& first);

    std::array<Node, NodeCount> m_nodes{};
    Place m_first;
};
