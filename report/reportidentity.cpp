/*
 * Gathers what a report names about one module: its type name, and its device name, address and
 * node id when the module is a VIB_common_settings, plus its image fingerprint and the current
 * time.
 */
#include "reportidentity.h"

#include "imagefingerprint.h"
#include "settingsinterface.h"
#include "vib_common_settings.h"

ReportIdentity ReportIdentity::of(const SettingsInterface& module)
{
    ReportIdentity id;
    const t_DRAL_Type type = module.moduleType();
    id.moduleType = dralTypeName(type);
    if (id.moduleType.isEmpty())
        id.moduleType = QStringLiteral("?");
    if (const auto* common = dynamic_cast<const VIB_common_settings*>(&module)) {
        id.deviceText = common->customDeviceName();
        id.address = common->ipAddressText();
        id.nodeId = common->nodeId();
    }
    id.fingerprint = ImageFingerprint::of(module.toBytes());
    id.date = QDateTime::currentDateTime();
    return id;
}

QString ReportIdentity::title() const
{
    // With a blank or whitespace-only device text, the title is the type alone.
    return deviceText.trimmed().isEmpty() ? moduleType : tr("%1 \u2013 %2").arg(moduleType, deviceText);
}
