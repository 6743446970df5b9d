#pragma once

#include <QPointF>
#include <QVector>

// A line of a spectrum picked as a peak: its position in the points and its coordinates.
struct PlotPeak
{
    int index = -1;
    double x = 0.0;
    double y = 0.0;
};

// One curve ready to draw and to export: the finite samples as points in x
// order, their ranges, and for a spectrum its highest lines. Built from the
// received words by the pure functions below; the plot widget only draws it.
struct PlotData
{
    enum class Kind { Waveform, Spectrum };
    enum class XUnit { Sample, Millisecond, Line, Hertz };

    static constexpr int PeakCount = 5;

    Kind kind = Kind::Waveform;
    XUnit xUnit = XUnit::Sample;
    QVector<QPointF> points;
    int sampleCount = 0; // as received, shown or not
    int nonFinite = 0;   // NaN or infinite samples, left out of points
    // Ranges of the points; never empty, so an axis can always be scaled to them.
    double xMin = 0.0;
    double xMax = 1.0;
    double yMin = 0.0;
    double yMax = 1.0;
    double yMinPositive = 0.0; // smallest y above 0 (logarithmic axis); 0 when there is none
    QVector<PlotPeak> peaks;   // spectrum only, highest first

    bool isEmpty() const { return points.isEmpty(); }
};

// Waveform words to points: x in milliseconds when the acquisition time is known, else in samples.
PlotData waveformPlotData(const QVector<quint32>& samples, int acqTimeMs);
// Spectrum words to points: x in hertz when the line width is known, else in lines.
PlotData spectrumPlotData(const QVector<quint32>& samples, double lineWidthHz);

// The `count` highest local maxima of points (one per plateau), highest first.
QVector<PlotPeak> highestLines(const QVector<QPointF>& points, int count);
// Index of the point whose x is nearest to x (points in x order); -1 when there are none.
int nearestPointIndex(const QVector<QPointF>& points, double x);

// What a line through points looks like between x0 and x1 on `columns` pixel
// columns: per column its first, lowest, highest and last point, plus the
// neighbours just outside the range so that the line runs to the edges. Ranges
// with few points come back whole.
QVector<QPointF> visibleEnvelope(const QVector<QPointF>& points, double x0, double x1, int columns);
