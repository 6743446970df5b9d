#pragma once

#include <QWidget>

class QwtPlot;
class QwtPlotCurve;
class Trends;

// A plot of one measurement's history over time, minimum and maximum per
// interval, with its alert and danger transitions marked; follows the
// history once a second while open.
class TrendWindow : public QWidget
{
    Q_OBJECT

public:
    static constexpr int RefreshMs = 1000;

    TrendWindow(const Trends* trends, int i, int k, int m, const QString& title, QWidget* parent = nullptr);

    QwtPlot* plot() const { return m_plot; }
    // Points plotted by the last refresh.
    int pointCount() const;
    int markCount() const { return m_markCount; }

public slots:
    void refresh();

private:
    const Trends* m_trends;
    int m_node;
    int m_channel;
    int m_meas;
    QwtPlot* m_plot;
    QwtPlotCurve* m_max;
    QwtPlotCurve* m_min;
    int m_markCount = 0;
};
