/*
 * Builds the main window, wires its actions and the module session's reports to handlers, and
 * keeps the enabled actions and the shown module-type page in step with the connection. The
 * constructor restores geometry, creates the table model, status widgets, progress dialog and the
 * write and firmware flows, then installs the last stored configuration and reference. With
 * VisibleFirst only one page is built, and completeBuild adds the others and the waveform window
 * after the first frame. The worker's reports reach onOpStarted and onOpEnded, which drive the
 * progress dialog and reportEnd and then refresh the actions. Closing saves window, tab and type
 * settings and the edited configuration, then stops the session with m_closing set so late reports
 * are dropped.
 */
#include "mainwindow.h"

#include "configuratoroptions.h"
#include "connectionstatus.h"
#include "edithistory.h"
#include "eventslogicalschemeview.h"
#include "eventsviewwidget.h"
#include "firmwareflow.h"
#include "openconnectiondialog.h"
#include "operationprogress.h"
#include "pagetables.h"
#include "qtlingo.h"
#include "recentmodulestracker.h"
#include "reportexportaction.h"
#include "settingsinterface.h"
#include "statusfacts.h"
#include "storedconfiguration.h"
#include "tableviewsettings.h"
#include "vibsettings.h"
#include "waveformwindow.h"
#include "writeflow.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDebug>
#include <QMenu>
#include <QMessageBox>
#include <QSettings>
#include <QStackedLayout>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>

namespace {
// Settings group holding size, position and dock state, read by restoreWindowState and written by
// closeEvent.
const char kWindowGroup[] = "MainWindow";

// Per-type key of the page's chosen tab: a prefix P gives "P_TabIndex", read by addPage and
// written by closeEvent.
QString tabIndexKey(t_DRAL_Type type)
{
    return MainWindowForm::pagePrefix(type) + QStringLiteral("_TabIndex");
}

// Waveform and spectrum reads report in the waveform window, so onOpStarted and onOpEnded leave
// the main progress dialog and report out of them.
bool isSampleOp(ModuleOp op)
{
    return op == ModuleOp::ReadWaveform || op == ModuleOp::ReadSpectrum;
}
} // namespace

MainWindow::MainWindow(QWidget* parent, WindowBuild build)
    : QMainWindow(parent), m_pageStack(new QStackedLayout), m_report(this)
{
    // Registered so a t_DRAL_Type can cross the queued connections from the worker's thread, such
    // as module_type_change.
    qRegisterMetaType<t_DRAL_Type>("t_DRAL_Type");
    // With a zero interval, the many start() calls of one burst of edits collapse into a single
    // updateChangedCount once control returns to the event loop.
    m_changedCountTimer.setSingleShot(true);
    m_changedCountTimer.setInterval(0);
    connect(&m_changedCountTimer, &QTimer::timeout, this, &MainWindow::updateChangedCount);

    m_ui.setupUi(this);
    m_facts = new StatusFacts(m_ui.statusBar);
    setWindowTitle(QCoreApplication::applicationName() + QStringLiteral(" - ") +
                   QCoreApplication::applicationVersion());

    QtLingo* lingo = QtLingo::instance();
    // The language menu shows the translator's own actions, so choosing one goes straight to it
    // and comes back as a LanguageChange event.
    m_ui.menuLanguage->addActions(lingo->actions());
    // Before the window state is restored: the state holds the history panel's place.
    buildEditMenu();
    buildKeys();

    restoreWindowState();

    auto* central = new QWidget(this);
    central->setLayout(m_pageStack);
    setCentralWidget(central);
    // Made before any page is added, because addPage registers every page with it.
    m_tables = new PageTables(this);
    // Stays until the next message: it names what a cell refused or stored instead.
    connect(m_tables, &PageTables::noted, m_ui.statusBar,
            [this](const QString& text) { m_ui.statusBar->showMessage(text); });

    m_connectionStatus = new ConnectionStatus(this);
    m_ui.toolBar->addSeparator();
    m_ui.toolBar->addWidget(m_connectionStatus);
    // The type shown when the window last closed, ICP when none was stored; a stored value that is
    // not a module type still builds the ICP page.
    const auto storedType =
        static_cast<t_DRAL_Type>(QSettings().value(QStringLiteral("module_type"), DRAL_TYPE_ICP).toInt());
    // The first frame shows one page; the others wait when they may.
    if (build == WindowBuild::Whole)
        addPages();
    else
        addPage(isDralModuleType(storedType) ? storedType : DRAL_TYPE_ICP);
    // Unlocked: no module is connected yet, so the user may switch types.
    setModuleType(storedType, false);

    lingo->setUp(ConfiguratorOptions::catalogs());

    buildMarksWidgets();
    watchEdits();
    // These three are made after the pages and before connectActions and connectSession, which
    // connect to them; made later, those connections would have null senders or receivers.
    m_progress = new OperationProgress(this);
    m_write = new WriteFlow(m_session, m_report, this);
    m_firmware = new FirmwareFlow(m_session, this);
    connectActions();
    connectSession();

    // The configuration of the last run, else the defaults of every type.
    applySettings(StoredConfiguration::edited());
    // The reference is what the changed-cell marks and the changed count compare with.
    setReference(StoredConfiguration::reference());
    connect(m_ui.actionWaveform, &QAction::triggered, this, [this] {
        // The action can fire before the deferred build has run, and m_waveformWindow exists only
        // after completeBuild.
        completeBuild();
        m_waveformWindow->show();
        m_waveformWindow->raise();
        m_waveformWindow->activateWindow();
    });

    // The lambdas read m_settings and m_currentModuleType when the report runs, so it sees the
    // root and type current then, not those of construction.
    auto* report = new ReportExportAction(
        this, [this] { return m_settings; }, [this] { return m_currentModuleType; });
    report->setAsFoundSource([this](t_DRAL_Type type) { return asFoundImage(type); });
    report->setFirmwareSource([this](t_DRAL_Type type) { return firmwareOf(type); });
    m_ui.menuConfiguration->addAction(report);
    // The compare actions come after the report; the separator and Quit then close the menu.
    buildCompareActions();
    m_ui.menuConfiguration->addSeparator();
    m_ui.menuConfiguration->addAction(m_ui.actionQuit);
    connect(m_ui.actionQuit, &QAction::triggered, this, &QWidget::close);

    m_ui.retranslateUi(this);
    // With no link yet this leaves Open connection enabled, if idle, and the connected-only
    // actions disabled.
    updateActionState();
    // Whole builds everything now; VisibleFirst defers the rest until the first frame is shown.
    if (build == WindowBuild::Whole)
        completeBuild();
    else
        FirstFrame::then(this, [this] { completeBuild(); });
}

