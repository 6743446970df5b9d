#pragma once

#include <QPersistentModelIndex>
#include <QStyledItemDelegate>

// Draws a cell as a lone check box and toggles it when a click is released on the
// box or Space is pressed on the cell.
class CheckBoxItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    CheckBoxItemDelegate(QObject* parent, Qt::Alignment alignment);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

    // Where the indicator sits inside a cell.
    QRect indicatorRect(const QStyleOptionViewItem& option) const;

private:
    const Qt::Alignment m_alignment;
    QPersistentModelIndex m_pressedIndex;
};
