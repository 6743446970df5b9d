/*
 * Inline helpers that shorten the paths the tests use into a settings tree. They reach channel n
 * of a settings object's acquisition settings, measurement m of that channel, relay k, and a slice
 * of a settings object's byte image. The indexes are passed through unchanged.
 */
#pragma once

#include "acqsettings.h"
#include "channelsettings.h"
#include "eventsettings.h"
#include "logicschemesettings.h"
#include "mbsettings.h"
#include "meassettings.h"
#include "meassettingstype.h"
#include "modulerelaysettings.h"
#include "relaysettings.h"
#include "setpointconditions.h"
#include "setpointsettings.h"
#include "vib_icp_prox_settings.h"
#include "vib_rel_settings.h"
#include "vibsettings.h"

#include <QByteArray>

// Short paths into a settings tree for the tests.
inline ChannelSettings* channelOf(VIB_icp_prox_Settings& s, int n)
{
    return s.acqSettings()->channel(n);
}
inline MeasSettings* measOf(VIB_icp_prox_Settings& s, int n, int m)
{
    return channelOf(s, n)->measurement(m);
}
inline RelaySettings* relayOf(SettingsInterface& s, int k)
{
    return s.relays()->relay(k);
}

inline QByteArray bytesAt(const SettingsInterface& s, int offset, int length)
{
    // QByteArray::mid shortens the slice at the end of the image, so a range past the end gives
    // fewer bytes or none rather than failing.
    return s.toBytes().mid(offset, length);
}
