/*
 * Turns received 32-bit sample words into points ready to plot, and derives from those points what
 * drawing needs. waveformPlotData and spectrumPlotData each choose the x unit and step, then share
 * fillPoints, which drops non-finite samples and computes the ranges. The spectrum path also picks
 * its peaks through highestLines. nearestPointIndex and visibleEnvelope expect points sorted by x.
 * fillPoints produces that order, because x = index * step grows with the index for the positive
 * steps both callers pass.
 */
#include "plotdata.h"

#include "sampleinterpretation.h"

#include <algorithm>
#include <cmath>

namespace {

// Fills points with the finite samples at x = index * step and computes the ranges.
void fillPoints(PlotData& data, const QVector<quint32>& samples, double step)
{
    // Counts every word, finite or not; the dropped ones go into nonFinite, so sampleCount -
    // nonFinite equals points.size().
    data.sampleCount = samples.size();
    data.points.reserve(samples.size());
    for (int i = 0; i < samples.size(); ++i) {
        const float y = SampleInterpretation::sampleValue(samples[i]);
        if (!std::isfinite(y)) {
            ++data.nonFinite;
            continue;
        }
        // x keeps the sample's own index, so a dropped sample leaves a gap instead of shifting
        // later points: with step 0.5, the words 1.0, NaN, 3.0 give points at x 0 and 1.0.
        data.points.append(QPointF(i * step, double(y)));
    }
    // With no finite sample the ranges keep the PlotData defaults (0 to 1), so an axis can still
    // be scaled.
    if (data.points.isEmpty())
        return;

    data.xMin = data.points.first().x();
    data.xMax = data.points.last().x();
    data.yMin = data.yMax = data.points.first().y();
    data.yMinPositive = 0.0;
    for (const QPointF& p : qAsConst(data.points)) {
        data.yMin = std::min(data.yMin, p.y());
        data.yMax = std::max(data.yMax, p.y());
        // 0 stands for "none found yet", so the first positive y is always taken; later ones only
        // if smaller.
        if (p.y() > 0.0 && (data.yMinPositive == 0.0 || p.y() < data.yMinPositive))
            data.yMinPositive = p.y();
    }
    // A single point or a flat line still needs an axis of some width.
    if (data.xMax <= data.xMin)
        data.xMax = data.xMin + step;
    if (data.yMax <= data.yMin) {
        // Example: a flat line at y = -4 gets pad 2 and the range -6 to -2; a flat line at 0 gets
        // the range -1 to 1.
        const double pad = data.yMin != 0.0 ? std::abs(data.yMin) * 0.5 : 1.0;
        data.yMin -= pad;
        data.yMax += pad;
    }
}

} // namespace

PlotData waveformPlotData(const QVector<quint32>& samples, int acqTimeMs)
{
    PlotData data;
    data.kind = PlotData::Kind::Waveform;
    // 0 when the acquisition time is unknown or there are no samples; the axis then counts samples
    // with step 1. Example: 1000 ms over 500 samples gives 2 ms.
    const double spacing = SampleInterpretation::sampleSpacingMs(acqTimeMs, samples.size());
    data.xUnit = spacing > 0.0 ? PlotData::XUnit::Millisecond : PlotData::XUnit::Sample;
    fillPoints(data, samples, spacing > 0.0 ? spacing : 1.0);
    return data;
}

PlotData spectrumPlotData(const QVector<quint32>& samples, double lineWidthHz)
{
    PlotData data;
    data.kind = PlotData::Kind::Spectrum;
    // NaN, infinite, zero and negative widths all fall back to line numbers with step 1.
    const bool hertz = std::isfinite(lineWidthHz) && lineWidthHz > 0.0;
    data.xUnit = hertz ? PlotData::XUnit::Hertz : PlotData::XUnit::Line;
    fillPoints(data, samples, hertz ? lineWidthHz : 1.0);
    // Peaks are taken from the finite points, so PlotPeak::index refers to data.points and not to
    // the position in the received words.
    data.peaks = highestLines(data.points, PlotData::PeakCount);
    return data;
}

