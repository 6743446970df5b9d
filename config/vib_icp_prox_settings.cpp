/*
 * Builds the settings of an ICP or PROX module over one byte image. build creates the image,
 * points the shared interface and network accessors and the acquisition and Modbus views into it,
 * and adds one relay. applyDefaults then writes the base image for the type, followed by the full
 * defaults of every measurement of every channel.
 */
#include "vib_icp_prox_settings.h"

#include "acqsettings.h"
#include "channelsettings.h"
#include "defaultimage.h"
#include "mbsettings.h"
#include "meassettings.h"

VIB_icp_prox_Settings::VIB_icp_prox_Settings(t_DRAL_Type type, QObject* parent)
    : SettingsInterface(Tag, parent), m_type(type)
{
    build();
    applyDefaults();
}

void VIB_icp_prox_Settings::build()
{
    createImage();
    setInterfaceAccess(bytes());
    m_acq = new AcqSettings(bytes(), &m_type, this);
    m_mb = new MbSettings(bytes(), this);
    setNetworkAccess(bytes());
    createRelays(1);
}

void VIB_icp_prox_Settings::applyDefaults()
{
    // The base image is written first, so any bytes that the measurement defaults also write end
    // up with the measurement's values.
    DefaultImage::writeBase(*image(), m_type);
    for (int n = 0; n < AcqSettings::ChannelCount; ++n) {
        ChannelSettings* channel = m_acq->channel(n);
        for (int m = 0; m < ChannelSettings::MeasurementCount; ++m)
            channel->measurement(m)->applyFullDefaults();
    }
}
