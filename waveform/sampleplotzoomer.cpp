/*
 * Rubber-band zoom for a SamplePlot whose tracker always shows the plot's readoutAt text for the
 * cursor, on a translucent white background.
 */
#include "sampleplotzoomer.h"

#include "sampleplot.h"

#include <qwt_picker_machine.h>
#include <qwt_plot_canvas.h>
#include <qwt_text.h>

#include <QBrush>
#include <QPen>

SamplePlotZoomer::SamplePlotZoomer(SamplePlot* plot) : QwtPlotZoomer(plot->canvas()), m_plot(plot)
{
    setTrackerMode(QwtPicker::AlwaysOn);
    setRubberBand(QwtPicker::RectRubberBand);
    setRubberBandPen(QPen(Qt::darkBlue, 1, Qt::DashLine));
    setTrackerPen(QPen(Qt::black));
    // Right click returns to the whole curve; middle click steps back one zoom.
    setMousePattern(QwtEventPattern::MouseSelect2, Qt::RightButton);
    setMousePattern(QwtEventPattern::MouseSelect3, Qt::MiddleButton);
}

QwtText SamplePlotZoomer::trackerTextF(const QPointF& pos) const
{
    // Only x is used: the readout names the point nearest in x, whatever y the cursor is at.
    QwtText text(m_plot->readoutAt(pos.x()));
    text.setBackgroundBrush(QBrush(QColor(255, 255, 255, 220)));
    return text;
}
