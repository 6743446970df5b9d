#include "imagediff.h"

#include "eventrecord.h"
#include "logicsequence.h"
#include "vcfgdiff.h"
#include "vcfgdump.h"

#include <QSet>

#include <algorithm>

namespace {

int eventAt(int offset)
{
    for (int k = 0; k < EventRecord::Count; ++k) {
        if (offset >= EventRecord::at(k) + EventRecord::LogicCount &&
            offset < EventRecord::at(k) + EventRecord::Size)
            return k;
    }
    return -1;
}

QVector<LogicElement> schemeOf(const QByteArray& image, int k)
{
    const auto* record = reinterpret_cast<const quint8*>(image.constData()) + EventRecord::at(k);
    const int count = record[EventRecord::LogicCount] | record[EventRecord::LogicCount + 1] << 8;
    const std::unique_ptr<LogicNode> top = LogicSequence::decode(record + EventRecord::Elements, count);
    return LogicSequence::encode(top.get());
}

// Every differing byte lies in event logic that decodes to the same scheme on
// both sides: slots past the count, bytes an element does not use.
bool sameLogicStoredDifferently(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size() || a.size() < EventRecord::at(EventRecord::Count))
        return false;
    QSet<int> events;
    for (int i = 0; i < a.size(); ++i) {
        if (a.at(i) == b.at(i))
            continue;
        const int k = eventAt(i);
        if (k < 0)
            return false;
        events.insert(k);
    }
    for (int k : events) {
        if (schemeOf(a, k) != schemeOf(b, k))
            return false;
    }
    return true;
}

} // namespace

QStringList ImageDiff::differences(t_DRAL_Type type, const QByteArray& mine, const QByteArray& other)
{
    if (mine == other)
        return {};
    QStringList lines =
        VcfgDiff::differences(VcfgDump::dumpImage(type, mine), VcfgDump::dumpImage(type, other));
    if (lines.isEmpty() && !sameLogicStoredDifferently(mine, other))
        lines << QStringLiteral("Reserved bytes from offset %1").arg(firstDifferingByte(mine, other));
    return lines;
}

QString ImageDiff::firstDifference(t_DRAL_Type type, const QByteArray& mine, const QByteArray& other)
{
    const QStringList lines = differences(type, mine, other);
    if (lines.isEmpty()) {
        const int offset = firstDifferingByte(mine, other);
        return offset < 0 ? QString()
                          : QStringLiteral("Event logic stored differently from offset %1").arg(offset);
    }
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
    return a.size() == b.size() ? -1 : n;
}
