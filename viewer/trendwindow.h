#pragma once

#include <QWidget>

class QwtPlot;
class QwtPlotCurve;
class TrendMarks;
class Trends;

// A plot of one measurement's history over time, minimum and maximum per
// interval, on an amplitude axis named with the measurement's unit, with its
// alert and danger transitions marked; follows the history once a second
// while open.
class TrendWindow : public QWidget
{
    Q_OBJECT

public:
    static constexpr int RefreshMs = 1000;

    TrendWindow(const Trends* trends, int i, int k, int m, const QString& title, QWidget* parent = nullptr);

    QwtPlot* plot() const { return m_plot; }
    // Points plotted by the last refresh.
    int pointCount() const;
    int markCount() const;
    const TrendMarks* marks() const { return m_marks; }
    // The amplitude axis's title: the measurement and its unit.
    QString amplitudeTitle() const;

public slots:
    void refresh();

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslateUi();

    const Trends* m_trends;
    int m_node;
    int m_channel;
    int m_meas;
    QwtPlot* m_plot;
    QwtPlotCurve* m_max;
    QwtPlotCurve* m_min;
    TrendMarks* m_marks;
    int m_type = -1; // whose unit the axis title names
};
