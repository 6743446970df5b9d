/*
 * Keeps the recent-modules list as an array group in the application's QSettings. load reads the
 * entries and filters them. remember and setDeviceName each reload the whole list, change it and
 * write it back through store. No list is kept in memory between calls, so each change starts from
 * what the settings file holds at that moment.
 */
#include "recentmodules.h"

#include <QSettings>

namespace {
const char kGroup[] = "RecentModules";

void store(const QList<RecentModule>& modules)
{
    QSettings settings;
    // Removing the group first drops entries beyond the new size, which beginWriteArray alone
    // would leave behind in the file.
    settings.remove(QLatin1String(kGroup));
    settings.beginWriteArray(QLatin1String(kGroup), modules.size());
    for (int i = 0; i < modules.size(); ++i) {
        const RecentModule& m = modules.at(i);
        settings.setArrayIndex(i);
        settings.setValue(QStringLiteral("address"), m.address);
        settings.setValue(QStringLiteral("port"), m.port);
        settings.setValue(QStringLiteral("type"), int(m.type));
        settings.setValue(QStringLiteral("deviceName"), m.deviceName);
        // Stored as ISO text so that load can parse it back with the same Qt::ISODate format.
        settings.setValue(QStringLiteral("when"), m.when.toString(Qt::ISODate));
    }
    settings.endArray();
}
} // namespace

QList<RecentModule> RecentModules::load()
{
    QSettings settings;
    QList<RecentModule> modules;
    const int count = settings.beginReadArray(QLatin1String(kGroup));
    // At most MaxCount entries are taken even if the file holds more, and skipped entries don't
    // count toward that limit.
    for (int i = 0; i < count && modules.size() < MaxCount; ++i) {
        settings.setArrayIndex(i);
        RecentModule m;
        m.address = settings.value(QStringLiteral("address")).toString();
        // A missing port falls back to the default; a non-numeric one converts to 0, and the check
        // below drops that entry.
        const uint port = settings.value(QStringLiteral("port"), ModuleRegisters::DefaultPort).toUInt();
        if (m.address.isEmpty() || port == 0 || port > 65535)
            continue; // an entry edited by hand into something unusable
        m.port = quint16(port);
        const int type = settings.value(QStringLiteral("type")).toInt();
        // An unknown type number keeps the entry, but as DRAL_TYPE_NONE.
        m.type = isDralModuleType(type) ? t_DRAL_Type(type) : DRAL_TYPE_NONE;
        m.deviceName = settings.value(QStringLiteral("deviceName")).toString();
        m.when = QDateTime::fromString(settings.value(QStringLiteral("when")).toString(), Qt::ISODate);
        modules.append(m);
    }
    settings.endArray();
    return modules;
}

void RecentModules::remember(const RecentModule& module)
{
    QList<RecentModule> modules = load();
    RecentModule first = module;
    for (int i = 0; i < modules.size(); ++i) {
        if (modules.at(i).sameEndpoint(module)) {
            // An empty incoming name inherits the stored one only when the type also matches, so a
            // module now reporting another type starts unnamed.
            if (first.deviceName.isEmpty() && modules.at(i).type == module.type)
                first.deviceName = modules.at(i).deviceName;
            modules.removeAt(i);
            break;
        }
    }
    modules.prepend(first);
    // Trimming comes after the prepend, so a new endpoint added to a full list of 12 pushes out
    // the oldest entry.
    while (modules.size() > MaxCount)
        modules.removeLast();
    store(modules);
}

void RecentModules::setDeviceName(const QString& address, quint16 port, const QString& name)
{
    QList<RecentModule> modules = load();
    for (RecentModule& m : modules) {
        // Only the first matching entry changes. Nothing is written when no entry matches or the
        // name is already the same.
        if (m.address == address && m.port == port && m.deviceName != name) {
            m.deviceName = name;
            store(modules);
            return;
        }
    }
}
