/*
 * Names an edit-history step by comparing two images of a type with SettingsComparison. A plain
 * change whose rows all lie in measurements switched on, or all in measurements switched off, is
 * named as added or removed measurements. Otherwise it is named by the first differing setting and
 * the count of rows, with the verb in front. No rows leaves the StoredBytes shape. text builds its
 * string at each call, so retranslating only means asking again.
 */
#include "editstepname.h"

#include "littleendian.h"
#include "settingscomparison.h"

#include <QVector>

#include <algorithm>

namespace {
quint16 measurementType(const QByteArray& image, const SettingDifference& row)
{
    const SettingSpan span = SettingCatalogue::span(row.instance());
    // The measurement type is read little-endian at the setting's catalogue offset; zero means the
    // measurement is off.
    return LittleEndian::u16(reinterpret_cast<const quint8*>(image.constData()) + span.offset);
}

bool samePlace(const SettingDifference& row, const SettingPlace& place)
{
    return row.page == SettingDifference::Measurements && row.channel == place.channel &&
           row.measurement == place.measurement;
}

// The measurements the rows enable (added) or disable (removed), when every row belongs
// to one of them and none is both; empty otherwise.
QVector<SettingPlace> switchedMeasurements(const QVector<SettingDifference>& rows, const QByteArray& before,
                                           const QByteArray& after, bool& added)
{
    QVector<SettingPlace> on;
    QVector<SettingPlace> off;
    for (const SettingDifference& row : rows) {
        if (row.field != SettingId::MeasurementType)
            continue;
        const bool wasOff = measurementType(before, row) == 0;
        const bool isOff = measurementType(after, row) == 0;
        // A type that is on both before and after, or off both times, is not a pure add or remove,
        // so no measurement name is used.
        if (wasOff == isOff)
            return {};
        (wasOff ? on : off).append(row.instance().place);
    }
    // Both lists empty, or both non-empty, falls back to the settings name.
    if (on.isEmpty() == off.isEmpty())
        return {};
    const QVector<SettingPlace>& places = on.isEmpty() ? off : on;
    // Every row, not only the type rows, must lie in a switched measurement; a change elsewhere in
    // the same edit falls back to the settings name.
    for (const SettingDifference& row : rows) {
        const bool belongs = std::any_of(places.begin(), places.end(),
                                         [&row](const SettingPlace& p) { return samePlace(row, p); });
        if (!belongs)
            return {};
    }
    added = !on.isEmpty();
    return places;
}
} // namespace

EditStepName EditStepName::of(t_DRAL_Type type, const QByteArray& before, const QByteArray& after, Verb verb)
{
    EditStepName name;
    name.m_verb = verb;
    const SettingsComparison diff = SettingsComparison::of(type, after, before);
    const QVector<SettingDifference>& rows = diff.rows();
    if (rows.isEmpty())
        return name; // the same settings stored otherwise, such as an equal logic
    bool added = false;
    const QVector<SettingPlace> switched =
        verb == Change ? switchedMeasurements(rows, before, after, added) : QVector<SettingPlace>();
    if (!switched.isEmpty()) {
        name.m_shape = added ? AddedMeasurements : RemovedMeasurements;
        name.m_first = {SettingId::MeasurementType, switched.first()};
        name.m_count = switched.size();
        return name;
    }
    name.m_shape = Settings;
    name.m_first = rows.first().instance();
    name.m_offset = rows.first().offset;
    name.m_count = rows.size();
    // Count marks reserved bytes, which have no catalogue field, so it is checked before the field
    // is looked up.
    name.m_nameOnly = rows.size() == 1 && rows.first().field != SettingId::Count &&
                      SettingCatalogue::field(rows.first().field).kind == SettingKind::Name;
    return name;
}

QString EditStepName::text() const
{
    // Places are zero-based and shown one-based: channel 0, measurement 2 reads "measurement 3 of
    // channel 1".
    const int channel = m_first.place.channel + 1;
    const int measurement = m_first.place.measurement + 1;
    if (m_shape == AddedMeasurements)
        return m_count == 1 ? tr("Add measurement %1 of channel %2").arg(measurement).arg(channel)
                            : tr("Add %n measurements", nullptr, m_count);
    if (m_shape == RemovedMeasurements)
        return m_count == 1 ? tr("Remove measurement %1 of channel %2").arg(measurement).arg(channel)
                            : tr("Remove %n measurements", nullptr, m_count);
    switch (m_verb) {
    case Revert:
        return tr("Revert %1").arg(subject());
    case Take:
        return tr("Take %1 from the file").arg(subject());
    case Change:
        break;
    }
    return tr("Change %1").arg(subject());
}

QString EditStepName::subject() const
{
    if (m_shape == StoredBytes)
        return tr("stored bytes");
    QString one;
    const SettingPlace& p = m_first.place;
    if (m_first.id == SettingId::Count) {
        one = tr("reserved bytes from offset %1").arg(m_offset);
    } else {
        const QString label = SettingCatalogue::shownLabel(m_first.id);
        if (p.measurement >= 0)
            one = tr("%1 of channel %2, measurement %3").arg(label).arg(p.channel + 1).arg(p.measurement + 1);
        else if (p.channel >= 0)
            one = tr("%1 of channel %2").arg(label).arg(p.channel + 1);
        else if (p.relay >= 0)
            one = tr("%1 of relay %2").arg(label).arg(p.relay + 1);
        else
            one = label;
    }
    // Example: three rows starting with a label on channel 1 give "X of channel 1 and 2 more",
    // with %n being 2.
    return m_count > 1 ? tr("%1 and %n more", nullptr, m_count - 1).arg(one) : one;
}
