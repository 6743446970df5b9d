#pragma once

#include "plotdata.h"

#include <qwt_plot.h>

#include <QRectF>
#include <QVector>

class QwtPlotCurve;
class QwtPlotMagnifier;
class QwtPlotMarker;
class QwtPlotPanner;
class SamplePlotZoomer;

// Draws one PlotData curve: zoom with the wheel and a rubber band, pan with
// Shift+drag, right click back to the whole curve, a tracker that reads out the
// sample under the cursor, and markers on the peaks of a spectrum.
class SamplePlot : public QwtPlot
{
    Q_OBJECT

public:
    explicit SamplePlot(QWidget* parent = nullptr);

    void setPlotData(const PlotData& data);
    const PlotData& plotData() const { return m_data; }
    void setLogarithmic(bool on);
    bool isLogarithmic() const { return m_logarithmic; }

    // The area the curve's ranges give; resetZoom returns to it.
    QRectF baseRect() const;
    void resetZoom();
    // Shows the given part of the curve, as a rubber band selection does.
    void zoomTo(const QRectF& rect);
    QRectF visibleRect() const;

    // What the tracker shows at plot position x: the nearest sample, or empty.
    QString readoutAt(double x) const;
    QString xAxisTitle() const;
    int drawnPointCount() const;

public slots:
    void replot() override;

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void retranslate();
    void updatePeakMarkers();
    void updateCurveSamples();

    PlotData m_data;
    bool m_logarithmic = false;
    QwtPlotCurve* m_curve;
    SamplePlotZoomer* m_zoomer;
    QwtPlotPanner* m_panner;
    QwtPlotMagnifier* m_magnifier;
    QVector<QwtPlotMarker*> m_peakMarkers;
};
