#include "logicopwidgetitem.h"

#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

LogicOpWidgetItem::LogicOpWidgetItem(const QString& text, int width, int height)
    : QFrame(nullptr), m_label(new QLabel(this))
{
    setObjectName(QStringLiteral("LogicOpWidgetItem"));
    resize(70, 90);
    setFrameShape(QFrame::Box);
    setFrameShadow(QFrame::Raised);
    setLineWidth(2);
    setMidLineWidth(0);
    auto* layout = new QVBoxLayout(this);
    // The boxes are only 60 wide: the default margins would leave no room for "AND".
    layout->setContentsMargins(4, 6, 4, 4);
    m_label->setObjectName(QStringLiteral("opLabel"));
    QFont font = m_label->font();
    font.setPointSize(14);
    font.setWeight(75);
    m_label->setFont(font);
    m_label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    layout->addWidget(m_label);
    layout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    m_label->setText(text);
    // The operator boxes are smaller than their contents' natural size; the fixed size wins.
    setMinimumSize(0, 0);
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    resize(width, height);
}
