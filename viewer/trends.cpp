#include "trends.h"

#include "nodehealth.h"
#include "statusdatagram.h"

void Trends::record(int i, const NodeStatus& msg, qint64 t)
{
    if (i < 0 || i >= NodeCount)
        return;
    for (int k = 0; k < StatusProto::ChannelCount; ++k) {
        const ChannelStatus* ch = StatusProto::channel(msg, k);
        if (!ch)
            continue;
        for (int m = 0; m < StatusProto::MeasCount; ++m) {
            const MeasStatus* s = StatusProto::meas(*ch, m);
            if (!s || StatusDatagram::typeCode(s->type) == 0)
                continue;
            std::unique_ptr<TrendSeries>& series = m_series[size_t(key(i, k, m))];
            if (!series)
                series = std::make_unique<TrendSeries>();
            series->setType(StatusDatagram::typeCode(s->type));
            series->add(t, s->value);
            series->setConditions(t, NodeHealth::condition(s->status, 1),
                                  NodeHealth::condition(s->status, 2));
        }
    }
}

const TrendSeries* Trends::series(int i, int k, int m) const
{
    if (i < 0 || i >= NodeCount || k < 0 || k >= StatusProto::ChannelCount || m < 0 ||
        m >= StatusProto::MeasCount)
        return nullptr;
    return m_series[size_t(key(i, k, m))].get();
}
