/*
 * Translates the bit fields of a decoded status message into condition states, relay bits and
 * channel codes and texts, and builds the numbered topic levels; each function is pure and keeps
 * no state.
 */
#include "statusterms.h"

#include "dral_icpmeaspoller.h"
#include "statusdatagram.h"

namespace StatusTerms {

MeasState measState(const MeasStatus& meas)
{
    // Same fields as the channel status block: conditions in the low byte, flags in the next.
    const unsigned conditions = meas.status & 0xffu;
    MeasState s;
    s.first = Dral_ICPMeasPoller::conditionState(conditions);
    s.alert = Dral_ICPMeasPoller::conditionState(conditions >> 2);
    s.danger = Dral_ICPMeasPoller::conditionState(conditions >> 4);
    s.baselineValid = (meas.status >> 8) & 1u;
    return s;
}

RelayState relayState(quint32 bits, int r)
{
    RelayState s;
    // Each relay r has one bit in each of four bytes: for r = 2 the enabled, fault, physical and
    // logic bits are 26, 18, 10 and 2.
    s.enabled = bits & (1u << (24 + r));
    s.fault = bits & (1u << (16 + r));
    s.physical = bits & (1u << (8 + r));
    s.logic = bits & (1u << r);
    return s;
}

quint16 channelCode(qint32 state)
{
    return StatusDatagram::channelStatusCode(state);
}

const char* channelText(quint16 code)
{
    switch (code) {
    case 0:
        return "valid data";
    case 1:
        return "short circuit";
    case 2:
        return "open circuit";
    default:
        return "no valid data";
    }
}

int channelFailure(quint16 code)
{
    if (code == 0)
        return 0;
    // Any other code, 65535 included, counts as no valid data.
    return code == 1 || code == 2 ? 1 : -1;
}

namespace {
QByteArray numbered(const char* name, int n, int width)
{
    // The number is zero-padded to width but never cut, so node 7 gives "node07" and node 123
    // "node123".
    return QByteArray(name) + QByteArray::number(n).rightJustified(width, '0');
}
} // namespace

QByteArray nodeLevel(int nodeId)
{
    return numbered("node", nodeId, 2);
}

QByteArray channelLevel(int k)
{
    return numbered("ch", k + 1, 1);
}

QByteArray measLevel(int m)
{
    return numbered("m", m + 1, 1);
}

QByteArray relayLevel(int r)
{
    return numbered("relay", r + 1, 1);
}

} // namespace StatusTerms