// What the first frame does not show. No module is connected before the window is
// on the screen, so nothing read is missed meanwhile.
void MainWindow::completeBuild()
{
    // Called from the first-frame callback and from the waveform action, possibly both; only the
    // first call builds.
    if (m_built)
        return;
    m_built = true;
    // addPage skips pages already built, so only the types still missing are added.
    addPages();
    // Made before any read: it learns the acquisition time from every configuration read.
    m_waveformWindow = new WaveformWindow(&m_session.worker(), this);
}

MainWindow::~MainWindow()
{
    // The tables and schemes point into the settings root, which goes before the pages do.
    m_tables->setSettings(nullptr);
    // The reference is released the same way as the settings, for the same reason.
    m_tables->setReference(nullptr);
    // Each Events view holds relay settings taken from the root, so they are dropped before the
    // root goes.
    for (EventsViewWidget* view : m_ui.eventsViews())
        view->setRelaySettings(nullptr);
    // Normally closeEvent has done this; a window destroyed without closing must not leave the link open.
    stopSession();
}

// What the cut-short operation still reports is of no use to a closing window.
void MainWindow::stopSession()
{
    // Set first, so any handler still reached sees the window as closing and shows nothing.
    m_closing = true;
    // Removes every connection from the worker and the session to this window before the session
    // is stopped, so the stop's own reports reach no handler here.
    m_session.worker().disconnect(this);
    m_session.disconnect(this);
    m_session.stop();
}

void MainWindow::addPages()
{
    // Every module type; addPage ignores those already built.
    for (t_DRAL_Type type : DralModuleTypes)
        addPage(type);
}

// A page built late shows the settings and marks the others show and reports its edits as they do.
void MainWindow::addPage(t_DRAL_Type type)
{
    // Non-module types and pages already built return at once, so repeated calls (setModuleType
    // calls this on each change) cost little.
    if (!isDralModuleType(type) || m_ui.page(type))
        return;
    QTabWidget* page = m_ui.buildPage(this, type);
    m_pageStack->addWidget(page);
    // The tab last chosen on this page, or the first when none was stored.
    page->setCurrentIndex(QSettings().value(tabIndexKey(type), 0).toInt());
    m_tables->addPage(type, page, MainWindowForm::pagePrefix(type));
    // Connected before the relays are given: the Events page then builds only when shown.
    EventsViewWidget* events = m_ui.eventsView(type);
    // Each scheme change restarts the zero-interval timer, so one count follows a burst.
    connect(events->schemeView(), &EventsLogicalSchemeView::schemeChanged, &m_changedCountTimer,
            qOverload<>(&QTimer::start));
    connect(events->schemeView(), &EventsLogicalSchemeView::schemeChanged, m_history,
            &EditHistory::noteChange);
    // Before the first settings are applied m_settings is null, and the view gets no relays here.
    if (m_settings)
        events->setRelaySettings(m_settings->settings(type)->relays());
}

