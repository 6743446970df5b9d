#pragma once

#include "trendseries.h"

#include <qwt_plot_item.h>

#include <QRectF>
#include <QString>

#include <vector>

// The alert and danger transitions of a trend, drawn so that none hides
// another: danger marks in the upper half of the plot with their labels along
// its top edge, alert marks in the lower half with theirs along the bottom; a
// label that would overlap the one before it in its lane is left out (its
// line stays).
class TrendMarks : public QwtPlotItem
{
public:
    TrendMarks();

    void setMarks(std::vector<TrendSeries::Mark> marks);
    void setLabels(const QString& alert, const QString& danger);
    int markCount() const { return int(m_marks.size()); }

    int rtti() const override { return QwtPlotItem::Rtti_PlotUserItem + 1; }
    void draw(QPainter* painter, const QwtScaleMap& xMap, const QwtScaleMap& yMap,
              const QRectF& canvasRect) const override;

    // What the last draw() placed, in canvas coordinates, for checks.
    struct Drawn
    {
        bool danger;
        QRectF line;
        QRectF label; // empty when left out
    };
    const std::vector<Drawn>& drawn() const { return m_drawn; }

    // Of labels at the given left edges (ascending) and widths, which are
    // drawn: each one that starts past the right edge of the last drawn plus gap.
    static std::vector<bool> placeLabels(const std::vector<double>& left, const std::vector<double>& width,
                                         double gap);

private:
    std::vector<TrendSeries::Mark> m_marks;
    QString m_alert;
    QString m_danger;
    mutable std::vector<Drawn> m_drawn;
};
