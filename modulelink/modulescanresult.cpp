/*
 * Turns a scan result's raw device mode and module type into display text, falling back to the
 * identity block's type name when the type has no known name.
 */
#include "modulescanresult.h"

#include "moduleregisters.h"

bool ModuleScanResult::inWorkMode() const
{
    return deviceMode == ModuleRegisters::WorkMode;
}

QString ModuleScanResult::modeText() const
{
    if (deviceMode == ModuleRegisters::WorkMode)
        return tr("work");
    if (deviceMode == ModuleRegisters::BootLoaderMode)
        return tr("boot loader");
    if (deviceMode < 0)
        return tr("unknown");
    return tr("mode %1").arg(deviceMode);
}

QString ModuleScanResult::typeText() const
{
    const QString name = dralTypeName(type);
    return name.isEmpty() ? typeName : name;
}
