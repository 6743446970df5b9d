/*
 * A Qwt plot that draws one PlotData as a curve, with up to PeakCount peak markers, and handles
 * zoom, pan and the logarithmic axis. setPlotData stores the data, rebuilds markers and titles,
 * then resets the zoom to baseRect, which leaves headroom for peak labels. Each replot and each
 * resize feeds the curve only the visibleEnvelope of the points in the current x range at the
 * canvas width, so the drawn set follows the zoom while m_data keeps every point. The zoomer,
 * panner and magnifier share the canvas mouse: left drag zooms, Shift and left drag pans, the
 * wheel magnifies.
 */
#include "sampleplot.h"

#include "sampleplotzoomer.h"

#include <qwt_plot_canvas.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_grid.h>
#include <qwt_plot_magnifier.h>
#include <qwt_plot_marker.h>
#include <qwt_plot_panner.h>
#include <qwt_scale_engine.h>
#include <qwt_symbol.h>

#include <QEvent>
#include <QFontMetrics>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {
constexpr int kReadoutDigits = 6;
// The factor the magnifier applies to the shown range per wheel step.
constexpr double kWheelFactor = 0.8;
constexpr double kPeakLabelRoom = 1.35; // headroom above the highest line for its label
constexpr double kCrowdedPeaks = 0.08;  // lines closer than this part of the axis stack their labels
constexpr int kPeakLabelLevels = 3;
constexpr int kPeakLabelSpacing = 6; // px between a line and its label
const QColor kCurveColor(0, 90, 170);
const QColor kPeakColor(200, 40, 30);

QString number(double value)
{
    // Readouts and peak labels follow the current locale, with up to six significant digits.
    return QLocale().toString(value, 'g', kReadoutDigits);
}
} // namespace

SamplePlot::SamplePlot(QWidget* parent)
    : QwtPlot(parent), m_curve(new QwtPlotCurve), m_zoomer(nullptr), m_panner(nullptr), m_magnifier(nullptr)
{
    auto* canvas = new QwtPlotCanvas(this);
    canvas->setFrameStyle(QFrame::Box | QFrame::Plain);
    canvas->setPalette(Qt::white);
    setCanvas(canvas);
    // With auto replot off, changes collect until replot, which also recomputes the curve samples.
    setAutoReplot(false);

    auto* grid = new QwtPlotGrid;
    grid->setMajorPen(QColor(220, 220, 220), 0, Qt::DotLine);
    grid->attach(this);

    m_curve->setPen(kCurveColor, 0);
    m_curve->setRenderHint(QwtPlotItem::RenderAntialiased, false);
    m_curve->attach(this);

    // A fixed pool of markers, one per possible peak; updatePeakMarkers only shows or hides them
    // and never creates any.
    for (int i = 0; i < PlotData::PeakCount; ++i) {
        auto* marker = new QwtPlotMarker;
        marker->setSymbol(
            new QwtSymbol(QwtSymbol::Triangle, QBrush(kPeakColor), QPen(kPeakColor), QSize(9, 9)));
        marker->setVisible(false);
        marker->attach(this);
        m_peakMarkers.append(marker);
    }

    m_zoomer = new SamplePlotZoomer(this);
    m_panner = new QwtPlotPanner(canvas);
    m_panner->setMouseButton(Qt::LeftButton, Qt::ShiftModifier);
    m_magnifier = new QwtPlotMagnifier(canvas);
    m_magnifier->setMouseButton(Qt::NoButton); // right button belongs to the zoomer
    m_magnifier->setWheelFactor(kWheelFactor);

    retranslate();
    // Starts from an empty PlotData, so titles, ranges and the zoom base are valid before any
    // read.
    setPlotData(PlotData());
}

