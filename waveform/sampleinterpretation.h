#pragma once

#include <QtGlobal>

#include <array>

struct t_dral_settings;

// How the module's waveform and spectrum records are read: every sample is an
// IEEE-754 single (the 32-bit word as received); the information block is known
// only as far as its sample count. A waveform spans the module's configured
// acquisition time, so its samples are acquisition time / count apart; a
// spectrum's line width is whatever the user states. Without that scale the axis
// counts samples or lines.
namespace SampleInterpretation {

constexpr int InfoBytes = 250;
constexpr int InfoCountOffset = 4; // u32, little-endian: samples in the record
using InfoBlock = std::array<quint8, InfoBytes>;

// The sample as the float whose bit pattern it carries.
float sampleValue(quint32 word);

quint32 announcedCount(const InfoBlock& info);

// The module counts channels from 0; the window shows them from 1.
constexpr int channelNumber(int shownChannel)
{
    return shownChannel - 1;
}

// The waveform acquisition time configured in a settings image, ms.
int acquisitionTimeMs(const t_dral_settings& image);

// Milliseconds between two waveform samples; 0 when the acquisition time or the
// count is unknown, then the axis counts samples.
double sampleSpacingMs(int acqTimeMs, int count);

} // namespace SampleInterpretation
