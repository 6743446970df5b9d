#pragma once

#include "statetextdelegate.h"

// Draws a full-scale fraction as a horizontal bar behind the cell's text,
// coloured by the measurement's alert and danger state, grey while its
// channel has no valid data.
class FsBarDelegate : public StateTextDelegate
{
    Q_OBJECT

public:
    enum Role { FractionRole = Qt::UserRole + 1, LevelRole };
    enum Level { Normal, Alert, Danger, NotValid };

    using StateTextDelegate::StateTextDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};
