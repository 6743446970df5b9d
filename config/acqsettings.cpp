/*
 * Views the acquisition block in place inside a caller-owned image, reading and writing its bytes
 * little-endian. Four ChannelSettings children each cover their own record of that same image.
 */
#include "acqsettings.h"

#include "acquisitionrecord.h"
#include "channelsettings.h"
#include "littleendian.h"

AcqSettings::AcqSettings(quint8* image, const t_DRAL_Type* moduleType, QObject* parent)
    : QObject(parent), m_block(image + AcquisitionRecord::Offset), m_moduleType(moduleType)
{
    // Each channel gets the whole image and its index and finds its own record from these.
    for (int n = 0; n < ChannelCount; ++n)
        m_channels[size_t(n)] = new ChannelSettings(image, n, moduleType, this);
}

quint16 AcqSettings::acqTime() const
{
    return LittleEndian::u16(m_block + AcquisitionRecord::AcqTime);
}

bool AcqSettings::setAcqTime(qint64 value)
{
    // Example: 2500 is stored as 2500, while 0 or 5000 is stored as 1000. The result is true for
    // every input.
    const bool inRange = value >= 1 && value <= AcquisitionRecord::DefaultAcqTime;
    LittleEndian::setU16(m_block + AcquisitionRecord::AcqTime, inRange ? quint16(value) : FallbackAcqTime);
    return true;
}

ChannelSettings* AcqSettings::channel(int n) const
{
    return n >= 0 && n < ChannelCount ? m_channels[size_t(n)] : nullptr;
}
