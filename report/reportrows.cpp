/*
 * Turns a module's settings image into ReportRows by walking SettingCatalogue's instances for its
 * type. Each instance is formatted twice: as untranslated text for comparison and CSV, and as
 * interface-language text for display. changes() runs SettingsComparison over two images and turns
 * each difference into the before row plus the after value.
 */
#include "reportrows.h"

#include "eventrecord.h"
#include "logicexpression.h"
#include "settingscomparison.h"
#include "settingsinterface.h"

namespace {

// With translated false, the Latin-1 source text is kept, and that is what ReportRow equality
// compares. Indices are shown one-based: channel 1, measurement 4 gives "Channel 2 / Measurement
// 5".
QString placeOf(const SettingPlace& p, SettingPage page, bool translated)
{
    const auto text = [translated](const char* source) {
        return translated ? ReportRows::tr(source) : QString::fromLatin1(source);
    };
    switch (page) {
    case SettingPage::Interface:
        return text(QT_TRANSLATE_NOOP("ReportRows", "Interface"));
    case SettingPage::General:
        return text(QT_TRANSLATE_NOOP("ReportRows", "General"));
    case SettingPage::Channels:
        return text(QT_TRANSLATE_NOOP("ReportRows", "Channel %1")).arg(p.channel + 1);
    case SettingPage::Measurements:
        return text(QT_TRANSLATE_NOOP("ReportRows", "%1 / Measurement %2"))
            .arg(text(QT_TRANSLATE_NOOP("ReportRows", "Channel %1")).arg(p.channel + 1))
            .arg(p.measurement + 1);
    case SettingPage::Relays:
    // Event settings are listed under their relay.
    case SettingPage::Events:
        return text(QT_TRANSLATE_NOOP("ReportRows", "Relay %1")).arg(p.relay + 1);
    }
    // Any page value not listed above gets an empty place.
    return QString();
}

const quint8* bytesOf(const SettingsInterface& module)
{
    return module.image()->data();
}

} // namespace

ReportRow ReportRows::rowOf(const SettingInstance& s, const quint8* image, t_DRAL_Type type)
{
    const SettingField& f = SettingCatalogue::field(s.id);
    ReportRow row{placeOf(s.place, f.page, false),
                  QString::fromLatin1(f.label),
                  QString(),
                  placeOf(s.place, f.page, true),
                  SettingCatalogue::shownLabel(s.id),
                  QString()};
    // Logic settings are decoded from the relay's event record in the image, and the same text is
    // used for display.
    if (f.kind == SettingKind::Logic) {
        row.value = LogicExpression::ofRecord(image + EventRecord::at(s.place.relay));
        row.shownValue = row.value;
    } else {
        row.value = SettingCatalogue::csvText(s, image, type);
        row.shownValue = SettingCatalogue::shownText(s, image, type);
    }
    return row;
}

QVector<ReportRow> ReportRows::of(const SettingsInterface& module)
{
    QVector<ReportRow> out;
    const t_DRAL_Type type = module.moduleType();
    for (const SettingInstance& s : SettingCatalogue::instances(type))
        out.append(rowOf(s, bytesOf(module), type));
    return out;
}

QVector<ReportRows::Change> ReportRows::changes(const SettingsInterface& before, const SettingsInterface& after)
{
    QVector<Change> out;
    const t_DRAL_Type type = before.moduleType();
    if (after.moduleType() != type)
        return out;
    const SettingsComparison diff = SettingsComparison::of(type, before.toBytes(), after.toBytes());
    for (const SettingDifference& d : diff.rows()) {
        if (d.field == SettingId::Count)
            continue;
        // The before row supplies the place and name; only the value is taken from the after
        // image.
        const ReportRow now = rowOf(d.instance(), bytesOf(after), type);
        out.append({rowOf(d.instance(), bytesOf(before), type), now.value, now.shownValue});
    }
    return out;
}
