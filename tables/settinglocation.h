#pragma once

#include "settingcatalogue.h"

class ChannelSettings;
class MeasSettings;
class RelaySettings;
class VIB_common_settings;

// Where a table row's settings are: the image it edits and which channel,
// measurement or relay it is; the catalogue finds each setting's bytes from there.
struct SettingLocation
{
    quint8* image = nullptr;
    SettingPlace place;
    t_DRAL_Type type = DRAL_TYPE_NONE; // where values read by the module type
};

SettingLocation locate(const ChannelSettings* channel);
SettingLocation locate(const MeasSettings* meas);
SettingLocation locate(const RelaySettings* relay);
SettingLocation locate(const VIB_common_settings* module);

// The catalogue settings a column shows: one, or a switch and the value it switches.
struct ColumnSettings
{
    SettingId first = SettingId::Count;
    SettingId second = SettingId::Count;
};
