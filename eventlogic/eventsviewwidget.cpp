/*
 * Builds the events page: a relay combo box filled by SysEventSelection, the scheme view of the
 * chosen event, a warnings list and a what-if panel. Choosing an event sets it into the scheme
 * view. Each schemeChanged, and each relay enable change, rebuilds the warnings. Relay settings
 * handed over while the page is hidden are kept back in m_installPending until the page is shown
 * or installed() is called, so the selection never points into relays that may be replaced first.
 * The truth-table and k-of-n buttons work on the scheme's tree. insertVotingGate stores a gate,
 * checks what was stored and puts the old logic back when the check fails.
 */
#include "eventsviewwidget.h"

#include "eventslogicalschemeview.h"
#include "logicevaluator.h"
#include "logiclint.h"
#include "logicsequence.h"
#include "modulerelaysettings.h"
#include "relaysettings.h"
#include "settingsinterface.h"
#include "syseventselection.h"
#include "truthtabledialog.h"
#include "votinggate.h"
#include "votinggatedialog.h"
#include "whatifpanel.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int kEventBoxMinWidth = 300;
}

EventsViewWidget::EventsViewWidget(QWidget* parent)
    : QWidget(parent), m_label(new QLabel(this)), m_eventBox(new QComboBox(this)),
      m_schemeView(new EventsLogicalSchemeView(this)), m_selection(nullptr), m_whatIf(nullptr),
      m_warningsLabel(new QLabel(this)), m_warnings(new QListWidget(this))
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
    auto* middle = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(m_schemeView, 1);
    m_warningsLabel->setObjectName(QStringLiteral("warningsLabel"));
    left->addWidget(m_warningsLabel);
    m_warnings->setObjectName(QStringLiteral("warningsList"));
    m_warnings->setMaximumHeight(110);
    m_warnings->setWordWrap(true);
    left->addWidget(m_warnings);
    middle->addLayout(left, 1);
    m_whatIf = new WhatIfPanel(m_schemeView, this);
    m_whatIf->setFixedWidth(330);
    middle->addWidget(m_whatIf);
    layout->addLayout(middle, 1);
    m_warningsLabel->setText(tr("Warnings"));
    connect(m_schemeView, &EventsLogicalSchemeView::schemeChanged, this, &EventsViewWidget::updateWarnings);
    connect(m_whatIf->truthTableButton(), &QPushButton::clicked, this, &EventsViewWidget::showTruthTable);
    connect(m_whatIf->votingButton(), &QPushButton::clicked, this, &EventsViewWidget::askVotingGate);

    // The selection fills m_eventBox; it is created once the scheme view exists, since its signal
    // feeds setSysEvent.
    m_selection = new SysEventSelection(m_eventBox);
    connect(m_selection, SIGNAL(sysEventSelected(EventSettings*)), this, SLOT(setSysEvent(EventSettings*)));
}

EventsViewWidget::~EventsViewWidget()
{
    // The scheme view empties itself while it is destroyed; nobody here listens any more.
    disconnect(m_schemeView, nullptr, this, nullptr);
    // The what-if panel also listens to the scheme view and is cut off from it for the same
    // reason.
    disconnect(m_schemeView, nullptr, m_whatIf, nullptr);
}

void EventsViewWidget::setRelaySettings(ModuleRelaySettings* relays)
{
    // The previous relays may be gone already; their connections are safe to cut.
    for (const QMetaObject::Connection& c : qAsConst(m_relayConnections))
        disconnect(c);
    m_relayConnections.clear();
    m_relays = relays;
    // Switching a relay off or on in the relay table changes what its logic means.
    if (m_relays)
        for (int r = 0; r < m_relays->count(); ++r)
            m_relayConnections << connect(m_relays->relay(r), &RelaySettings::enableStateChanged, this,
                                          &EventsViewWidget::updateWarnings);
    // Cleared first; it is set again only on the hidden path below.
    m_installPending = false;
    if (relays && !isVisible()) {
        // Nothing may point into the previous relays, which can go before this page is shown.
        m_selection->setRelaySettings(nullptr);
        m_installPending = true;
        return;
    }
    // A visible page takes the relays at once.
    m_selection->setRelaySettings(relays);
}

EventsViewWidget* EventsViewWidget::installed()
{
    if (m_installPending) {
        m_installPending = false;
        // The deferred install happens once; later calls return this unchanged.
        m_selection->setRelaySettings(m_relays);
    }
    // Returns this so that a caller can chain on it, as insertVotingGate does.
    return this;
}

void EventsViewWidget::showEvent(QShowEvent* event)
{
    // Called before the base showEvent, so the page is filled by the time it appears.
    installed();
    QWidget::showEvent(event);
}

