/*
 * Builds a REL module's settings: one image with interface and network access and five relays, no
 * acquisition or Modbus views, and defaults from the REL base image.
 */
#include "vib_rel_settings.h"

#include "defaultimage.h"

VIB_rel_Settings::VIB_rel_Settings(QObject* parent) : SettingsInterface(Tag, parent)
{
    build();
    applyDefaults();
}

void VIB_rel_Settings::build()
{
    createImage();
    setInterfaceAccess(bytes());
    setNetworkAccess(bytes());
    createRelays(RelayCount);
}

void VIB_rel_Settings::applyDefaults()
{
    DefaultImage::writeBase(*image(), DRAL_TYPE_REL);
}
