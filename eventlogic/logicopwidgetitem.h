#pragma once

#include <QFrame>

class QLabel;

// The box of an AND, OR or NOT element: a raised frame with the operator's name on top.
class LogicOpWidgetItem : public QFrame
{
    Q_OBJECT

public:
    LogicOpWidgetItem(const QString& text, int width, int height);

private:
    QLabel* m_label;
};
