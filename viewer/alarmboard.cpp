/*
 * Turns each node's status messages into per-measurement alarm latches and keeps one first-out
 * place: the first measurement to enter danger while none is held. update feeds the latches and
 * may set the first-out. seen snapshots what waits for acknowledgement, and acknowledge later
 * acknowledges only the alarms in that snapshot that have not risen since. Every change it reports
 * bumps the node's revision.
 */
#include "alarmboard.h"

#include "nodehealth.h"
#include "statusdatagram.h"

namespace {

// The alert and danger fields of a measurement's status, and one bit for "in use".
constexpr quint32 ConditionMask = 0x3C;
constexpr quint8 InUse = 0x80;

AlarmLatch::Level levelOf(quint32 status)
{
    if (NodeHealth::condition(status, 2) == 1)
        return AlarmLatch::Danger;
    return NodeHealth::condition(status, 1) == 1 ? AlarmLatch::Alert : AlarmLatch::None;
}

} // namespace

bool AlarmBoard::update(int i, const NodeStatus& msg)
{
    if (i < 0 || i >= NodeCount)
        return false;
    Node& node = m_nodes[i];
    bool changed = false;
    for (int k = 0; k < StatusProto::ChannelCount; ++k) {
        const ChannelStatus* ch = StatusProto::channel(msg, k);
        for (int m = 0; m < StatusProto::MeasCount; ++m) {
            const MeasStatus* s = ch ? StatusProto::meas(*ch, m) : nullptr;
            const bool used = s && StatusDatagram::typeCode(s->type) != 0;
            const quint8 bits = used ? quint8((s->status & ConditionMask) | InUse) : 0;
            const int n = slot(k, m);
            // An unchanged value skips the latch entirely; a used slot with no conditions still
            // stores 0x80, so it differs from an unused slot's 0.
            if (bits == node.bits[n])
                continue;
            node.bits[n] = bits;
            AlarmLatch& latch = node.latches[n];
            const AlarmLatch::Level level = used ? levelOf(s->status) : AlarmLatch::None;
            // Taken before latch.update, which moves the level; only a rise into danger counts,
            // not staying there.
            const bool enteredDanger = level == AlarmLatch::Danger && latch.level() != AlarmLatch::Danger;
            changed = latch.update(level) || changed;
            // The first-out is set only while none is held, and is cleared again only through
            // acknowledge.
            if (enteredDanger && m_first.node < 0) {
                setFirst(Place{i, k, m});
                changed = true;
            }
        }
    }
    if (changed)
        ++node.revision;
    return changed;
}

void AlarmBoard::setFirst(const Place& first)
{
    // The node that loses the mark and the one that gains it both change.
    if (m_first.node >= 0)
        ++m_nodes[m_first.node].revision;
    m_first = first;
    if (m_first.node >= 0)
        ++m_nodes[m_first.node].revision;
}

AlarmBoard::NodeSummary AlarmBoard::summary(int i) const
{
    NodeSummary s;
    // i is not range-checked here, so it must lie in 0..NodeCount-1; the order None < Alert <
    // Danger lets qMax pick the worst.
    for (const AlarmLatch& latch : m_nodes[i].latches) {
        s.level = qMax(s.level, latch.level());
        s.latched = qMax(s.latched, latch.latched());
        s.unacknowledged += latch.needsAcknowledge() ? 1 : 0;
    }
    s.first = m_first.node == i;
    return s;
}

AlarmBoard::Seen AlarmBoard::seen(int i) const
{
    Seen seen;
    if (i < 0 || i >= NodeCount)
        return seen;
    const Node& node = m_nodes[i];
    for (int n = 0; n < Slots; ++n)
        seen.rises[size_t(n)] = node.latches[n].needsAcknowledge() ? node.latches[n].rises() : 0;
    return seen;
}

QVector<AlarmBoard::Place> AlarmBoard::acknowledge(int i, const Seen& seen)
{
    QVector<Place> done;
    if (i < 0 || i >= NodeCount)
        return done;
    Node& node = m_nodes[i];
    for (int n = 0; n < Slots; ++n) {
        AlarmLatch& latch = node.latches[n];
        const quint32 rise = seen.rises[size_t(n)];
        // A rise count that moved since seen means a newer alarm the operator did not see, so that
        // alarm stays.
        if (rise == 0 || latch.rises() != rise || !latch.acknowledge())
            continue;
        // Reverses slot: n / MeasCount is the channel, n % MeasCount the measurement.
        done.append(Place{i, n / StatusProto::MeasCount, n % StatusProto::MeasCount});
    }
    if (done.isEmpty())
        return done;
    ++node.revision;
    if (done.contains(m_first))
        setFirst(Place());
    return done;
}
