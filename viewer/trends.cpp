/*
 * Keeps a lazily created block of trend series for each node, indexed by channel and measurement.
 * record fills it from each message and series reads it.
 */
#include "trends.h"

#include "nodehealth.h"
#include "statusdatagram.h"

void Trends::record(int i, const NodeStatus& msg, qint64 t)
{
    if (i < 0 || i >= NodeCount)
        return;
    std::unique_ptr<NodeSeries>& node = m_nodes[size_t(i)];
    // A node's storage is allocated on its first message, so a node that never reports costs only
    // a null pointer.
    if (!node)
        node = std::make_unique<NodeSeries>();
    for (int k = 0; k < StatusProto::ChannelCount; ++k) {
        const ChannelStatus* ch = StatusProto::channel(msg, k);
        if (!ch)
            continue;
        for (int m = 0; m < StatusProto::MeasCount; ++m) {
            const MeasStatus* s = StatusProto::meas(*ch, m);
            if (!s || StatusDatagram::typeCode(s->type) == 0)
                continue;
            const int slot = k * StatusProto::MeasCount + m;
            TrendSeries& series = node->series[size_t(slot)];
            // This slot's bit in reported is what lets series() tell a series holding data from a
            // default one.
            node->reported |= 1u << slot;
            series.setType(StatusDatagram::typeCode(s->type));
            series.add(t, s->value);
            // Conditions 1 and 2 feed the alert and danger marks.
            series.setConditions(t, NodeHealth::condition(s->status, 1), NodeHealth::condition(s->status, 2));
        }
    }
}

const TrendSeries* Trends::series(int i, int k, int m) const
{
    if (i < 0 || i >= NodeCount || k < 0 || k >= StatusProto::ChannelCount || m < 0 ||
        m >= StatusProto::MeasCount)
        return nullptr;
    const NodeSeries* node = m_nodes[size_t(i)].get();
    const int slot = k * StatusProto::MeasCount + m;
    return node && (node->reported & (1u << slot)) ? &node->series[size_t(slot)] : nullptr;
}
