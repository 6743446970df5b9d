/*
 * Paints a cell in three layers: the panel background, then a bar whose width is FractionRole's
 * share of the cell, then the text on top.
 */
#include "fsbardelegate.h"

#include <QPainter>

void FsBarDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    paintPanel(painter, opt);
    const QVariant fraction = index.data(FractionRole);
    if (fraction.isValid()) {
        // The clamp to 0..1 turns out-of-range fractions into an empty or full bar. LevelRole
        // picks the colour, and an unknown level draws in the Normal green.
        const double f = qBound(0.0, fraction.toDouble(), 1.0);
        QColor colour(120, 190, 120);
        switch (index.data(LevelRole).toInt()) {
        case Alert:
            colour = QColor(245, 170, 60);
            break;
        case Danger:
            colour = QColor(220, 60, 60);
            break;
        case NotValid:
            colour = QColor(205, 205, 205);
            break;
        default:
            break;
        }
        QRect bar = option.rect.adjusted(1, 3, -1, -3);
        bar.setWidth(int(bar.width() * f));
        painter->fillRect(bar, colour);
    }
    paintText(painter, opt);
}
