#pragma once

#include "channelrecord.h"

// Measurement record: one of the eight measurement slots of a channel record.
namespace MeasurementRecord {
constexpr int Size = 80;
constexpr int Count = 8; // per channel

constexpr int Type = 0;             // u16, measurement type code 0..16
constexpr int Alert = 4;            // setpoint record
constexpr int Danger = 16;          // setpoint record
constexpr int Minimum = 28;         // float, measurement unit
constexpr int Maximum = 32;         // float, measurement unit
constexpr int Clamp = 36;           // float, within minimum..maximum
constexpr int ChangeThreshold = 40; // float, percent, at most 100
constexpr int HighPassOn = 44;      // u16, 0/1
constexpr int HighPass = 46;        // u32, 0.1 Hz, on a 2-byte boundary
constexpr int LowPassOn = 52;       // u16, 0/1
constexpr int LowPass = 54;         // u32, 0.1 Hz, on a 2-byte boundary
constexpr int NX = 60;              // u16, harmonic order, 0.01 units (10..1000)
constexpr int SecondChannel = 62;   // u16, 0..3, for "Max average deviation"

// Measurement type codes.
enum Code {
    Disabled = 0,
    Acceleration = 1,
    Velocity = 2,
    Displacement = 3,
    Gap = 4,
    RotationSpeed = 5,
    AccHarmonics = 6,
    AccHarmonicsPhase = 7,
    VelHarmonics = 8,
    VelHarmonicsPhase = 9,
    DisplacementHarmonics = 10,
    DisplacementHarmonicsPhase = 11,
    AccDC = 12,
    AccRMS = 13,
    VelRMS = 14,
    DisplacementRMS = 15,
    MaxAverageDeviation = 16,
};

// Offset of measurement m within its channel record.
constexpr int inChannel(int m)
{
    return ChannelRecord::Measurements + Size * m;
}
// Image offset of measurement m of channel n.
constexpr int at(int n, int m)
{
    return ChannelRecord::at(n) + inChannel(m);
}

static_assert(inChannel(Count) == ChannelRecord::Size, "eight measurements end the channel record");
} // namespace MeasurementRecord