void MainWindow::restoreWindowState()
{
    QSettings settings;
    settings.beginGroup(kWindowGroup);
    // Without stored values: 800 by 700 at (200, 100).
    resize(settings.value(QStringLiteral("size"), QSize(800, 700)).toSize());
    move(settings.value(QStringLiteral("pos"), QPoint(200, 100)).toPoint());
    const QVariant state = settings.value(QStringLiteral("state"));
    // No dock state stored, as on a first run: the window opens maximized instead.
    if (state.isValid())
        restoreState(state.toByteArray());
    else
        setWindowState(windowState() | Qt::WindowMaximized);
}

void MainWindow::connectActions()
{
    connect(m_ui.actionOpenConnection, &QAction::triggered, this, &MainWindow::openConnection);
    // Closing goes through the session; the worker's closed signal then refreshes the actions.
    connect(m_ui.actionCloseConnection, &QAction::triggered, this, [this] { m_session.close(); });
    // The three type actions share one slot, which tells them apart by sender().
    for (QAction* action : {m_ui.action_ICP, m_ui.action_REL, m_ui.action_PROX})
        connect(action, &QAction::triggered, this, &MainWindow::module_type_toggle);
    connect(m_ui.actionConfigNew, &QAction::triggered, this, &MainWindow::newConfiguration);
    connect(m_ui.actionConfigLoad, &QAction::triggered, this, &MainWindow::loadConfigurationFromFile);
    connect(m_ui.actionConfigSave, &QAction::triggered, this, &MainWindow::saveConfigurationToFile);
    connect(m_ui.actionFirmwareUpdate, &QAction::triggered, m_firmware, &FirmwareFlow::update);
    // The module restart runs as a session operation, whose end reaches reportEnd.
    connect(m_ui.actionReset, &QAction::triggered, this, [this] { m_session.restart(); });
    connect(m_ui.actionWriteConfig, &QAction::triggered, this, &MainWindow::writeConfig);
    connect(m_ui.actionReadConfig, &QAction::triggered, this, &MainWindow::readConfig);
}

// The worker lives in the session's thread: its reports arrive queued.
void MainWindow::connectSession()
{
    const Dral_ICPConnection* worker = &m_session.worker();
    // Opening and closing both change what may be done, so each refreshes the actions.
    connect(worker, &Dral_ICPConnection::closed, this, &MainWindow::updateActionState);
    connect(worker, &Dral_ICPConnection::opened, this, &MainWindow::updateActionState);
    connect(worker, &Dral_ICPConnection::error, this, &MainWindow::onConnectionError);
    connect(worker, &Dral_ICPConnection::opStarted, this, &MainWindow::onOpStarted);
    // Progress goes straight to the dialog, without passing through the window.
    connect(worker, &Dral_ICPConnection::opProgress, m_progress, &OperationProgress::progress);
    // A type the module reports locks the type actions to it.
    connect(worker, &Dral_ICPConnection::module_type_change, this, &MainWindow::update_module_type);
    // The end comes from the session, not the worker: it carries whether someone awaits the
    // result.
    connect(&m_session, &ModuleSession::opEnded, this, &MainWindow::onOpEnded);
    // Parented to the window, which owns and deletes it.
    new RecentModulesTracker(m_session, this);

    // What a write left on the module becomes the reference and the status bar's module facts.
    connect(m_write, &WriteFlow::moduleHolds, this, &MainWindow::setReferenceImage);
    connect(m_write, &WriteFlow::moduleHolds, m_facts, &StatusFacts::tablesFromModule);
    connect(m_write, &WriteFlow::restartEnded, this, &MainWindow::reportEnd);
    connect(m_write, &WriteFlow::finished, this, &MainWindow::updateActionState);
    connect(m_firmware, &FirmwareFlow::targetChanged, this, &MainWindow::updateActionState);
    // During the firmware flow's reconnection Open connection stays disabled until an
    // updateActionState runs.
    connect(m_firmware, &FirmwareFlow::reconnecting, m_ui.actionOpenConnection,
            [this] { m_ui.actionOpenConnection->setEnabled(false); });
}

