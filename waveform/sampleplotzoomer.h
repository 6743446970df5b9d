#pragma once

#include <qwt_plot_zoomer.h>

class SamplePlot;

// Rubber-band zoom of a SamplePlot whose tracker reads out the nearest sample.
class SamplePlotZoomer : public QwtPlotZoomer
{
    Q_OBJECT

public:
    explicit SamplePlotZoomer(SamplePlot* plot);

protected:
    QwtText trackerTextF(const QPointF& pos) const override;

private:
    const SamplePlot* m_plot;
};
