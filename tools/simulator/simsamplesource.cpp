#include "simsamplesource.h"

#include <cmath>
#include <cstring>

namespace {
constexpr double kPi = 3.14159265358979323846;

quint32 bits(float v)
{
    quint32 b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

// Deterministic noise in [-1, 1) from the sample position.
double noise(quint32 seed, quint32 index)
{
    quint32 x = seed * 2654435761u ^ (index + 0x9E3779B9u);
    x ^= x >> 16;
    x *= 0x7FEB352Du;
    x ^= x >> 15;
    x *= 0x846CA68Bu;
    x ^= x >> 16;
    return double(x) / 2147483648.0 - 1.0;
}

// Running speed of the simulated machine and its harmonics, per channel.
double fundamentalHz(int ch)
{
    return 24.75 * (1 + (ch & 3));
}
} // namespace

void SimSampleSource::setWaveformCount(int ch, quint32 count)
{
    m_waveformCounts[ch] = count;
}
void SimSampleSource::setSpectrumCount(int ch, quint32 count)
{
    m_spectrumCounts[ch] = count;
}

quint32 SimSampleSource::waveformSample(int ch, unsigned id, quint32 index) const
{
    const double t = index / SampleRateHz;
    const double f = fundamentalHz(ch);
    const double v = 2.0 * std::sin(2 * kPi * f * t) + 0.8 * std::sin(2 * kPi * 2 * f * t + 0.4) +
                     0.3 * std::sin(2 * kPi * 7.5 * f * t) + 0.05 * noise(quint32(ch) << 16 ^ id, index);
    return bits(float(v));
}

quint32 SimSampleSource::spectrumSample(int ch, unsigned type, quint32 index) const
{
    // Amplitude spectrum of the waveform above, bins of 1 Hz: the three lines on a noise floor.
    const double f = index;
    const double f0 = fundamentalHz(ch);
    auto line = [f](double at, double amplitude) {
        const double d = f - at;
        return amplitude * std::exp(-d * d / 0.5);
    };
    const double v = line(f0, 2.0) + line(2 * f0, 0.8) + line(7.5 * f0, 0.3) +
                     0.002 * (1.0 + noise(quint32(ch) << 16 ^ type, index));
    return bits(float(v));
}