QString MainWindow::statusText() const
{
    return m_connectionStatus->text();
}

bool MainWindow::statusLit() const
{
    return m_connectionStatus->isLit();
}

bool MainWindow::isOpInProgress() const
{
    // A write runs several operations in a row, so it counts as running between them too, when no
    // progress dialog is shown.
    return m_progress->isRunning() || m_write->isRunning();
}

QProgressDialog* MainWindow::progressDialog() const
{
    return m_progress->dialog();
}

void MainWindow::presetDialog(OpenConnectionDialog& dialog) const
{
    // Only what was given overrides the dialog: an empty address keeps the one it remembers, and
    // the port only after setModulePort; the scan range is always set, even when empty.
    if (!m_presetAddress.isEmpty())
        dialog.setIpAddress(m_presetAddress);
    if (m_portPreset)
        dialog.setPort(m_modulePort);
    dialog.setScanRange(m_presetScanRange);
}

void MainWindow::openConnection()
{
    OpenConnectionDialog dialog(this);
    presetDialog(dialog);
    // Cancelled: nothing is opened.
    if (dialog.exec() != QDialog::Accepted)
        return;
    openFromDialog(dialog);
}

void MainWindow::connectTo(const QString& address, quint16 port)
{
    // The dialog unseen, as if OK was pressed at once: it remembers what it
    // would remember and gives its choice of reading the configuration.
    OpenConnectionDialog dialog(this);
    presetDialog(dialog);
    dialog.setIpAddress(address);
    // Port 0 keeps the port the dialog already holds.
    if (port != 0)
        dialog.setPort(port);
    // An invalid address, or Open connection disabled because a link is open or an operation runs,
    // does nothing.
    if (!OpenConnectionDialog::isValidAddress(dialog.ipAddress()) || !m_ui.actionOpenConnection->isEnabled())
        return;
    openFromDialog(dialog);
}

void MainWindow::openFromDialog(const OpenConnectionDialog& dialog)
{
    // Disabled at once, so a second open cannot start before the opened or closed signal calls
    // updateActionState.
    m_ui.actionOpenConnection->setEnabled(false);
    // Another module may answer there: what an earlier one held is no as-found of it.
    m_asFound.clear();
    m_facts->setShown(m_currentModuleType, DRAL_TYPE_NONE);
    // The dialog's choice decides whether a configuration read follows the open.
    m_session.open({dialog.ipAddress(), dialog.port()}, dialog.autoReadConfig());
}

void MainWindow::onOpStarted(ModuleOp op)
{
    // Sample reads report in the waveform window, which stays usable while they run.
    if (m_progress->isRunning() || m_closing || isSampleOp(op))
        return;
    m_progress->start(Dral_ICPConnection::opText(op));
    updateActionState();
}

void MainWindow::onOpEnded(const ModuleOpResult& result, bool awaited)
{
    if (isSampleOp(result.op))
        return;
    // Finished before the closing check, so the dialog also goes away during a close.
    m_progress->finish();
    if (m_closing)
        return;
    // After a successful configuration read the status facts get the module's type and exactly
    // t_dral_settings::Size bytes of the session image.
    if (result.op == ModuleOp::ReadConfig && result.ok() && m_session.image())
        m_facts->moduleRead(
            worker().moduleType(),
            QByteArray(reinterpret_cast<const char*>(m_session.image()->data()), t_dral_settings::Size));
    // An operation someone waits for is told by that one (a write's steps, a comparison's read).
    if (!awaited)
        reportEnd(result);
    // Also refreshed while closing is false, whether or not the result was reported here.
    updateActionState();
}

void MainWindow::reportEnd(const ModuleOpResult& result)
{
    // Reads go to finishRead, which may ask before replacing unsaved edits.
    if (result.op == ModuleOp::ReadConfig) {
        finishRead(result);
        return;
    }
    // The firmware flow claims the end of an open it started itself, and then reports it.
    if (m_firmware->reportOpenEnd(result))
        return;
    // Without a link the connection error has said everything.
    if (result.status != ModuleOpResult::NoLink)
        m_report.show(Dral_ICPConnection::opText(result.op), result.ok(), result.error);
}

