#include "eventsviewwidget.h"

#include "eventslogicalschemeview.h"
#include "syseventselection.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
constexpr int kEventBoxMinWidth = 300;
}

EventsViewWidget::EventsViewWidget(QWidget* parent)
    : QWidget(parent), m_label(new QLabel(this)), m_eventBox(new QComboBox(this)),
      m_schemeView(new EventsLogicalSchemeView(this)), m_selection(nullptr)
{
    setObjectName(QStringLiteral("EventsViewWidget"));
    resize(481, 334);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_label->setObjectName(QStringLiteral("label"));
    m_label->setText(tr("Relay"));
    top->addWidget(m_label);
    m_eventBox->setObjectName(QStringLiteral("eventBox"));
    m_eventBox->setMinimumWidth(kEventBoxMinWidth);
    top->addWidget(m_eventBox);
    layout->addLayout(top);
    m_schemeView->setObjectName(QStringLiteral("schemeView"));
    m_schemeView->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    layout->addWidget(m_schemeView);

    m_selection = new SysEventSelection(m_eventBox);
    connect(m_selection, SIGNAL(sysEventSelected(EventSettings*)), this, SLOT(setSysEvent(EventSettings*)));
}

void EventsViewWidget::setRelaySettings(ModuleRelaySettings* relays)
{
    m_selection->setRelaySettings(relays);
}

void EventsViewWidget::setSysEvent(EventSettings* event)
{
    m_schemeView->setEvent(event);
}

void EventsViewWidget::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::LanguageChange)
        return;
    m_selection->refill();
    m_label->setText(tr("Relay"));
    m_schemeView->setEvent(m_selection->currentEvent());
}
