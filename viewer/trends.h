#pragma once

#include "statusproto.h"
#include "trendseries.h"

#include <array>
#include <memory>

// The trend histories of every measurement of every node, fed from each
// accepted datagram; a measurement has one once it has reported. A node's
// histories lie together: every datagram touches all of them in a row.
class Trends
{
public:
    static constexpr int NodeCount = 32;

    void record(int i, const NodeStatus& msg, qint64 timeMs);
    // Node index i, channel k, measurement m; nullptr when never reported.
    const TrendSeries* series(int i, int k, int m) const;

private:
    static constexpr int Slots = StatusProto::ChannelCount * StatusProto::MeasCount;
    struct NodeSeries
    {
        std::array<TrendSeries, Slots> series;
        quint32 reported = 0; // bit k * 8 + m
    };

    std::array<std::unique_ptr<NodeSeries>, NodeCount> m_nodes;
};