QVector<PlotPeak> highestLines(const QVector<QPointF>& points, int count)
{
    QVector<PlotPeak> peaks;
    const int n = points.size();
    for (int i = 0; i < n; ++i) {
        const double y = points[i].y();
        // Only a point strictly higher than its left neighbour can start a maximum; the first
        // point always may.
        if (i > 0 && !(y > points[i - 1].y()))
            continue;
        // A plateau counts once, at its first point.
        int j = i + 1;
        // Walk past equal values. A plateau that then rises is a shoulder, not a peak: y 1, 3, 3,
        // 2 gives one peak at index 1, while y 1, 3, 3, 5 gives none there.
        while (j < n && points[j].y() == y)
            ++j;
        if (j < n && points[j].y() > y)
            continue;
        peaks.append({i, points[i].x(), y});
    }
    // stable_sort keeps equal heights in x order, so among ties the leftmost lines survive the cut
    // below.
    std::stable_sort(peaks.begin(), peaks.end(),
                     [](const PlotPeak& a, const PlotPeak& b) { return a.y > b.y; });
    if (peaks.size() > count)
        peaks.resize(std::max(count, 0));
    return peaks;
}

int nearestPointIndex(const QVector<QPointF>& points, double x)
{
    if (points.isEmpty() || std::isnan(x))
        return -1;
    // The first point whose x is not below the target; the point left of it is the only other
    // candidate.
    const auto it = std::lower_bound(points.begin(), points.end(), x,
                                     [](const QPointF& p, double value) { return p.x() < value; });
    if (it == points.begin())
        return 0;
    if (it == points.end())
        return points.size() - 1;
    const int right = int(it - points.begin());
    // A tie goes to the left point: between x 1 and x 3, a target of 2 returns the index of the
    // point at 1.
    return x - points[right - 1].x() <= points[right].x() - x ? right - 1 : right;
}

QVector<QPointF> visibleEnvelope(const QVector<QPointF>& points, double x0, double x1, int columns)
{
    const auto byX = [](const QPointF& p, double value) {
        return p.x() < value;
    };
    // Starts one point before the first at or after x0, and ends one past the first at or after x1
    // (end is exclusive), so the neighbours just outside the range are included.
    const int first =
        std::max(0, int(std::lower_bound(points.begin(), points.end(), x0, byX) - points.begin()) - 1);
    const int end =
        std::min(int(points.size()),
                 int(std::lower_bound(points.begin(), points.end(), x1, byX) - points.begin()) + 1);
    if (end <= first)
        return {};
    // The points come back unreduced when no column count is given, when there are at most four
    // points per column so reducing would save nothing, or when the x range is empty or inverted.
    if (columns <= 0 || end - first <= 4 * columns || !(x1 > x0))
        return points.mid(first, end - first);

    QVector<QPointF> out;
    out.reserve(4 * columns + 2);
    // Columns per unit of x: 800 columns over 0 to 400 ms gives 2 per ms, so x = 10.3 falls into
    // column 20.
    const double perColumn = columns / (x1 - x0);
    int i = first;
    // Each pass takes one run of consecutive points that fall into the same column. The outside
    // neighbours land in column -1 or in column `columns`, and they form runs of their own.
    while (i < end) {
        const double column = std::floor((points[i].x() - x0) * perColumn);
        int lowest = i, highest = i, last = i;
        for (int j = i + 1; j < end && std::floor((points[j].x() - x0) * perColumn) == column; ++j) {
            last = j;
            if (points[j].y() < points[lowest].y())
                lowest = j;
            if (points[j].y() > points[highest].y())
                highest = j;
        }
        // In x order: the first point, the earlier extreme, the later extreme and the last point.
        // The indices never decrease, so duplicates are adjacent and only adjacent ones need
        // skipping, for example when the first point is also the lowest.
        int keep[4] = {i, std::min(lowest, highest), std::max(lowest, highest), last};
        for (int k = 0; k < 4; ++k) {
            if (k == 0 || keep[k] != keep[k - 1])
                out.append(points[keep[k]]);
        }
        // The next run starts right after this column's last point.
        i = last + 1;
    }
    return out;
}
