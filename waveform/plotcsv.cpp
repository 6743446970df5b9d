/*
 * Writes a curve as CSV to a device: comment lines, a header naming the x unit and the amplitude,
 * then one x,y row per point. The numbers come from QString::number, whose output does not depend
 * on the locale. infoBlockComments turns an information block into hex comment lines that can be
 * passed to write.
 */
#include "plotcsv.h"

#include <QIODevice>
#include <QTextStream>

namespace PlotCsv {

namespace {
constexpr int kInfoBytesPerLine = 25;
constexpr int kXDigits = 15; // enough for any line or time position
constexpr int kYDigits = 9;  // every float reads back exactly
} // namespace

QString xColumn(PlotData::XUnit unit)
{
    switch (unit) {
    case PlotData::XUnit::Millisecond:
        return QStringLiteral("time [ms]");
    case PlotData::XUnit::Line:
        return QStringLiteral("line");
    case PlotData::XUnit::Hertz:
        return QStringLiteral("frequency [Hz]");
    case PlotData::XUnit::Sample:
        // Sample, like any value not listed, falls through to the sample column name.
        break;
    }
    return QStringLiteral("sample");
}

QString yColumn()
{
    return QStringLiteral("amplitude");
}

QStringList infoBlockComments(const SampleInterpretation::InfoBlock& info)
{
    QStringList lines;
    for (int start = 0; start < int(info.size()); start += kInfoBytesPerLine) {
        // Each line begins with the offset of its first byte as three decimal digits. For example,
        // a 60-byte block gives lines at 000, 025 and 050, the last holding 10 bytes.
        QString line = QStringLiteral("information block %1:").arg(start, 3, 10, QLatin1Char('0'));
        for (int k = start; k < std::min(start + kInfoBytesPerLine, int(info.size())); ++k)
            line += QStringLiteral(" %1").arg(info[size_t(k)], 2, 16, QLatin1Char('0'));
        lines << line;
    }
    return lines;
}

bool write(QIODevice& out, const PlotData& data, const QStringList& comments)
{
    QTextStream stream(&out);
    stream.setCodec("UTF-8");
    for (const QString& comment : comments)
        stream << "# " << comment << '\n';
    stream << xColumn(data.xUnit) << ',' << yColumn() << '\n';
    for (const QPointF& p : data.points)
        stream << QString::number(p.x(), 'g', kXDigits) << ',' << QString::number(p.y(), 'g', kYDigits)
               << '\n';
    // Flushing first means device write errors show up in the stream status checked below.
    stream.flush();
    return stream.status() == QTextStream::Ok;
}

} // namespace PlotCsv