void MainWindow::updateActionState()
{
    // For example, connected and idle enables Close, Reset, Read and Write and disables Open;
    // connected and busy disables all five.
    const bool connected = worker().isConnected();
    const bool idle = !isOpInProgress();
    m_ui.actionOpenConnection->setEnabled(!connected && idle);
    for (QAction* action :
         {m_ui.actionCloseConnection, m_ui.actionReset, m_ui.actionReadConfig, m_ui.actionWriteConfig})
        action->setEnabled(connected && idle);
    // The firmware update does not depend on the link, only on idleness and the flow's target.
    m_ui.actionFirmwareUpdate->setEnabled(idle && m_firmware->canUpdate());
    // Waveform needs a link and a module type with samples, not idleness, since sample reads keep
    // the window usable.
    m_ui.actionWaveform->setEnabled(connected && WaveformWindow::hasSamples(worker().moduleType()));
    updateCompareActions(connected, idle);
    updateConnectionStatus(connected);
}

void MainWindow::updateConnectionStatus(bool connected)
{
    if (connected)
        m_connectionStatus->showConnected(worker().deviceName(), worker().deviceInfo(),
                                          worker().firmwareVersion());
    else
        m_connectionStatus->showDisconnected();
    // The current type again, locked exactly while connected: the type actions are disabled with a
    // module and enabled again after it goes.
    setModuleType(m_currentModuleType, connected);
}

void MainWindow::setModuleType(t_DRAL_Type type, bool locked)
{
    m_currentModuleType = type;
    m_typeLocked = locked;
    // The changed count is for the current type's tables, so a new type needs a new count.
    m_changedCountTimer.start();
    m_history->setActiveType(type);
    // The first time a type is shown, its page is built here.
    addPage(type);
    // All are unchecked, then the one of the type checked; a type that is none of the three leaves
    // none checked.
    for (QAction* action : {m_ui.action_ICP, m_ui.action_REL, m_ui.action_PROX}) {
        action->setEnabled(!locked);
        action->setChecked(false);
    }
    switch (type) {
    case DRAL_TYPE_ICP:
        m_ui.action_ICP->setChecked(true);
        break;
    case DRAL_TYPE_REL:
        m_ui.action_REL->setChecked(true);
        break;
    case DRAL_TYPE_PROX:
        m_ui.action_PROX->setChecked(true);
        break;
    default:
        break;
    }
    if (QTabWidget* page = m_ui.page(type))
        m_pageStack->setCurrentWidget(page);
    // A message about another page or another module is no longer true here.
    if (m_facts->setShown(type, worker().isConnected() ? worker().moduleType() : DRAL_TYPE_NONE))
        m_ui.statusBar->clearMessage();
}

void MainWindow::update_module_type(t_DRAL_Type type)
{
    // Locked: the connected module decides the type.
    setModuleType(type, true);
    qDebug() << "module type" << int(type);
}

void MainWindow::module_type_toggle(bool en)
{
    // Unchecking a type action changes nothing; only the action being checked does.
    if (!en)
        return;
    const QObject* source = sender();
    if (source == m_ui.action_ICP)
        setModuleType(DRAL_TYPE_ICP, false);
    else if (source == m_ui.action_REL)
        setModuleType(DRAL_TYPE_REL, false);
    else if (source == m_ui.action_PROX)
        setModuleType(DRAL_TYPE_PROX, false);
}

void MainWindow::onConnectionError(QString descr)
{
    // While closing, connection errors are not shown.
    if (m_closing)
        return;
    QMessageBox::critical(this, tr("Connection error"), descr, QMessageBox::Ok);
}

void MainWindow::changeEvent(QEvent* event)
{
    // The base class first, then the window's own texts once the language has changed.
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        m_ui.retranslateUi(this);
        TableViewSettings::instance()->retranslate();
        retranslateCompareActions();
        retranslateMarks();
        // Refreshing the actions also rewrites the connection status texts in the new language.
        updateActionState();
        m_facts->retranslate();
        m_ui.statusBar->clearMessage(); // said in the other language
    }
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    QSettings settings;
    // A minimized window's geometry is not stored, so the next run does not start from it.
    if (!isMinimized()) {
        settings.beginGroup(kWindowGroup);
        settings.setValue(QStringLiteral("state"), saveState());
        settings.setValue(QStringLiteral("size"), size());
        settings.setValue(QStringLiteral("pos"), pos());
        settings.endGroup();
    }
    for (t_DRAL_Type type : DralModuleTypes)
        if (const QTabWidget* page = m_ui.page(type))
            settings.setValue(tabIndexKey(type), page->currentIndex());
    settings.setValue(QStringLiteral("module_type"), int(m_currentModuleType));
    settings.setValue(QStringLiteral("lang"), QtLingo::instance()->language());
    // The table views' state is saved before the settings that follow.
    m_tables->saveViews();

    if (m_settings)
        StoredConfiguration::store(*m_settings, m_reference.data());
    // Stopped before the event is accepted, so no report arrives during the window's destruction.
    stopSession();
    event->accept();
}
