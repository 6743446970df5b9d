/*
 * Builds one RelaySettings per event slot, starting at slot 0 and capped at EventRecord::Count.
 * Each one works over its own record of the shared image and is owned as a child; relay(i) returns
 * null outside 0..count()-1.
 */
#include "modulerelaysettings.h"

#include "eventrecord.h"
#include "relaysettings.h"

ModuleRelaySettings::ModuleRelaySettings(quint8* image, int count, QObject* parent) : QObject(parent)
{
    for (int k = 0; k < count && k < EventRecord::Count; ++k)
        m_relays.append(new RelaySettings(image + EventRecord::at(k), k, this));
}

RelaySettings* ModuleRelaySettings::relay(int i) const
{
    return i >= 0 && i < m_relays.size() ? m_relays.at(i) : nullptr;
}
