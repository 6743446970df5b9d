/*
 * Paints a check-box cell from the model's CheckStateRole and toggles it by mouse or keyboard
 * without opening an editor widget. paint and editorEvent both place the box through
 * indicatorRect, so a click only counts when it lands where the box was drawn. A press remembers
 * its index in m_pressedIndex, and the following release acts only on that same index.
 */
#include "checkboxitemdelegate.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

CheckBoxItemDelegate::CheckBoxItemDelegate(QObject* parent, Qt::Alignment alignment)
    : QStyledItemDelegate(parent), m_alignment(alignment)
{
}

QWidget* CheckBoxItemDelegate::createEditor(QWidget*, const QStyleOptionViewItem&, const QModelIndex&) const
{
    // No editor widget: every change goes through editorEvent writing CheckStateRole.
    return nullptr;
}

QRect CheckBoxItemDelegate::indicatorRect(const QStyleOptionViewItem& option) const
{
    QStyleOptionButton button;
    const QRect box = QApplication::style()->subElementRect(QStyle::SE_CheckBoxIndicator, &button);
    const QRect& cell = option.rect;
    int x;
    // Example for a cell from x = 0 to 99 and a 16-pixel box: left gives 8, right gives 99 - 24 =
    // 75, centred gives 42.
    if (m_alignment & Qt::AlignLeft)
        x = cell.left() + box.width() / 2;
    else if (m_alignment & Qt::AlignRight)
        x = cell.right() - box.width() * 3 / 2;
    else
        x = cell.left() + (cell.width() - box.width()) / 2;
    const int y = cell.top() + (cell.height() - box.height()) / 2;
    return QRect(x, y, box.width(), box.height());
}

void CheckBoxItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const
{
    const QVariant background = index.data(Qt::BackgroundRole);
    const bool selected = option.state & QStyle::State_Selected;
    // A model-supplied background wins over the selection highlight.
    if (background.canConvert<QBrush>())
        painter->fillRect(option.rect, background.value<QBrush>());
    else if (selected)
        painter->fillRect(option.rect, option.palette.highlight());
    const QVariant state = index.data(Qt::CheckStateRole);
    if (!state.isValid())
        return; // an inactive cell stays blank
    const int checkState = state.toInt();
    QStyleOptionButton button;
    button.state = (index.flags() & Qt::ItemIsEditable) ? QStyle::State_Enabled : QStyle::State_ReadOnly;
    if (option.state & QStyle::State_MouseOver)
        button.state |= QStyle::State_MouseOver;
    // Selected cells also get the hovered look.
    if (selected)
        button.state |= QStyle::State_Selected | QStyle::State_MouseOver;
    if (checkState == Qt::Unchecked)
        button.state |= QStyle::State_Off;
    else if (checkState == Qt::PartiallyChecked)
        button.state |= QStyle::State_NoChange;
    else if (checkState == Qt::Checked)
        button.state |= QStyle::State_On;
    button.rect = indicatorRect(option);
    QApplication::style()->drawControl(QStyle::CE_CheckBox, &button, painter);
}

bool CheckBoxItemDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                       const QStyleOptionViewItem& option, const QModelIndex& index)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // Recorded so that a release after dragging in from another cell does nothing.
        m_pressedIndex = index;
        break;
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && index.isValid() && m_pressedIndex == index) {
            m_pressedIndex = QPersistentModelIndex();
            // A release beside the box, though inside the cell, leaves the value alone.
            if (indicatorRect(option).contains(mouse->pos())) {
                // Anything but Checked, including PartiallyChecked, becomes Checked.
                const bool checked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
                model->setData(index, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
            }
        }
        break;
    }
    case QEvent::MouseButtonDblClick:
        // Consumed, so a double click does not reach the base handling.
        return true;
    case QEvent::KeyPress: {
        // Space toggles the focused cell, as it toggles a check box.
        const int key = static_cast<QKeyEvent*>(event)->key();
        const QVariant state = index.data(Qt::CheckStateRole);
        if ((key == Qt::Key_Space || key == Qt::Key_Select) && state.isValid() &&
            (index.flags() & Qt::ItemIsEditable)) {
            model->setData(index, state.toInt() == Qt::Checked ? Qt::Unchecked : Qt::Checked,
                           Qt::CheckStateRole);
            return true;
        }
        break;
    }
    default:
        break;
    }
    // Presses, non-toggling keys and other events still go to the base implementation.
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}
