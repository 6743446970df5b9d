/*
 * Compares two configuration images of one module type. differences() dumps each image through
 * VcfgDump and lets VcfgDiff list the changed fields. firstDifference() cuts the first of those
 * lines to the part before its value. fingerprint() gives a CRC of an image as text.
 */
#include "imagediff.h"

#include "configrecordscan.h"
#include "vcfgdiff.h"
#include "vcfgdump.h"
#include "vibsettings.h"

#include <algorithm>

namespace {

QJsonObject dumpOf(t_DRAL_Type type, const QByteArray& image)
{
    // Only the argument matching type gets the image, so the dump holds that module alone.
    const VIBSettings root(type == DRAL_TYPE_ICP ? image : QByteArray(),
                           type == DRAL_TYPE_REL ? image : QByteArray(),
                           type == DRAL_TYPE_PROX ? image : QByteArray());
    return VcfgDump::dump(root).value(VcfgDump::moduleName(type)).toObject();
}

} // namespace

QStringList ImageDiff::differences(t_DRAL_Type type, const QByteArray& mine, const QByteArray& other)
{
    if (mine == other)
        return {};
    QStringList lines = VcfgDiff::differences(dumpOf(type, mine), dumpOf(type, other));
    if (lines.isEmpty())
        lines << QStringLiteral("Reserved bytes from offset %1").arg(firstDifferingByte(mine, other));
    return lines;
}

QString ImageDiff::firstDifference(t_DRAL_Type type, const QByteArray& mine, const QByteArray& other)
{
    const QStringList lines = differences(type, mine, other);
    if (lines.isEmpty())
        return {};
    // Cuts at the last ": " before " -> ", so "a: b: 1 -> 2" gives "a: b"; without " -> " the
    // search starts at the line's end.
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
    // -1 means equal; if one image is a prefix of the other, the shorter length is returned.
    return a.size() == b.size() ? -1 : n;
}

QString ImageDiff::fingerprint(const QByteArray& image)
{
    const quint32 crc =
        ConfigRecordScan::crc(reinterpret_cast<const quint8*>(image.constData()), image.size());
    // Eight upper-case hex digits, zero-padded.
    return QStringLiteral("%1").arg(crc, 8, 16, QLatin1Char('0')).toUpper();
}