void SamplePlot::setPlotData(const PlotData& data)
{
    m_data = data;
    // A lone sample has no line to draw; a dot shows it.
    m_curve->setSymbol(m_data.points.size() == 1 ? new QwtSymbol(QwtSymbol::Ellipse, QBrush(kCurveColor),
                                                                 QPen(kCurveColor), QSize(7, 7))
                                                 : nullptr);
    // The markers and titles come first because the x unit and peaks may have changed; resetZoom
    // then replots with them.
    updatePeakMarkers();
    retranslate();
    resetZoom();
}

void SamplePlot::setLogarithmic(bool on)
{
    // Unchanged state returns early, so the user's zoom is not reset for nothing.
    if (on == m_logarithmic)
        return;
    m_logarithmic = on;
    if (on)
        setAxisScaleEngine(QwtPlot::yLeft, new QwtLogScaleEngine);
    else
        setAxisScaleEngine(QwtPlot::yLeft, new QwtLinearScaleEngine);
    // Log and linear ranges differ, so the zoom goes back to a base rect built for the new scale.
    resetZoom();
}

QRectF SamplePlot::baseRect() const
{
    double yMin = m_data.yMin;
    double yMax = m_data.yMax;
    if (m_logarithmic) {
        // Only positive values have a place on a logarithmic axis; the rest sit below it.
        if (m_data.yMinPositive > 0.0) {
            // Example: positive values from 0.01 to 50 give an axis from 0.005 to 100.
            yMin = m_data.yMinPositive / 2;
            yMax = std::max(m_data.yMax, m_data.yMinPositive) * 2;
        } else {
            yMin = 1e-3;
            yMax = 1.0;
        }
        if (!m_data.peaks.isEmpty())
            yMax *= std::pow(yMax / yMin, kPeakLabelRoom - 1.0);
    } else {
        // Example: y from 0 to 10 gives -0.5 to 10.5 without peaks and -0.5 to 13.5 with them.
        const double span = yMax - yMin;
        yMin -= span * 0.05;
        yMax += span * (m_data.peaks.isEmpty() ? 0.05 : kPeakLabelRoom - 1.0);
    }
    // Built with yMin as top, so zoomTo reads top as the lower y bound and bottom as the upper
    // one.
    return QRectF(QPointF(m_data.xMin, yMin), QPointF(m_data.xMax, yMax));
}

void SamplePlot::resetZoom()
{
    // The zoomer gets the same rect as its base, so its zoom stack starts from it again.
    zoomTo(baseRect());
    m_zoomer->setZoomBase(baseRect());
}

void SamplePlot::zoomTo(const QRectF& rect)
{
    setAxisScale(QwtPlot::xBottom, rect.left(), rect.right());
    setAxisScale(QwtPlot::yLeft, rect.top(), rect.bottom());
    replot();
}

QRectF SamplePlot::visibleRect() const
{
    const QwtScaleDiv& x = axisScaleDiv(QwtPlot::xBottom);
    const QwtScaleDiv& y = axisScaleDiv(QwtPlot::yLeft);
    // Reports the current scales, whether zoom, pan or wheel set them.
    return QRectF(QPointF(x.lowerBound(), y.lowerBound()), QPointF(x.upperBound(), y.upperBound()));
}

QString SamplePlot::readoutAt(double x) const
{
    const int i = nearestPointIndex(m_data.points, x);
    // With no points the readout is empty, so the tracker shows nothing.
    if (i < 0)
        return QString();
    const QPointF& p = m_data.points[i];
    return tr("%1: %2\n%3: %4").arg(xAxisTitle(), number(p.x()), tr("Amplitude"), number(p.y()));
}

QString SamplePlot::xAxisTitle() const
{
    switch (m_data.xUnit) {
    case PlotData::XUnit::Millisecond:
        return tr("Time, ms");
    case PlotData::XUnit::Line:
        return tr("Line");
    case PlotData::XUnit::Hertz:
        return tr("Frequency, Hz");
    case PlotData::XUnit::Sample:
        break;
    }
    return tr("Sample");
}

int SamplePlot::drawnPointCount() const
{
    // The points handed to the curve at the last replot or resize, after the envelope reduction,
    // not the data's point count.
    return int(m_curve->dataSize());
}

