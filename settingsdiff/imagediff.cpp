/*
 * Compares two settings images by laying each over its type's defaults, walking the catalogue's
 * setting instances and emitting one "path: this -> other" line per differing setting, then
 * sorting the lines by setting path. Plain settings are formatted through VcfgDiff::line from
 * their JSON values. An event scheme is skipped when LogicSequence::sameScheme finds both schemes
 * equal; otherwise both are dumped to JSON, diffed with VcfgDiff::differences and prefixed with
 * the relay. firstDifference shortens the first line to its setting name, or falls back to a byte
 * offset when no setting line exists.
 */
#include "imagediff.h"

#include "defaultimage.h"
#include "settingcatalogue.h"
#include "eventrecord.h"
#include "logicsequence.h"
#include "vcfgdiff.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// A short image reads as its type's defaults beyond its end.
t_dral_settings fullImage(t_DRAL_Type type, const QByteArray& bytes)
{
    // Starts from the defaults and overwrites only the bytes supplied, capped at Size; a 10-byte
    // input replaces the first 10 bytes and keeps the default tail, and input beyond Size is
    // ignored.
    t_dral_settings image = DefaultImage::make(type);
    std::copy_n(bytes.constData(), std::min(bytes.size(), int(t_dral_settings::Size)),
                reinterpret_cast<char*>(image.data()));
    return image;
}

} // namespace

QStringList ImageDiff::differences(t_DRAL_Type type, const QByteArray& mine, const QByteArray& other)
{
    return lines(type, mine, other, true);
}

QStringList ImageDiff::settingDifferences(t_DRAL_Type type, const QByteArray& mine, const QByteArray& other)
{
    return lines(type, mine, other, false);
}

QStringList ImageDiff::lines(t_DRAL_Type type, const QByteArray& mine, const QByteArray& other, bool reserved)
{
    // Byte-equal inputs need no parsing; this is also why the result is empty when nothing
    // differs.
    if (mine == other)
        return {};
    const t_dral_settings x = fullImage(type, mine);
    const t_dral_settings y = fullImage(type, other);
    const quint8* a = x.data();
    const quint8* b = y.data();
    std::vector<std::pair<QString, QString>> named; // path, line
    for (const SettingInstance& s : SettingCatalogue::instances(type)) {
        if (!SettingCatalogue::differs(s, a, b))
            continue;
        const QString path = SettingCatalogue::path(s);
        if (SettingCatalogue::field(s.id).kind != SettingKind::Logic) {
            named.emplace_back(path, VcfgDiff::line(path, SettingCatalogue::json(s, a, type),
                                                    SettingCatalogue::json(s, b, type)));
            continue;
        }
        // Schemes are compared from the relay's event record, so a scheme stored in another order
        // but equal as logic adds no line.
        const int event = EventRecord::at(s.place.relay);
        if (LogicSequence::sameScheme(a + event, b + event))
            continue;
        // The elements as the dump shows them, under the relay.
        QJsonObject ea, eb;
        SettingCatalogue::dumpInto(ea, s, a, type);
        SettingCatalogue::dumpInto(eb, s, b, type);
        // Relays are counted from 1 in the path, so relay 0 reads "Relays[0+1]", that is
        // "Relays[1] / ".
        const QString relay = QStringLiteral("Relays[%1] / ").arg(s.place.relay + 1);
        for (const QString& line : VcfgDiff::differences(ea, eb))
            named.emplace_back(relay + line.left(line.indexOf(QLatin1String(": "))), relay + line);
    }
    // A stable sort keeps catalogue order among entries whose paths are equal.
    std::stable_sort(named.begin(), named.end(),
                     [](const auto& l, const auto& r) { return l.first < r.first; });
    QStringList lines;
    for (const auto& entry : named)
        lines << entry.second;
    // Only differences() asks for the reserved-bytes line; settingDifferences() passes false and
    // gets -1 here.
    const int offset = reserved ? SettingCatalogue::firstReservedDifference(type, a, b) : -1;
    if (offset >= 0)
        lines << QStringLiteral("Reserved bytes from offset %1").arg(offset);
    return lines;
}

QString ImageDiff::firstDifference(t_DRAL_Type type, const QByteArray& mine, const QByteArray& other)
{
    const QStringList lines = differences(type, mine, other);
    // No lines can still mean different bytes, for example an event scheme stored differently but
    // equal as logic, or bytes beyond Size; equal inputs give -1 and an empty text.
    if (lines.isEmpty()) {
        const int offset = firstDifferingByte(mine, other);
        return offset < 0 ? QString()
                          : QStringLiteral("Event logic stored differently from offset %1").arg(offset);
    }
    // Searching backwards from " -> " finds the separator just before the values, so a key that
    // itself contains ": " stays whole: "Alert: Under: 1 -> 2" yields "Alert: Under". A line with
    // no ": ", such as the reserved-bytes line, is returned whole.
    const int colon =
        lines.first().lastIndexOf(QStringLiteral(": "), lines.first().indexOf(QStringLiteral(" -> ")));
    return colon < 0 ? lines.first() : lines.first().left(colon);
}

int ImageDiff::firstDifferingByte(const QByteArray& a, const QByteArray& b)
{
    const int n = std::min(a.size(), b.size());
    for (int i = 0; i < n; ++i) {
        if (a.at(i) != b.at(i))
            return i;
    }
    // When one array is a prefix of the other, the first differing byte is the one just past the
    // shorter array, at offset n.
    return a.size() == b.size() ? -1 : n;
}
