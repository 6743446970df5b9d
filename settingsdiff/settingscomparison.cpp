#include "settingscomparison.h"

#include "imagediff.h"
#include "vcfgdump.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>

#include <algorithm>

const char* const SettingDifference::EventLogic = "Event logic";

namespace {

// Names that only say which channel, measurement or relay a record is.
bool isIdentity(const QString& key)
{
    return key == QLatin1String("Channel") || key == QLatin1String("№") || key == QLatin1String("Event");
}

// A scheme in its stored order, e.g. "Self ch 1 meas 1 Alert, Self ch 1 meas 1 Danger, AND".
QString schemeText(const QJsonArray& elements)
{
    QStringList parts;
    for (const QJsonValue& value : elements) {
        const QJsonObject e = value.toObject();
        const QString name = e.value(QLatin1String("Element")).toString();
        if (!e.contains(QLatin1String("Source"))) {
            parts << name;
            continue;
        }
        parts << QStringLiteral("%1 ch %2 meas %3 %4")
                     .arg(e.value(QLatin1String("Source")).toString())
                     .arg(e.value(QLatin1String("Channel")).toInt())
                     .arg(e.value(QLatin1String("Measurement")).toInt())
                     .arg(name);
    }
    return parts.join(QStringLiteral(", "));
}

// The keys of a, then those only b has.
QStringList keysOfBoth(const QJsonObject& a, const QJsonObject& b)
{
    QStringList keys = a.keys();
    for (const QString& key : b.keys()) {
        if (!a.contains(key))
            keys << key;
    }
    return keys;
}

class Builder
{
public:
    QVector<SettingDifference> rows;
    int unchanged = 0;

    void compare(const SettingDifference& where, const QString& setting, const QJsonValue& a,
                 const QJsonValue& b)
    {
        if (a == b) {
            ++unchanged;
            return;
        }
        SettingDifference row = where;
        row.setting = setting;
        row.mine = a;
        row.other = b;
        rows.append(row);
    }

    // Every plain setting of a record; a nested object is one level of names, "High Pass / On".
    void record(const SettingDifference& where, const QJsonObject& a, const QJsonObject& b,
                const QStringList& skipped = {})
    {
        for (const QString& key : keysOfBoth(a, b)) {
            if (isIdentity(key) || skipped.contains(key))
                continue;
            const QJsonValue x = a.value(key);
            const QJsonValue y = b.value(key);
            if (x.isObject() || y.isObject()) {
                const QJsonObject ox = x.toObject();
                const QJsonObject oy = y.toObject();
                for (const QString& k : keysOfBoth(ox, oy))
                    compare(where, key + QStringLiteral(" / ") + k, ox.value(k), oy.value(k));
            } else {
                compare(where, key, x, y);
            }
        }
    }

    void channels(const QJsonArray& a, const QJsonArray& b)
    {
        const QString measurements = QStringLiteral("Measurements");
        for (int n = 0; n < std::max(a.size(), b.size()); ++n) {
            const QJsonObject ca = a.at(n).toObject();
            const QJsonObject cb = b.at(n).toObject();
            SettingDifference where;
            where.page = SettingDifference::Channels;
            where.channel = n;
            record(where, ca, cb, {measurements});
            const QJsonArray ma = ca.value(measurements).toArray();
            const QJsonArray mb = cb.value(measurements).toArray();
            where.page = SettingDifference::Measurements;
            for (int m = 0; m < std::max(ma.size(), mb.size()); ++m) {
                where.measurement = m;
                record(where, ma.at(m).toObject(), mb.at(m).toObject());
            }
        }
    }

    void relays(const QJsonArray& a, const QJsonArray& b)
    {
        const QString count = QStringLiteral("Logic count");
        const QString elements = QStringLiteral("Logic elements");
        for (int k = 0; k < std::max(a.size(), b.size()); ++k) {
            const QJsonObject ra = a.at(k).toObject();
            const QJsonObject rb = b.at(k).toObject();
            SettingDifference where;
            where.page = SettingDifference::Relays;
            where.relay = k;
            record(where, ra, rb, {count, elements});
            // The dump names only what each element uses: equal elements are equal logic.
            const QJsonArray ea = ra.value(elements).toArray();
            const QJsonArray eb = rb.value(elements).toArray();
            if (ra.value(count) == rb.value(count) && ea == eb) {
                ++unchanged;
                continue;
            }
            QString ta = schemeText(ea);
            QString tb = schemeText(eb);
            if (ta == tb) { // the counts differ beyond the elements a record can hold
                ta += QStringLiteral(" (%1)").arg(ra.value(count).toInt());
                tb += QStringLiteral(" (%1)").arg(rb.value(count).toInt());
            }
            where.page = SettingDifference::Events;
            compare(where, QLatin1String(SettingDifference::EventLogic), ta, tb);
        }
    }
};

} // namespace

SettingsComparison SettingsComparison::of(t_DRAL_Type type, const QByteArray& mine, const QByteArray& other)
{
    const QJsonObject a = VcfgDump::dumpImage(type, mine);
    const QJsonObject b = VcfgDump::dumpImage(type, other);
    Builder builder;
    const QString interface = QStringLiteral("Interface");
    const QString general = QStringLiteral("General");
    SettingDifference where;
    where.page = SettingDifference::Interface;
    builder.record(where, a.value(interface).toObject(), b.value(interface).toObject());
    if (a.contains(general) || b.contains(general)) {
        where.page = SettingDifference::General;
        builder.record(where, a.value(general).toObject(), b.value(general).toObject());
    }
    builder.channels(a.value(QLatin1String("Channels")).toArray(),
                     b.value(QLatin1String("Channels")).toArray());
    builder.relays(a.value(QLatin1String("Relays")).toArray(), b.value(QLatin1String("Relays")).toArray());

    SettingsComparison result;
    result.m_rows = builder.rows;
    result.m_unchanged = builder.unchanged;
    // Bytes that no setting shows, unless they are event logic stored differently.
    if (result.m_rows.isEmpty() && mine != other && !ImageDiff::differences(type, mine, other).isEmpty()) {
        SettingDifference reserved;
        reserved.offset = ImageDiff::firstDifferingByte(mine, other);
        reserved.setting = QStringLiteral("Reserved bytes from offset %1").arg(reserved.offset);
        result.m_rows.append(reserved);
    }
    return result;
}
