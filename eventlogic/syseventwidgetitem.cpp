/*
 * Builds the framed name field of the event element and keeps it in step with the event's name
 * both ways. Typing stores the name and explains any change the name field makes to it. The
 * event's refresh signal copies the stored name back into the field.
 */
#include "syseventwidgetitem.h"

#include "eventsettings.h"
#include "namefield.h"
#include "schemelayout.h"

#include <QEvent>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolTip>

namespace {
constexpr int kWidth = SchemeLayout::EventWidth;
constexpr int kNameMinWidth = 180;
} // namespace

SysEventWidgetItem::SysEventWidgetItem(EventSettings* event)
    : QFrame(nullptr), m_event(event), m_nameLabel(new QLabel(this)), m_nameEdit(new QLineEdit(this))
{
    setObjectName(QStringLiteral("SysEventWidgetItem"));
    resize(325, 54);
    setFrameShape(QFrame::Box);
    setFrameShadow(QFrame::Raised);
    setLineWidth(2);
    auto* form = new QFormLayout(this);
    m_nameEdit->setObjectName(QStringLiteral("nameEdit"));
    m_nameEdit->setMinimumWidth(kNameMinWidth);
    form->addRow(m_nameLabel, m_nameEdit);
    m_nameLabel->setText(tr("Name"));
    // Activating the layout first gives the frame its minimum size, so the resize to height 0
    // settles on the smallest height the form needs, at the scheme's event width.
    layout()->activate();
    resize(kWidth, 0);

    if (m_event)
        m_nameEdit->setText(m_event->name());
    // Connected after the initial setText, so filling the field does not write the name back to
    // the event.
    connect(m_nameEdit, SIGNAL(textChanged(QString)), this, SLOT(updateName()));
    if (m_event)
        connect(m_event, SIGNAL(RefreshSettings()), this, SLOT(RefreshSettings()));
}

void SysEventWidgetItem::updateName()
{
    if (!m_event)
        return;
    const QString typed = m_nameEdit->text();
    m_event->setName(typed);
    // The field keeps what is typed; what the name field stores instead is said.
    const QString reason = NameField::adjustment(typed);
    const QString note =
        reason.isEmpty() ? QString() : tr("Stored as \"%1\": %2.").arg(NameField::normalized(typed), reason);
    m_nameEdit->setToolTip(note);
    // The tip pops up under the field only while it is shown; the tooltip property keeps the note
    // for hovering.
    if (!note.isEmpty() && m_nameEdit->isVisible())
        QToolTip::showText(m_nameEdit->mapToGlobal(m_nameEdit->rect().bottomLeft()), note, m_nameEdit);
}

void SysEventWidgetItem::RefreshSettings()
{
    if (!m_event)
        return;
    const QString stored = m_event->name();
    // Rewriting an equal text would move the cursor while the user types.
    if (m_nameEdit->text() != stored)
        m_nameEdit->setText(stored);
}

void SysEventWidgetItem::changeEvent(QEvent* event)
{
    QFrame::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        m_nameLabel->setText(tr("Name"));
}
