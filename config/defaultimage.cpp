/*
 * Builds default settings images. writeBase lays down the fields every type shares on a zeroed
 * image and adds Modbus, acquisition and per-channel defaults only for ICP and PROX. make returns
 * a copy of the image that a settings object built for the type holds.
 */
#include "defaultimage.h"

#include "littleendian.h"
#include "settingslayout.h"
#include "vib_icp_prox_settings.h"
#include "vib_rel_settings.h"

namespace DefaultImage {

namespace {

bool hasChannels(t_DRAL_Type type)
{
    // Everything but ICP and PROX, DRAL_TYPE_NONE included, is treated as a type without channels.
    return type == DRAL_TYPE_ICP || type == DRAL_TYPE_PROX;
}

void writeChannelBase(quint8* image, int n)
{
    quint8* ch = image + ChannelRecord::at(n);
    LittleEndian::setF32(ch + ChannelRecord::ScaleFactor, ChannelRecord::DefaultScaleFactor);
    LittleEndian::setU32(ch + ChannelRecord::ScaleReserved, 0);
    LittleEndian::setU16(ch + ChannelRecord::ChannelType, ChannelRecord::Acceleration);
    for (int m = 0; m < MeasurementRecord::Count; ++m) {
        // Measurement 0 gets Acceleration, 1 Velocity and every later one Disabled, so each
        // channel starts with two active measurements.
        const int code = m == 0   ? MeasurementRecord::Acceleration
                         : m == 1 ? MeasurementRecord::Velocity
                                  : MeasurementRecord::Disabled;
        LittleEndian::setU16(image + MeasurementRecord::at(n, m) + MeasurementRecord::Type, quint16(code));
    }
}

} // namespace

void writeBase(t_dral_settings& image, t_DRAL_Type type)
{
    // Zeroing first leaves every field not written below at zero; the measurements' type defaults
    // are not written here.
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
    // The returned value is a copy, so later changes to it do not reach the temporary settings
    // object.
    if (hasChannels(type))
        return *VIB_icp_prox_Settings(type).image();
    return *VIB_rel_Settings().image();
}

} // namespace DefaultImage
