/*
 * Shows the history of one measurement of one node and channel in its own window, which is deleted
 * on close. The constructor builds the plot with a local-time axis, a grid, a maximum curve, a
 * minimum curve and the marks item. refresh then runs once and again every RefreshMs. refresh
 * rereads the series from Trends each time and shows nothing until the measurement has reported.
 * retranslateUi sets the mark letters and the axis title from the series' type, and refresh reruns
 * it whenever that type changes.
 */
#include "trendwindow.h"

#include "measurementtype.h"
#include "trendmarks.h"
#include "trends.h"

#include <QEvent>
#include <QTimer>
#include <QVBoxLayout>

#include <qwt_date_scale_draw.h>
#include <qwt_date_scale_engine.h>
#include <qwt_plot.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_grid.h>

TrendWindow::TrendWindow(const Trends* trends, int i, int k, int m, const QString& title, QWidget* parent)
    : QWidget(parent, Qt::Window), m_trends(trends), m_node(i), m_channel(k), m_meas(m),
      m_plot(new QwtPlot(this)), m_max(new QwtPlotCurve), m_min(new QwtPlotCurve), m_marks(new TrendMarks)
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
    m_marks->attach(m_plot);
    retranslateUi();
    auto* timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, &TrendWindow::refresh);
    timer->start(RefreshMs);
    refresh();
}

int TrendWindow::pointCount() const
{
    return int(m_max->dataSize());
}

int TrendWindow::markCount() const
{
    return m_marks->markCount();
}

QString TrendWindow::amplitudeTitle() const
{
    return m_plot->axisTitle(QwtPlot::yLeft).text();
}

void TrendWindow::retranslateUi()
{
    m_marks->setLabels(tr("A"), tr("D"));
    const TrendSeries* series = m_trends->series(m_node, m_channel, m_meas);
    // Before the measurement has reported there is no series and type 0 is used. Storing it in
    // m_type lets refresh retitle the axis once the real type arrives.
    const int type = series ? series->type() : 0;
    const QString unit = MeasurementType::unit(type);
    const QString name = MeasurementType::name(type);
    QString title = name.isEmpty() ? tr("Value") : name;
    // A name and a unit give "name, unit"; with no name the title falls back to Value.
    if (!unit.isEmpty())
        title = tr("%1, %2").arg(title, unit);
    m_type = type;
    m_plot->setAxisTitle(QwtPlot::yLeft, title);
}

void TrendWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        retranslateUi();
        m_plot->replot();
    }
}

void TrendWindow::refresh()
{
    const TrendSeries* series = m_trends->series(m_node, m_channel, m_meas);
    if (!series)
        return;
    if (series->type() != m_type)
        retranslateUi();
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
    // Marks older than the first plotted point are dropped so that none is drawn before the curve
    // starts. With no points, first is 0 and every mark is kept.
    const qint64 first = t.isEmpty() ? 0 : qint64(t.first());
    std::vector<TrendSeries::Mark> marks;
    for (const TrendSeries::Mark& mark : series->marks())
        if (mark.timeMs >= first)
            marks.push_back(mark);
    m_marks->setMarks(std::move(marks));
    m_plot->replot();
}
