/*
 * Reads values from received data: sample words become floats by copying their bits, counts and
 * the acquisition time are read little-endian at fixed offsets, and a time becomes sample spacing.
 */
#include "sampleinterpretation.h"

#include "acquisitionrecord.h"
#include "littleendian.h"
#include "t_dral_settings.h"

#include <QtEndian>

#include <cstring>

namespace SampleInterpretation {

float sampleValue(quint32 word)
{
    float value;
    static_assert(sizeof value == sizeof word, "samples are 32-bit floats");
    std::memcpy(&value, &word, sizeof value);
    return value;
}

quint32 announcedCount(const InfoBlock& info)
{
    return qFromLittleEndian<quint32>(info.data() + InfoCountOffset);
}

int acquisitionTimeMs(const t_dral_settings& image)
{
    return LittleEndian::u16(image.data() + AcquisitionRecord::Offset + AcquisitionRecord::AcqTime);
}

double sampleSpacingMs(int acqTimeMs, int count)
{
    if (acqTimeMs <= 0 || count <= 0)
        return 0.0;
    // Example: 1000 ms over 500 samples gives 2 ms between samples.
    return double(acqTimeMs) / count;
}

} // namespace SampleInterpretation
