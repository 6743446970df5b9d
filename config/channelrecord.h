#pragma once

// Channel record of the settings image: four of them, each holding eight
// measurement records.
namespace ChannelRecord {
constexpr int Offset = 284; // channel 0
constexpr int Size = 772;
constexpr int Count = 4;

constexpr int ScaleFactor = 0;          // float, mV/g (Acceleration) or V/mm
constexpr int ScaleReserved = 4;        // u32, zeroed whenever the scale factor changes
constexpr int PhaseFlags = 8;           // u16, bit 0 = polarity (0 Projection, 1 Notch)
constexpr int EventsPerRevolution = 10; // u16, a stored 0 means 1
constexpr int Threshold = 12;           // float, V
constexpr int Hysteresis = 16;          // float, V
constexpr int PhaseTimer = 20;          // u16, ms
constexpr int PhaseSourceNode = 22;     // u8, 0 = own timer, 1..32 = node id
constexpr int PhaseSourceChannel = 23;  // u8, 0..3
constexpr int ChannelType = 40;         // u16, only the low byte is compared
constexpr int Measurements = 132;       // first of eight measurement records

constexpr int PolarityBit = 0x0001;

enum Type { Acceleration = 0, RadialVibration = 1, PhaseTrigger = 2 };

constexpr float DefaultScaleFactor = 100.0f;

// Image offset of channel n.
constexpr int at(int n)
{
    return Offset + Size * n;
}
} // namespace ChannelRecord
