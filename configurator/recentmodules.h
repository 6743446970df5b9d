#pragma once

#include "dral_type.h"
#include "moduleregisters.h"

#include <QDateTime>
#include <QList>
#include <QString>

// A module the configurator was connected to.
struct RecentModule
{
    QString address;
    quint16 port = ModuleRegisters::DefaultPort;
    t_DRAL_Type type = DRAL_TYPE_NONE;
    QString deviceName; // from the last image read from it; empty until one was
    QDateTime when;     // the last successful connection

    bool sameEndpoint(const RecentModule& o) const { return address == o.address && port == o.port; }
};

// The modules connected before, most recent first, kept in the settings file.
namespace RecentModules {

constexpr int MaxCount = 12;

QList<RecentModule> load();
// Puts module first (replacing the entry of its address and port) and stores the list;
// a module without a device name keeps the one known for its address and port.
void remember(const RecentModule& module);
// The device name of the entry of address and port, when there is one.
void setDeviceName(const QString& address, quint16 port, const QString& name);

} // namespace RecentModules
