#include "defaultimage.h"

#include "littleendian.h"
#include "settingslayout.h"

namespace DefaultImage {

namespace {

bool hasChannels(t_DRAL_Type type)
{
    return type == DRAL_TYPE_ICP || type == DRAL_TYPE_PROX;
}

void writeChannelBase(quint8* image, int n)
{
    quint8* ch = image + ChannelRecord::at(n);
    LittleEndian::setF32(ch + ChannelRecord::ScaleFactor, ChannelRecord::DefaultScaleFactor);
    LittleEndian::setU32(ch + ChannelRecord::ScaleReserved, 0);
    LittleEndian::setU16(ch + ChannelRecord::ChannelType, ChannelRecord::Acceleration);
    for (int m = 0; m < MeasurementRecord::Count; ++m) {
        const int code = m == 0   ? MeasurementRecord::Acceleration
                         : m == 1 ? MeasurementRecord::Velocity
                                  : MeasurementRecord::Disabled;
        LittleEndian::setU16(image + MeasurementRecord::at(n, m) + MeasurementRecord::Type, quint16(code));
    }
}

} // namespace

void writeBase(t_dral_settings& image, t_DRAL_Type type)
{
    image.bytes.fill(0);
    quint8* p = image.data();
    const quint8 address[] = {192, 168, 0, 1, 255, 255, 255, 0};
    std::copy(std::begin(address), std::end(address), p + InterfaceRecord::IpAddress);
    LittleEndian::setU16(p + InterfaceRecord::Port, InterfaceRecord::DefaultPort);
    LittleEndian::setU16(p + NetworkRecord::Offset + NetworkRecord::NodeId, NetworkRecord::DefaultNodeId);
    if (!hasChannels(type))
        return;
    LittleEndian::setU16(p + ModbusRecord::Offset + ModbusRecord::ScaledCode,
                         ModbusRecord::DefaultScaledCode);
    quint8* acq = p + AcquisitionRecord::Offset;
    LittleEndian::setU16(acq + AcquisitionRecord::ChannelEnableMask,
                         AcquisitionRecord::DefaultChannelEnableMask);
    LittleEndian::setU16(acq + AcquisitionRecord::AcqTime, AcquisitionRecord::DefaultAcqTime);
    for (int n = 0; n < ChannelRecord::Count; ++n)
        writeChannelBase(p, n);
}

t_dral_settings make(t_DRAL_Type type)
{
    t_dral_settings image;
    writeBase(image, type);
    if (!hasChannels(type))
        return image;
    // Type defaults of the three types a default image holds: range maximum,
    // high-pass and low-pass frequency in 0.1 Hz; both filters on, change threshold 3 %.
    struct Defaults
    {
        float max;
        quint32 highPass;
        quint32 lowPass;
    };
    for (int n = 0; n < ChannelRecord::Count; ++n) {
        for (int m = 0; m < MeasurementRecord::Count; ++m) {
            quint8* meas = image.data() + MeasurementRecord::at(n, m);
            const Defaults d = m == 0   ? Defaults{100.0f, 50, 100000}
                               : m == 1 ? Defaults{25.0f, 100, 10000}
                                        : Defaults{0.01f, 0, 0};
            LittleEndian::setF32(meas + MeasurementRecord::Maximum, d.max);
            LittleEndian::setF32(meas + MeasurementRecord::ChangeThreshold, 3.0f);
            LittleEndian::setU16(meas + MeasurementRecord::HighPassOn, 1);
            LittleEndian::setU32(meas + MeasurementRecord::HighPass, d.highPass);
            LittleEndian::setU16(meas + MeasurementRecord::LowPassOn, 1);
            LittleEndian::setU32(meas + MeasurementRecord::LowPass, d.lowPass);
        }
    }
    return image;
}

} // namespace DefaultImage
