#pragma once

#include "statusproto.h"
#include "trendseries.h"

#include <array>
#include <memory>

// The trend histories of every measurement of every node, created when a
// measurement first reports, fed from each accepted datagram.
class Trends
{
public:
    static constexpr int NodeCount = 32;

    void record(int i, const NodeStatus& msg, qint64 timeMs);
    // Node index i, channel k, measurement m; nullptr when never reported.
    const TrendSeries* series(int i, int k, int m) const;

private:
    static int key(int i, int k, int m)
    {
        return (i * StatusProto::ChannelCount + k) * StatusProto::MeasCount + m;
    }

    std::array<std::unique_ptr<TrendSeries>, NodeCount * StatusProto::ChannelCount * StatusProto::MeasCount>
        m_series;
};
