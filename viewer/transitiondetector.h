#pragma once

#include "journalentry.h"
#include "statusproto.h"

#include <array>

// Turns each node's stream of status messages into journal entries: one per
// change of a channel state, a measurement condition, a relay bit, and a node
// appearing or going silent; repeats of a state give nothing.
class TransitionDetector
{
public:
    static constexpr int NodeCount = 32;

    // Node index i = node id - 1. Appends the changes msg brings to out. On a
    // node's first message after silence only its appearance, its conditions
    // that are true, channels without valid data and relay faults are recorded.
    void update(int i, const NodeStatus& msg, qint64 timeMs, QVector<JournalEntry>& out);
    void silent(int i, qint64 timeMs, QVector<JournalEntry>& out);

private:
    static constexpr int Absent = -2000;
    // A measurement's raw condition bits as last seen, or one of these.
    static constexpr int NotUsed = -1;
    static constexpr int Unseen = -2;
    struct Node
    {
        bool known = false;
        std::array<int, StatusProto::ChannelCount> channel;
        // Most datagrams repeat the last conditions: compared first, in one go.
        std::array<std::array<int, StatusProto::MeasCount>, StatusProto::ChannelCount> raw;
        std::array<std::array<std::array<int, 3>, StatusProto::MeasCount>, StatusProto::ChannelCount> cond;
        quint32 relays = 0;
    };

    std::array<Node, NodeCount> m_nodes;
};
