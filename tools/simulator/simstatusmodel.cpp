/*
 * Computes the status message each simulated node sends at time t. status() fills as many channels
 * as channelCount() gives, fillChannel() fills as many slots as measCount() gives, and
 * measStatus() builds each slot from a fraction of full scale that livelyFraction() or
 * plantFraction() derives from node, channel, slot and time. The layout chosen at construction
 * sets the counts and picks the fraction function. Relay bits come from relayBits(). When the
 * caller passes faulty, the configured faults are applied last, so they override what was
 * computed. The same arguments on the same model give the same message.
 */
#include "simstatusmodel.h"

#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;

// Measurement types per channel kind (accelerometer, proximity probe, phase
// trigger), in slot order.
const quint32 kTypes[3][StatusProto::MeasCount] = {
    {1, 2, 13, 14, 6, 7, 8, 9},
    {3, 4, 15, 10, 11, 16, 12, 5},
    {5, 12, 4, 3, 10, 11, 15, 16},
};

// Full scale per type code, in the type's unit.
const float kFullScale[17] = {1,   100, 25,  125, 24,  50000,  100, 360, 0.025f,
                              360, 125, 360, 24,  100, 0.025f, 125, 125};

constexpr double kAlertFraction = 0.65;
constexpr double kDangerFraction = 0.78;

enum ConditionBits : quint32 { FirstShift = 0, AlertShift = 2, DangerShift = 4, BaseValidBit = 0x100 };
constexpr quint32 kUndetermined = 2;

constexpr int kPlantFaultyNode = 6;  // channel 2 open
constexpr int kPlantSilentNode = 11; // silent now and then

} // namespace

int SimStatusModel::channelCount(int nodeId) const
{
    if (m_layout == Layout::Full)
        return StatusProto::ChannelCount;
    // Outside Full the count drops by (nodeId - 1) % 3: node 1 gets ChannelCount, node 2 one
    // fewer, node 3 two fewer, and node 4 ChannelCount again.
    return StatusProto::ChannelCount - (nodeId - 1) % 3;
}

int SimStatusModel::measCount(int nodeId, int channel) const
{
    if (m_layout == Layout::Full)
        return StatusProto::MeasCount;
    // Outside Full a channel has 2 to 5 slots; node 1, channel 0 gives 2 + 1 % 4 = 3.
    return 2 + (nodeId + channel) % 4;
}

quint32 SimStatusModel::typeOf(int channel, int meas)
{
    // Channels cycle through the three rows of kTypes, so channel index 3 reuses the first row;
    // slots wrap at MeasCount.
    return kTypes[channel % 3][meas % StatusProto::MeasCount];
}

bool SimStatusModel::isStopped(int nodeId, bool faulty, double t) const
{
    // The plant's silent node stops from 25 s up to 35 s of every 40 s, whether or not faults are
    // on; t = 67 gives 27, so it is silent. Nodes in the fault list stop only once faulty is true.
    if (m_layout == Layout::Plant && nodeId == kPlantSilentNode && std::fmod(t, 40.0) >= 25.0 &&
        std::fmod(t, 40.0) < 35.0)
        return true;
    return faulty && m_faults.stoppedNodes.contains(nodeId);
}

NodeStatus SimStatusModel::status(int nodeId, double t, bool faulty) const
{
    NodeStatus msg = NodeStatus_init_default;
    msg.aux_a = quint32(t * 1000.0);
    msg.aux_b = 1;
    msg.node_id = quint32(nodeId);
    for (int k = 0; k < channelCount(nodeId); ++k)
        fillChannel(StatusProto::setChannel(msg, k), nodeId, k, t);
    // Set after the channels are filled so it replaces their state 0; faults run afterwards, so a
    // bad-state fault on this channel wins.
    if (m_layout == Layout::Plant && nodeId == kPlantFaultyNode)
        StatusProto::setChannel(msg, 1).state = 3; // open circuit
    msg.has_relays = true;
    msg.relays.bits = relayBits(nodeId, t);
    if (faulty)
        applyFaults(msg, nodeId);
    return msg;
}

void SimStatusModel::fillChannel(ChannelStatus& ch, int nodeId, int k, double t) const
{
    ch.state = 0;
    ch.aux.aux_1 = quint32(t * 1000.0);
    ch.aux.aux_2 = quint32(k);
    ch.aux.aux_3 = 0;
    ch.aux.aux_4 = 0;
    for (int m = 0; m < measCount(nodeId, k); ++m)
        StatusProto::setMeas(ch, m) = measStatus(k, m,
                                                 m_layout == Layout::Plant ? plantFraction(nodeId, k, m, t)
                                                                           : livelyFraction(nodeId, k, m, t));
}