void EventsViewWidget::reloadScheme()
{
    // A page not built yet shows the relay's logic as it is when it is built.
    if (m_installPending)
        return;
    m_schemeView->setEvent(m_selection->currentEvent());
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
    m_label->setText(tr("Relay"));
    m_warningsLabel->setText(tr("Warnings"));
    // A page not built yet is built in the new language when it is.
    if (m_installPending)
        return;
    // refill rebuilds the combo texts in the new language; the scheme is then rebuilt for the
    // current event.
    m_selection->refill();
    m_schemeView->setEvent(m_selection->currentEvent());
}

void EventsViewWidget::updateWarnings()
{
    m_warnings->clear();
    EventSettings* event = m_schemeView->event();
    if (!event)
        return;
    const SettingsInterface* module =
        m_relays ? qobject_cast<SettingsInterface*>(m_relays->parent()) : nullptr;
    const QVector<LogicWarning> all =
        module ? LogicLint::check(*module) : LogicLint::checkEvent(*event, nullptr);
    for (const LogicWarning& w : all) {
        // Keeps general warnings (relay < 0) and those that touch this event. Example: for event
        // index 2, relay 0 with otherRelay 2 is kept, while relay 0 with otherRelay 1 is dropped.
        if (w.relay >= 0 && w.relay != event->index() && w.otherRelay != event->index())
            continue;
        QString text = w.text;
        // A SameLogic warning seen from the other side names the first relay, 1-based: relay index
        // 0 shows as "relay 1".
        if (w.kind == LogicWarning::SameLogic && w.relay != event->index())
            text = tr("the same logic as relay %1").arg(w.relay + 1);
        m_warnings->addItem(text);
    }
    if (m_warnings->count() == 0)
        m_warnings->addItem(tr("No warnings."));
}

void EventsViewWidget::showTruthTable()
{
    EventSettings* event = m_schemeView->event();
    if (!event)
        return;
    // A non-modal dialog built from the tree as it is now, and deleted when closed.
    auto* dialog = new TruthTableDialog(m_schemeView->tree(), event->displayName(), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
}

void EventsViewWidget::askVotingGate()
{
    EventSettings* event = m_schemeView->event();
    if (!event)
        return;
    // The dialog is offered the inputs of the current tree; that temporary tree lives until the
    // end of this statement.
    VotingGateDialog dialog(LogicEvaluator(m_schemeView->tree().get()).inputs(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const std::unique_ptr<LogicNode> current = m_schemeView->tree();
    bool replace = false;
    // Only existing logic needs a confirmation, and No is the default answer.
    if (current) {
        if (QMessageBox::question(
                this, tr("Insert k of n"),
                tr("The relay already has logic. Replace it with %1 of %2?").arg(dialog.k()).arg(dialog.n()),
                QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
            return;
        replace = true;
    }
    insertVotingGate(dialog.k(), dialog.conditions(), replace);
}

bool EventsViewWidget::insertVotingGate(int k, const QVector<LogicElement>& conditions, bool replace)
{
    // Asked of a page not shown yet, it works on the relay's scheme as the page would show it.
    EventSettings* event = installed()->m_schemeView->event();
    const std::unique_ptr<LogicNode> gate = VotingGate::build(k, conditions);
    // Returns false without storing when there is no event, when k and the conditions give no
    // gate, or when logic exists and replace is false.
    if (!event || !gate || (m_schemeView->tree() && !replace))
        return false;
    // The current logic is encoded here so it can be put back.
    const QVector<LogicElement> before = LogicSequence::encode(m_schemeView->tree().get());
    if (!LogicSequence::store(*event, LogicSequence::encode(gate.get()))) {
        QMessageBox::critical(this, tr("Event logic error"), tr("Maximum logic elements limit exceeded!"),
                              QMessageBox::Ok);
        return false;
    }
    // What is stored must be k of n, checked on every combination of the conditions.
    const std::unique_ptr<LogicNode> stored = LogicSequence::decode(*event);
    if (!VotingGate::isKOfN(stored.get(), k, conditions)) {
        // Rolls back to the previous logic and rebuilds the view from it.
        LogicSequence::store(*event, before);
        m_schemeView->setEvent(event);
        QMessageBox::critical(
            this, tr("Insert k of n"),
            tr("The stored logic is not %1 of %2; it was not kept.").arg(k).arg(conditions.size()));
        return false;
    }
    // Rebuilds the view from what was stored; its schemeChanged then refreshes the warnings.
    m_schemeView->setEvent(event);
    return true;
}
