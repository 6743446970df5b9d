#include "trendwindow.h"

#include "trends.h"

#include <QTimer>
#include <QVBoxLayout>

#include <qwt_date_scale_draw.h>
#include <qwt_date_scale_engine.h>
#include <qwt_plot.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_grid.h>
#include <qwt_plot_marker.h>

TrendWindow::TrendWindow(const Trends* trends, int i, int k, int m, const QString& title, QWidget* parent)
    : QWidget(parent, Qt::Window), m_trends(trends), m_node(i), m_channel(k), m_meas(m),
      m_plot(new QwtPlot(this)), m_max(new QwtPlotCurve), m_min(new QwtPlotCurve)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(title);
    resize(720, 360);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_plot);
    m_plot->setCanvasBackground(Qt::white);
    auto* scale = new QwtDateScaleDraw(Qt::LocalTime);
    scale->setDateFormat(QwtDate::Second, QStringLiteral("hh:mm:ss"));
    scale->setDateFormat(QwtDate::Minute, QStringLiteral("hh:mm"));
    m_plot->setAxisScaleDraw(QwtPlot::xBottom, scale);
    m_plot->setAxisScaleEngine(QwtPlot::xBottom, new QwtDateScaleEngine(Qt::LocalTime));
    auto* grid = new QwtPlotGrid;
    grid->setMajorPen(QColor(220, 220, 220), 0, Qt::DotLine);
    grid->attach(m_plot);
    // Minimum and maximum per interval: one line while they agree, a band where they differ.
    m_max->setPen(QColor(30, 90, 180), 1.5);
    m_min->setPen(QColor(30, 90, 180, 140), 1.0);
    m_max->attach(m_plot);
    m_min->attach(m_plot);
    auto* timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, &TrendWindow::refresh);
    timer->start(RefreshMs);
    refresh();
}

int TrendWindow::pointCount() const
{
    return int(m_max->dataSize());
}

void TrendWindow::refresh()
{
    const TrendSeries* series = m_trends->series(m_node, m_channel, m_meas);
    if (!series)
        return;
    QVector<double> t;
    QVector<double> lo;
    QVector<double> hi;
    for (const TrendSeries::Point& p : series->points()) {
        t << double(p.timeMs);
        lo << double(p.min);
        hi << double(p.max);
    }
    m_max->setSamples(t, hi);
    m_min->setSamples(t, lo);
    m_plot->detachItems(QwtPlotItem::Rtti_PlotMarker, true);
    m_markCount = 0;
    const qint64 first = t.isEmpty() ? 0 : qint64(t.first());
    for (const TrendSeries::Mark& mark : series->marks()) {
        if (mark.timeMs < first)
            continue;
        auto* marker = new QwtPlotMarker;
        marker->setLineStyle(QwtPlotMarker::VLine);
        const QColor colour = mark.danger ? QColor(200, 30, 30) : QColor(230, 140, 0);
        marker->setLinePen(colour, 1.0, mark.on ? Qt::SolidLine : Qt::DashLine);
        marker->setXValue(double(mark.timeMs));
        // A letter as well as the colour: D danger, A alert; up arrow on, down arrow off.
        QwtText label(QStringLiteral("%1%2").arg(
            mark.danger ? tr("D") : tr("A"), mark.on ? QStringLiteral("\u2191") : QStringLiteral("\u2193")));
        label.setColor(colour);
        marker->setLabel(label);
        // Danger labels at the top, alert labels at the bottom: marks at one moment stay legible.
        marker->setLabelAlignment((mark.danger ? Qt::AlignTop : Qt::AlignBottom) | Qt::AlignRight);
        marker->attach(m_plot);
        ++m_markCount;
    }
    m_plot->replot();
}
