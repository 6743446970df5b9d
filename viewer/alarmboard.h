#pragma once

#include "alarmlatch.h"
#include "statusproto.h"

#include <QVector>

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

    // Measurements per node.
    static constexpr int Slots = StatusProto::ChannelCount * StatusProto::MeasCount;
    // Node i's alarms as they are now, to be compared when acknowledging:
    // per measurement, the rise that waited for acknowledgement, 0 for none.
    struct Seen
    {
        std::array<quint32, Slots> rises{};
    };
    Seen seen(int i) const;

    // Acknowledges node i's alarms that waited in seen and have not risen
    // since (a newer alarm stays), and the first alarm when that is one of
    // them; returns the measurements acknowledged.
    QVector<Place> acknowledge(int i, const Seen& seen);
    // Acknowledges all of node i's alarms; returns how many waited.
    int acknowledge(int i) { return acknowledge(i, seen(i)).size(); }

private:
    static int slot(int k, int m) { return k * StatusProto::MeasCount + m; }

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
