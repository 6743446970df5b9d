#pragma once

#include <QHash>
#include <QVector>
#include <QtGlobal>

// Plausible recorded data of a simulated module: per channel a waveform (a sum
// of sines and noise, float samples in m/s²) and its amplitude spectrum.
class SimSampleSource
{
public:
    static constexpr quint32 DefaultWaveformCount = 4096;
    static constexpr quint32 DefaultSpectrumCount = 1600;
    static constexpr double SampleRateHz = 8192.0;

    void setWaveformCount(int ch, quint32 count);
    void setSpectrumCount(int ch, quint32 count);

    quint32 waveformCount(int ch) const { return m_waveformCounts.value(ch, DefaultWaveformCount); }
    quint32 spectrumCount(int ch) const { return m_spectrumCounts.value(ch, DefaultSpectrumCount); }

    // Sample `index` as the module sends it (the bit pattern of a float).
    quint32 waveformSample(int ch, unsigned id, quint32 index) const;
    quint32 spectrumSample(int ch, unsigned type, quint32 index) const;

private:
    QHash<int, quint32> m_waveformCounts;
    QHash<int, quint32> m_spectrumCounts;
};
