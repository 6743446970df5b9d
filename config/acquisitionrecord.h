#pragma once

// Acquisition block of the settings image (ICP and PROX only).
namespace AcquisitionRecord {
constexpr int Offset = 224;
constexpr int Size = 60;

constexpr int ChannelEnableMask = 0; // u16, bit n = channel n enabled
constexpr int SensorPowerMask = 2;   // u16, bit n = sensor supply of channel n on
constexpr int AcqTime = 4;           // u16, waveform acquisition time, ms

constexpr int DefaultChannelEnableMask = 0x0001;
constexpr int DefaultAcqTime = 4000; // ms
} // namespace AcquisitionRecord
