#pragma once

#include <QStyledItemDelegate>

// Paints a state table's cell as the style's plain item panel with its text
// drawn straight on it: the texts change several times a second and each is
// one short line in a column made wide enough, so the style's text layout,
// done twice per cell, is not needed.
class StateTextDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

protected:
    // The panel: background, selection and focus.
    void paintPanel(QPainter* painter, const QStyleOptionViewItem& option) const;
    void paintText(QPainter* painter, const QStyleOptionViewItem& option) const;
};
