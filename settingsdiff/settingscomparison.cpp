/*
 * Builds a SettingsComparison by walking the catalogue's setting instances over two full-size
 * images, counting equal settings and turning each differing one into a SettingDifference row that
 * holds its place, key and both values. Event schemes count as equal when
 * LogicSequence::sameScheme says so, and otherwise show as their elements in stored order. The
 * first differing reserved byte adds one final row. The images are kept so that shownValue can
 * later render any row's value in the interface language.
 */
#include "settingscomparison.h"

#include "eventrecord.h"
#include "logicexpression.h"
#include "logicnode.h"
#include "logicsequence.h"
#include "littleendian.h"
#include "t_dral_settings.h"

#include <QJsonArray>
#include <QStringList>

const char* const SettingDifference::EventLogic = "Event logic";

namespace {

// A scheme in its stored order, e.g. "Self ch 1 meas 1 Alert, Self ch 1 meas 1 Danger, AND".
QString storedOrderText(const QJsonObject& record)
{
    // Entries without a Source are operators and are listed by name alone; inputs read "Source ch
    // N meas N Name".
    QStringList parts;
    for (const QJsonValue& value : record.value(QLatin1String("Logic elements")).toArray()) {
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

} // namespace

SettingsComparison SettingsComparison::of(t_DRAL_Type type, const QByteArray& mine, const QByteArray& other)
{
    SettingsComparison result;
    result.m_type = type;
    result.m_mine = mine;
    result.m_other = other;
    // Images of any other size produce no rows and an unchanged count of 0; only the type and the
    // bytes are kept.
    if (mine.size() != int(t_dral_settings::Size) || other.size() != int(t_dral_settings::Size))
        return result;
    const auto* a = reinterpret_cast<const quint8*>(mine.constData());
    const auto* b = reinterpret_cast<const quint8*>(other.constData());
    for (const SettingInstance& s : SettingCatalogue::instances(type)) {
        const SettingField& f = SettingCatalogue::field(s.id);
        // A scheme whose bytes differ but whose logic is equal counts as unchanged rather than
        // becoming a row.
        if (!SettingCatalogue::differs(s, a, b) ||
            (f.kind == SettingKind::Logic &&
             LogicSequence::sameScheme(a + EventRecord::at(s.place.relay), b + EventRecord::at(s.place.relay)))) {
            ++result.m_unchanged;
            continue;
        }
        SettingDifference row;
        row.page = SettingDifference::Page(int(f.page));
        row.channel = s.place.channel;
        row.measurement = s.place.measurement;
        row.relay = s.place.relay;
        row.field = s.id;
        row.setting = QString::fromLatin1(f.key);
        if (f.kind == SettingKind::Logic) {
            QJsonObject x, y;
            SettingCatalogue::dumpInto(x, s, a, type);
            SettingCatalogue::dumpInto(y, s, b, type);
            QString tx = storedOrderText(x);
            QString ty = storedOrderText(y);
            if (tx == ty) { // the counts differ beyond the elements a record can hold
                tx += QStringLiteral(" (%1)").arg(x.value(QLatin1String("Logic count")).toInt());
                ty += QStringLiteral(" (%1)").arg(y.value(QLatin1String("Logic count")).toInt());
            }
            row.mine = tx;
            row.other = ty;
        } else {
            row.mine = SettingCatalogue::json(s, a, type);
            row.other = SettingCatalogue::json(s, b, type);
        }
        result.m_rows.append(row);
    }
    // The reserved row keeps page Reserved and field Count, which shownValue and
    // SettingTransfer::canTake rely on to treat it as having no value.
    const int reserved = SettingCatalogue::firstReservedDifference(type, a, b);
    if (reserved >= 0) {
        SettingDifference row;
        row.offset = reserved;
        row.setting = QStringLiteral("Reserved bytes from offset %1").arg(reserved);
        result.m_rows.append(row);
    }
    return result;
}

QString SettingsComparison::shownValue(const SettingDifference& row, const QByteArray& image) const
{
    // Reserved rows and images of the wrong size show as empty text.
    if (row.field == SettingId::Count || image.size() != int(t_dral_settings::Size))
        return QString();
    const auto* bytes = reinterpret_cast<const quint8*>(image.constData());
    if (SettingCatalogue::field(row.field).kind == SettingKind::Logic) {
        // A scheme shows as the expression read from its relay's event record, not as the
        // catalogue's text.
        return LogicExpression::ofRecord(bytes + EventRecord::at(row.relay));
    }
    return SettingCatalogue::shownText(row.instance(), bytes, m_type);
}
