/*
 * Draws an item cell in two steps. paint copies the option, fills it from the model index, draws
 * the style's item panel (with a focus frame when the cell has focus), and then draws the text
 * with a single drawText call inside the style's side margins.
 */
#include "statetextdelegate.h"

#include <QApplication>
#include <QPainter>

void StateTextDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const
{
    // The incoming option is const, and initStyleOption fills the copy's text, font, alignment and
    // palette from the index.
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    paintPanel(painter, opt);
    paintText(painter, opt);
}

void StateTextDelegate::paintPanel(QPainter* painter, const QStyleOptionViewItem& option) const
{
    const QWidget* widget = option.widget;
    // Without a view widget, the application style is used.
    const QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &option, painter, widget);
    if (option.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        // Only the common QStyleOption part (rect, state, palette and so on) is copied, because
        // the focus option is a different type.
        focus.QStyleOption::operator=(option);
        focus.rect = style->subElementRect(QStyle::SE_ItemViewItemFocusRect, &option, widget);
        focus.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
        style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, widget);
    }
}

void StateTextDelegate::paintText(QPainter* painter, const QStyleOptionViewItem& option) const
{
    // An empty cell gets only its panel.
    if (option.text.isEmpty())
        return;
    const QWidget* widget = option.widget;
    const QStyle* style = widget ? widget->style() : QApplication::style();
    const QPalette::ColorGroup group =
        option.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    const QPalette::ColorRole role =
        option.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text;
    // The margin the style leaves on either side of an item's text.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    // Saved and restored, so the font and pen set here do not carry over to the next cell the
    // painter draws.
    painter->save();
    painter->setFont(option.font);
    painter->setPen(option.palette.color(group, role));
    // If the style's focus-frame margin is 2, the text rect loses 3 pixels on each side;
    // TextSingleLine keeps the text on one line.
    painter->drawText(option.rect.adjusted(margin, 0, -margin, 0),
                      int(option.displayAlignment) | Qt::TextSingleLine, option.text);
    painter->restore();
}
