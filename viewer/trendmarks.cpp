/*
 * Draws a vertical line for each visible alert or danger transition, solid when the condition
 * turns on and dashed when it turns off, each with a letter-and-arrow label where there is room.
 * setMarks and setLabels store their data and call itemChanged. draw splits the canvas into an
 * upper danger lane and a lower alert lane and collects the in-view marks. It lets placeLabels
 * choose which labels fit and records every line and label in m_drawn.
 */
#include "trendmarks.h"

#include <qwt_scale_map.h>

#include <QPainter>

namespace {

QColor colourOf(bool danger)
{
    return danger ? QColor(200, 30, 30) : QColor(230, 140, 0);
}

} // namespace

TrendMarks::TrendMarks()
{
    setZ(20); // above the curves
    // Marks have no y values, so they are kept out of the plot's automatic axis ranges.
    setItemAttribute(QwtPlotItem::AutoScale, false);
}

void TrendMarks::setMarks(std::vector<TrendSeries::Mark> marks)
{
    m_marks = std::move(marks);
    itemChanged();
}

void TrendMarks::setLabels(const QString& alert, const QString& danger)
{
    m_alert = alert;
    m_danger = danger;
    itemChanged();
}

std::vector<bool> TrendMarks::placeLabels(const std::vector<double>& left, const std::vector<double>& width,
                                          double gap)
{
    std::vector<bool> drawn(left.size(), false);
    // Greedy from left to right: a label is kept when it starts at or past the end of the last
    // kept label plus gap. Example with gap 2 and widths of 10: left edges 0, 5 and 12 give true,
    // false, true, because 5 < 12 and 12 is not.
    double free = -1e300;
    for (size_t n = 0; n < left.size(); ++n) {
        if (left[n] < free)
            continue;
        drawn[n] = true;
        free = left[n] + width[n] + gap;
    }
    return drawn;
}

void TrendMarks::draw(QPainter* painter, const QwtScaleMap& xMap, const QwtScaleMap&,
                      const QRectF& canvasRect) const
{
    // m_drawn is mutable because draw is const; it is rebuilt on every paint.
    m_drawn.clear();
    const QFontMetricsF fm(painter->font());
    const double middle = canvasRect.center().y();
    for (bool danger : {true, false}) {
        // Danger above the middle, labels at the top; alert below, labels at the bottom.
        const QRectF lane = danger ? QRectF(canvasRect.left(), canvasRect.top(), canvasRect.width(),
                                            middle - canvasRect.top() - 1)
                                   : QRectF(canvasRect.left(), middle + 1, canvasRect.width(),
                                            canvasRect.bottom() - middle - 1);
        std::vector<const TrendSeries::Mark*> marks;
        std::vector<double> left;
        std::vector<double> width;
        std::vector<QString> texts;
        for (const TrendSeries::Mark& mark : m_marks) {
            const double x = xMap.transform(double(mark.timeMs));
            // Marks whose time maps outside the canvas are skipped, so they get neither a line nor
            // a label.
            if (mark.danger != danger || x < canvasRect.left() || x > canvasRect.right())
                continue;
            // A letter as well as the colour; up arrow on, down arrow off.
            texts.push_back((danger ? m_danger : m_alert) +
                            (mark.on ? QStringLiteral("\u2191") : QStringLiteral("\u2193")));
            marks.push_back(&mark);
            // Labels start 2 pixels to the right of their line; the line's x is recovered below as
            // left minus 2.
            left.push_back(x + 2);
            width.push_back(fm.horizontalAdvance(texts.back()));
        }
        const std::vector<bool> labelled = placeLabels(left, width, 2.0);
        const QColor colour = colourOf(danger);
        for (size_t n = 0; n < marks.size(); ++n) {
            const double x = left[n] - 2;
            painter->setPen(QPen(colour, 1.0, marks[n]->on ? Qt::SolidLine : Qt::DashLine));
            painter->drawLine(QPointF(x, lane.top()), QPointF(x, lane.bottom()));
            Drawn d{danger, QRectF(x, lane.top(), 0, lane.height()), QRectF()};
            if (labelled[n]) {
                d.label =
                    QRectF(left[n], danger ? lane.top() : lane.bottom() - fm.height(), width[n], fm.height());
                painter->setPen(colour);
                painter->drawText(d.label, Qt::AlignLeft | Qt::AlignVCenter, texts[n]);
            }
            m_drawn.push_back(d);
        }
    }
}
