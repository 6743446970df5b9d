#pragma once

#include "statusproto.h"

#include <QByteArray>

// What a status message says in the terms consumers use: condition states,
// the channel state, relay bits, and the topic levels of nodes, channels,
// measurements and relays.
namespace StatusTerms {

constexpr int RelayCount = 8;

// A condition state: 0 false, 1 true, -1 undetermined.
struct MeasState
{
    int first = -1;
    int alert = -1;
    int danger = -1;
    bool baselineValid = false;
    bool operator==(const MeasState& o) const
    {
        return first == o.first && alert == o.alert && danger == o.danger && baselineValid == o.baselineValid;
    }
    bool operator!=(const MeasState& o) const { return !(*this == o); }
};

struct RelayState
{
    bool enabled = false;
    bool fault = false;
    bool physical = false;
    bool logic = false;
};

MeasState measState(const MeasStatus& meas);
RelayState relayState(quint32 bits, int r);

// Channel state code of the datagram as the viewer reads it: 0 valid data,
// 1 short circuit, 2 open circuit, 65535 no valid data.
quint16 channelCode(qint32 state);
const char* channelText(quint16 code);
// Short or open circuit: 1; valid data: 0; no valid data: -1.
int channelFailure(quint16 code);

// "node07", "ch2", "m5", "relay3": numbers count from 1, as the viewer shows them.
QByteArray nodeLevel(int nodeId);
QByteArray channelLevel(int k);
QByteArray measLevel(int m);
QByteArray relayLevel(int r);

} // namespace StatusTerms