double SimStatusModel::livelyFraction(int nodeId, int k, int m, double t)
{
    const double period = 12.0 + 3.0 * m + 2.0 * k;
    const double phase = 0.7 * nodeId + 1.3 * k + 0.9 * m;
    // Ranges over 0.05..0.85 with a period of 12 s plus 3 s per slot and 2 s per channel, so
    // values cross the alert (0.65) and danger (0.78) thresholds for part of each period.
    return 0.45 + 0.4 * std::sin(2.0 * kPi * t / period + phase);
}

double SimStatusModel::plantFraction(int nodeId, int k, int m, double t)
{
    const double period = 20.0 + 3.0 * m + 2.0 * k;
    const double phase = 0.7 * nodeId + 1.3 * k + 0.9 * m;
    const double calm = 0.32 + 0.06 * std::sin(2.0 * kPi * t / period + phase);
    // Only channel 0, slot 0 departs from the calm range of 0.26..0.38.
    if (k != 0 || m != 0)
        return calm;
    switch (nodeId) {
    case 4: // runs in alert
        // Ranges over 0.68..0.74: always above alert, never above danger.
        return 0.71 + 0.03 * std::sin(2.0 * kPi * t / 17.0);
    case 9: // in alert for about a third of every 30 s
        return 0.58 + 0.12 * std::sin(2.0 * kPi * t / 30.0);
    case 7: // in danger for 12 s of every 45 s, from 15 s on
        // Sits at 0.84, above danger, from t = 15, 60, 105 and so on for 12 s each; otherwise
        // 0.46..0.54.
        return t >= 15.0 && std::fmod(t - 15.0, 45.0) < 12.0 ? 0.84 : 0.50 + 0.04 * std::sin(t);
    default:
        return calm;
    }
}

MeasStatus SimStatusModel::measStatus(int k, int m, double fraction)
{
    const quint32 type = typeOf(k, m);
    const bool baseValid = m % 4 != 3;
    const quint32 alert = fraction > kAlertFraction ? 1 : 0;
    // One slot per channel has no danger verdict, so its lamp stays dark.
    const quint32 danger = m == 5 ? kUndetermined : (fraction > kDangerFraction ? 1 : 0);

    MeasStatus s = MeasStatus_init_default;
    s.type = type;
    s.value_fs = float(fraction);
    s.base_fs = float(0.40 + 0.02 * m);
    s.value = float(fraction) * kFullScale[type];
    // Alert goes to bit 2, danger to bits 4..5, base validity to bit 8. Slot 5 at fraction 0.7
    // gives 0x4 | 0x20 | 0x100 = 0x124.
    s.status = (alert << AlertShift) | (danger << DangerShift) | (baseValid ? BaseValidBit : 0u);
    return s;
}

quint32 SimStatusModel::relayBits(int nodeId, double t)
{
    // Enabled relays stay put (they shape the viewer's table); the others switch.
    const int relays = 1 + (nodeId - 1) % 5;
    quint32 bits = 0;
    for (int r = 0; r < relays; ++r) {
        const long slow = long(t / 7.0) + r + nodeId;
        const long fast = long(t / 3.0 + 1.7 * r) + nodeId;
        bits |= 1u << (24 + r);
        // slow grows every 7 s, so this bit is set in one of every five 7-second steps.
        if (slow % 5 == 0)
            bits |= 1u << (16 + r);
        // These two bits switch together every 3 s, staggered by 1.7 steps per relay.
        if (fast % 2 == 1)
            bits |= (1u << (8 + r)) | (1u << r);
    }
    return bits;
}

void SimStatusModel::applyFaults(NodeStatus& msg, int nodeId) const
{
    for (const TypeChange& c : m_faults.typeChanges) {
        // Fault numbers count from 1. Changes aimed at a channel the message lacks, or at a slot
        // outside 1..MeasCount, are skipped.
        if (c.node != nodeId || !StatusProto::channel(msg, c.channel - 1) || c.meas < 1 ||
            c.meas > StatusProto::MeasCount)
            continue;
        ChannelStatus& ch = StatusProto::setChannel(msg, c.channel - 1);
        const bool present = StatusProto::meas(ch, c.meas - 1) != nullptr;
        MeasStatus& meas = StatusProto::setMeas(ch, c.meas - 1);
        // A slot beyond the channel's measCount is first filled as a lively slot at time 0, so the
        // added measurement is complete before its type changes.
        if (!present)
            meas =
                measStatus(c.channel - 1, c.meas - 1, livelyFraction(nodeId, c.channel - 1, c.meas - 1, 0));
        meas.type = c.type;
    }
    for (const BadState& b : m_faults.badStates) {
        if (b.node == nodeId && StatusProto::channel(msg, b.channel - 1))
            StatusProto::setChannel(msg, b.channel - 1).state = b.state;
    }
    // Drops run last, so a dropped channel stays out even if a state or type fault named it.
    for (int k = 0; k < StatusProto::ChannelCount; ++k) {
        if (m_faults.droppedChannels.contains(qMakePair(nodeId, k + 1)))
            StatusProto::clearChannel(msg, k);
    }
}
