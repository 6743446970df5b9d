/*
 * Builds a SettingLocation for each kind of settings object: its image, a place of channel,
 * measurement and relay index with -1 where a level does not apply, and the module type.
 */
#include "settinglocation.h"

#include "channelsettings.h"
#include "meassettings.h"
#include "relaysettings.h"
#include "vib_common_settings.h"

SettingLocation locate(const ChannelSettings* channel)
{
    return {channel->imageData(), {channel->index(), -1, -1}, channel->moduleType()};
}

SettingLocation locate(const MeasSettings* meas)
{
    return {meas->channel()->imageData(), {meas->channel()->index(), meas->index(), -1}, meas->moduleType()};
}

SettingLocation locate(const RelaySettings* relay)
{
    // A relay has no module type, so type keeps its default DRAL_TYPE_NONE.
    return {relay->imageData(), {-1, -1, relay->index()}};
}

SettingLocation locate(const VIB_common_settings* module)
{
    return {module->imageData(), {}};
}