void SamplePlot::replot()
{
    // The envelope is recomputed before drawing so that it matches the axes about to be shown.
    updateCurveSamples();
    QwtPlot::replot();
}

void SamplePlot::resizeEvent(QResizeEvent* event)
{
    QwtPlot::resizeEvent(event);
    // The canvas width gives the envelope's column count, so a new size needs new samples.
    updateCurveSamples();
}

// A long curve is drawn as its envelope on the canvas's pixel columns: the same
// picture for a fraction of the line segments.
void SamplePlot::updateCurveSamples()
{
    // updateAxes first, so axisScaleDiv already holds the range just set by zoomTo, the panner or
    // the magnifier.
    updateAxes();
    const QwtScaleDiv& x = axisScaleDiv(QwtPlot::xBottom);
    m_curve->setSamples(visibleEnvelope(m_data.points, x.lowerBound(), x.upperBound(), canvas()->width()));
}

void SamplePlot::changeEvent(QEvent* event)
{
    QwtPlot::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
        // Peak labels are rebuilt as well, since they are formatted through number().
        updatePeakMarkers();
        replot();
    }
}

void SamplePlot::retranslate()
{
    setAxisTitle(QwtPlot::xBottom, xAxisTitle());
    setAxisTitle(QwtPlot::yLeft, tr("Amplitude"));
}

void SamplePlot::updatePeakMarkers()
{
    // Labels of neighbouring lines are stacked so that they do not cover each other.
    const double width = m_data.xMax - m_data.xMin;
    QVector<int> byX(m_data.peaks.size());
    std::iota(byX.begin(), byX.end(), 0);
    // Peaks are stored highest first; crowding is judged on their order in x.
    std::sort(byX.begin(), byX.end(), [this](int a, int b) { return m_data.peaks[a].x < m_data.peaks[b].x; });
    QVector<int> level(m_data.peaks.size(), 0);
    for (int k = 1; k < byX.size(); ++k) {
        const double gap = (m_data.peaks[byX[k]].x - m_data.peaks[byX[k - 1]].x) / width;
        // A peak close to its left neighbour goes one level up, wrapping after three: at x 10, 12,
        // 14 and 16 on a 0 to 100 axis the levels are 0, 1, 2, 0.
        if (gap < kCrowdedPeaks)
            level[byX[k]] = (level[byX[k - 1]] + 1) % kPeakLabelLevels;
    }

    for (int i = 0; i < m_peakMarkers.size(); ++i) {
        QwtPlotMarker* marker = m_peakMarkers[i];
        // Markers beyond the number of peaks are hidden; a waveform has no peaks, so all of them
        // are hidden.
        if (i >= m_data.peaks.size()) {
            marker->setVisible(false);
            continue;
        }
        const PlotPeak& peak = m_data.peaks[i];
        marker->setValue(peak.x, peak.y);
        // Labels of lines near the ends of the axis lean inwards so that they stay readable.
        const double at = (peak.x - m_data.xMin) / width;
        // Near the right end the label sits left of the point, near the left end right of it, and
        // in between it is centred.
        const Qt::Alignment side = at > 0.9 ? Qt::AlignLeft : at < 0.1 ? Qt::AlignRight : Qt::AlignHCenter;
        marker->setLabelAlignment(Qt::AlignTop | side);
        QwtText label(QStringLiteral("%1\n%2").arg(number(peak.x), number(peak.y)));
        label.setColor(kPeakColor);
        QFont font = label.font();
        font.setPointSizeF(font.pointSizeF() * 0.85);
        label.setFont(font);
        marker->setLabel(label);
        // Each level lifts the label by two text lines, the height of the two-line label, so
        // stacked labels do not overlap.
        marker->setSpacing(kPeakLabelSpacing + level[i] * 2 * QFontMetrics(font).height());
        marker->setVisible(true);
    }
}
