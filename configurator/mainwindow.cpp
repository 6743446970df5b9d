#include "mainwindow.h"

#include "configuratoroptions.h"
#include "eventsviewwidget.h"
#include "modulerelaysettings.h"
#include "openconnectiondialog.h"
#include "pagetables.h"
#include "qledindicator.h"
#include "qtlingo.h"
#include "reportexportaction.h"
#include "settingsinterface.h"
#include "tableviewsettings.h"
#include "vibsettings.h"
#include "waveformwindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QProgressDialog>
#include <QSettings>
#include <QStackedLayout>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>

namespace {
const char kWindowGroup[] = "MainWindow";
constexpr int kStatusLedSize = 24;
constexpr int kResultMessageMs = 3000;
constexpr int kProgressMinWidth = 300;
constexpr int kProgressDelayMs = 500;

int storedTabIndex(const char* key)
{
    return QSettings().value(QLatin1String(key), 0).toInt();
}
} // namespace

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent), m_pageStack(new QStackedLayout)
{
    qRegisterMetaType<t_DRAL_Type>("t_DRAL_Type");
    m_changedCountTimer.setSingleShot(true);
    m_changedCountTimer.setInterval(0);
    connect(&m_changedCountTimer, &QTimer::timeout, this, &MainWindow::updateChangedCount);

    m_ui.setupUi(this);
    setWindowTitle(QCoreApplication::applicationName() + QStringLiteral(" - ") +
                   QCoreApplication::applicationVersion());

    QtLingo* lingo = QtLingo::instance();
    m_ui.menuLanguage->addActions(lingo->actions());

    restoreWindowState();

    auto* central = new QWidget(this);
    central->setLayout(m_pageStack);
    setCentralWidget(central);
    m_icpPage = m_pageStack->addWidget(m_ui.icp_TabWidget);
    m_proxPage = m_pageStack->addWidget(m_ui.prox_TabWidget);
    m_relPage = m_pageStack->addWidget(m_ui.rel_TabWidget);
    m_ui.icp_TabWidget->setCurrentIndex(storedTabIndex("icp_TabIndex"));
    m_ui.rel_TabWidget->setCurrentIndex(storedTabIndex("rel_TabIndex"));
    m_ui.prox_TabWidget->setCurrentIndex(storedTabIndex("prox_TabIndex"));
    m_tables = new PageTables(this);
    // Stays until the next message: it names what a cell refused or stored instead.
    connect(m_tables, &PageTables::noted, m_ui.statusBar,
            [this](const QString& text) { m_ui.statusBar->showMessage(text); });

    QSettings settings;
    setModuleType(
        static_cast<t_DRAL_Type>(settings.value(QStringLiteral("module_type"), DRAL_TYPE_ICP).toInt()),
        false);

    lingo->setUp(ConfiguratorOptions::catalogs());

    buildStatusWidget();
    buildMarksWidgets();

    m_workerThread.start(QThread::InheritPriority);
    m_worker.moveToThread(&m_workerThread);
    connectWorker();

    // The configuration of the last run, else the defaults of every type.
    restoreSettings();
    // Created now so that it learns the acquisition time from every configuration read.
    m_waveformWindow = new WaveformWindow(&m_worker, this);
    connect(m_ui.actionWaveform, &QAction::triggered, m_waveformWindow, [this] {
        m_waveformWindow->show();
        m_waveformWindow->raise();
        m_waveformWindow->activateWindow();
    });

    auto* report = new ReportExportAction(
        this, [this] { return m_settings; }, [this] { return m_currentModuleType; });
    report->setAsFoundSource([this](t_DRAL_Type type) { return asFoundImage(type); });
    report->setFirmwareSource([this](t_DRAL_Type type) { return firmwareOf(type); });
    m_ui.menuConfiguration->addAction(report);
    buildCompareActions();
    m_ui.menuConfiguration->addSeparator();
    m_ui.menuConfiguration->addAction(m_ui.actionQuit);
    connect(m_ui.actionQuit, &QAction::triggered, this, &QWidget::close);

    m_ui.retranslateUi(this);
    updateActionState();
}

MainWindow::~MainWindow()
{
    // The tables and schemes point into the settings root, which goes before the pages do.
    m_tables->setSettings(nullptr);
    m_tables->setReference(nullptr);
    for (EventsViewWidget* view : {m_ui.icp_eventsView, m_ui.prox_eventsView, m_ui.rel_eventsView})
        view->setRelaySettings(nullptr);
    // Normally closeEvent has done this; a window destroyed without closing must not leave the link open.
    stopWorker();
}

// Ends the link and the worker thread in any state: a request blocked on the
// module is cut short, then the link is closed in the worker's own thread.
void MainWindow::stopWorker()
{
    if (!m_workerThread.isRunning())
        return;
    // What the cut-short operation still reports is of no use to a closing window.
    m_closing = true;
    m_worker.disconnect(this);
    m_worker.shutdown();
    QMetaObject::invokeMethod(&m_worker, "close", Qt::BlockingQueuedConnection);
    m_workerThread.quit();
    m_workerThread.wait();
}

void MainWindow::restoreWindowState()
{
    QSettings settings;
    settings.beginGroup(kWindowGroup);
    resize(settings.value(QStringLiteral("size"), QSize(800, 700)).toSize());
    move(settings.value(QStringLiteral("pos"), QPoint(200, 100)).toPoint());
    const QVariant state = settings.value(QStringLiteral("state"));
    if (state.isValid())
        restoreState(state.toByteArray());
    else
        setWindowState(windowState() | Qt::WindowMaximized);
}

void MainWindow::buildStatusWidget()
{
    auto* status = new QWidget(this);
    auto* layout = new QHBoxLayout(status);
    m_statusLed = new QLedIndicator(status, kStatusLedSize);
    m_statusLed->setObjectName(QStringLiteral("statusLed"));
    m_statusLed->setEnabled(false);
    m_statusLabel = new QLabel(status);
    m_statusLabel->setObjectName(QStringLiteral("statusLabel"));
    m_statusLabel->setWordWrap(
        true); // a long module text wraps instead of pushing the status out of the tool bar
    layout->addWidget(m_statusLed);
    layout->addWidget(m_statusLabel);
    m_ui.toolBar->addSeparator();
    m_ui.toolBar->addWidget(status);
}

void MainWindow::connectWorker()
{
    connect(m_ui.actionOpenConnection, SIGNAL(triggered(bool)), this, SLOT(openConnection()));
    connect(m_ui.actionCloseConnection, SIGNAL(triggered(bool)), &m_worker, SLOT(close()));
    for (QAction* action : {m_ui.action_ICP, m_ui.action_REL, m_ui.action_PROX})
        connect(action, SIGNAL(triggered(bool)), this, SLOT(module_type_toggle(bool)));
    connect(this, SIGNAL(openConnectionReq(QSharedPointer<Dral_ICPConnection::ConnectionInfo>, bool)),
            &m_worker, SLOT(open(QSharedPointer<Dral_ICPConnection::ConnectionInfo>, bool)));
    connect(&m_worker, SIGNAL(closed()), this, SLOT(updateActionState()));
    connect(&m_worker, SIGNAL(opened()), this, SLOT(updateActionState()));
    connect(&m_worker, SIGNAL(error(QString)), this, SLOT(onConnectionError(QString)));
    connect(&m_worker, SIGNAL(opStart(QString, QString)), this, SLOT(onOpStart(QString, QString)));
    connect(&m_worker, SIGNAL(opProgress(unsigned, unsigned, QString)), this,
            SLOT(onOpProgress(unsigned, unsigned, QString)));
    connect(&m_worker, SIGNAL(opFinish(QString, bool, QString)), this,
            SLOT(onOpFinish(QString, bool, QString)));
    connect(&m_worker, SIGNAL(module_type_change(t_DRAL_Type)), this, SLOT(update_module_type(t_DRAL_Type)));

    connect(m_ui.actionConfigNew, SIGNAL(triggered(bool)), this, SLOT(newConfiguration()));
    connect(m_ui.actionConfigLoad, SIGNAL(triggered(bool)), this, SLOT(loadConfigurationFromFile()));
    connect(m_ui.actionConfigSave, SIGNAL(triggered(bool)), this, SLOT(saveConfigurationToFile()));
    connect(m_ui.actionFirmwareUpdate, SIGNAL(triggered(bool)), this, SLOT(firmwareUpdate()));
    connect(m_ui.actionReset, SIGNAL(triggered(bool)), this, SIGNAL(restartReq()));
    connect(m_ui.actionWriteConfig, SIGNAL(triggered(bool)), this, SLOT(writeConfig()));
    connect(m_ui.actionReadConfig, SIGNAL(triggered(bool)), this, SLOT(readConfig()));
    connect(this, SIGNAL(reconnectionReq()), &m_worker, SLOT(reopen()));
    connect(this, SIGNAL(restartReq()), &m_worker, SLOT(reboot()));
    connect(this, SIGNAL(restartReq(QSharedPointer<Dral_ICPConnection::ConnectionInfo>)), &m_worker,
            SLOT(reboot(QSharedPointer<Dral_ICPConnection::ConnectionInfo>)));
    connect(this, SIGNAL(writeSettingsReq(QSharedPointer<t_dral_settings>)), &m_worker,
            SLOT(writeSettings(QSharedPointer<t_dral_settings>)));
    connect(this, SIGNAL(enterBootRequest()), &m_worker, SLOT(enterBoot()));
    connect(&m_worker, SIGNAL(readSettingsDone(QSharedPointer<t_dral_settings>)), this,
            SLOT(updateSettings(QSharedPointer<t_dral_settings>)));
    connect(&m_worker, SIGNAL(settingsWritten()), this, SLOT(onSettingsWritten()));
}

QString MainWindow::statusText() const
{
    return m_statusLabel->text();
}

bool MainWindow::statusLit() const
{
    return m_statusLed->isChecked();
}

void MainWindow::openConnection()
{
    OpenConnectionDialog dialog(this);
    if (!m_presetAddress.isEmpty())
        dialog.setIpAddress(m_presetAddress);
    if (dialog.exec() != QDialog::Accepted)
        return;
    auto info = QSharedPointer<Dral_ICPConnection::ConnectionInfo>::create(dialog.ipAddress(), m_modulePort);
    m_ui.actionOpenConnection->setEnabled(false);
    // Another module may answer there: what an earlier one held is no as-found of it.
    for (QByteArray& image : m_asFound)
        image.clear();
    for (QString& firmware : m_asFoundFirmware)
        firmware.clear();
    emit openConnectionReq(info, dialog.autoReadConfig());
}

void MainWindow::onOpStart(QString op, QString stage)
{
    // Sample reads report in the waveform window, which stays usable while they run.
    if (m_opInProgress || m_closing || WaveformWindow::isSampleOp(m_worker, op))
        return;
    delete m_progressDialog;
    m_progressDialog = new QProgressDialog(this, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    m_progressDialog->setModal(true);
    m_progressDialog->setMinimumWidth(kProgressMinWidth);
    m_progressDialog->setAutoClose(false);
    m_progressDialog->setMinimumDuration(kProgressDelayMs);
    m_progressDialog->setWindowTitle(op);
    m_progressDialog->setLabelText(stage.isEmpty() ? op : stage);
    m_progressDialog->setCancelButton(nullptr);
    m_progressDialog->setValue(0);
    m_progressDialog->installEventFilter(&m_escKeyFilter);
    m_opInProgress = true;
    m_imageReceived = false;
    m_writeCommitted = false;
    updateActionState();
}

void MainWindow::onOpProgress(unsigned done, unsigned total, QString stage)
{
    if (!m_progressDialog)
        return;
    if (!stage.isEmpty())
        m_progressDialog->setLabelText(stage);
    m_progressDialog->setMaximum(int(total));
    m_progressDialog->setValue(int(done));
}

void MainWindow::onOpFinish(QString op, bool ok, QString err_descr)
{
    if (WaveformWindow::isSampleOp(m_worker, op))
        return;
    if (m_progressDialog) {
        m_progressDialog->close();
        m_progressDialog->deleteLater();
    }
    m_opInProgress = false;
    if (m_closing)
        return;
    if (continueWrite(op, ok)) {
        updateActionState();
        return;
    }
    if ((op == m_worker.opReadConfig() && finishRead(ok && m_imageReceived)) ||
        reportOpenFailure(op, ok, err_descr)) {
        updateActionState();
        return;
    }
    // A write that went through is reported by its verification, in continueWrite.
    if (confirmedByModule(op, ok))
        showOpFinishMsg(op, ok, err_descr);
    updateActionState();
}

void MainWindow::showOpFinishMsg(QString op, bool ok, QString err_descr)
{
    if (ok) {
        m_ui.statusBar->showMessage(op + QStringLiteral(": ") + tr("Operation done successfully"),
                                    kResultMessageMs);
        return;
    }
    QString text = op + QStringLiteral(": ") + tr("Operation fail.");
    if (!err_descr.isEmpty())
        text += QLatin1Char(' ') + err_descr;
    QMessageBox::critical(this, tr("Error"), text, QMessageBox::Ok);
}

void MainWindow::updateActionState()
{
    const bool connected = m_worker.isConnected();
    const bool idle = !m_opInProgress;
    m_ui.actionOpenConnection->setEnabled(!connected && idle);
    for (QAction* action :
         {m_ui.actionCloseConnection, m_ui.actionReset, m_ui.actionReadConfig, m_ui.actionWriteConfig})
        action->setEnabled(connected && idle);
    m_ui.actionFirmwareUpdate->setEnabled(idle && (connected || !m_bootLoaderTarget.isNull()));
    m_ui.actionWaveform->setEnabled(connected && WaveformWindow::hasSamples(m_worker.moduleType()));
    updateCompareActions(connected, idle);
    updateConnectionStatus(connected);
}

void MainWindow::updateConnectionStatus(bool connected)
{
    m_statusLed->setChecked(connected);
    if (connected) {
        m_statusLabel->setText(
            tr("Connected: %1 %2, firmware version %3")
                .arg(m_worker.deviceName(), m_worker.deviceInfo(), m_worker.firmwareVersion()));
    } else {
        m_statusLabel->setText(tr("Disconnected"));
    }
    setModuleType(m_currentModuleType, connected);
}

void MainWindow::setModuleType(t_DRAL_Type type, bool locked)
{
    m_currentModuleType = type;
    m_typeLocked = locked;
    m_changedCountTimer.start();
    for (QAction* action : {m_ui.action_ICP, m_ui.action_REL, m_ui.action_PROX}) {
        action->setEnabled(!locked);
        action->setChecked(false);
    }
    switch (type) {
    case DRAL_TYPE_ICP:
        m_ui.action_ICP->setChecked(true);
        m_pageStack->setCurrentIndex(m_icpPage);
        break;
    case DRAL_TYPE_REL:
        m_ui.action_REL->setChecked(true);
        m_pageStack->setCurrentIndex(m_relPage);
        break;
    case DRAL_TYPE_PROX:
        m_ui.action_PROX->setChecked(true);
        m_pageStack->setCurrentIndex(m_proxPage);
        break;
    default:
        break;
    }
    showFileFingerprint();
}

void MainWindow::update_module_type(t_DRAL_Type type)
{
    setModuleType(type, true);
    qDebug() << "module type" << int(type);
}

void MainWindow::module_type_toggle(bool en)
{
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
    if (m_closing)
        return;
    QMessageBox::critical(this, tr("Connection error"), descr, QMessageBox::Ok);
}

void MainWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        m_ui.retranslateUi(this);
        TableViewSettings::instance()->retranslate();
        retranslateCompareActions();
        retranslateMarks();
        updateActionState();
    }
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    QSettings settings;
    if (!isMinimized()) {
        settings.beginGroup(kWindowGroup);
        settings.setValue(QStringLiteral("state"), saveState());
        settings.setValue(QStringLiteral("size"), size());
        settings.setValue(QStringLiteral("pos"), pos());
        settings.endGroup();
    }
    settings.setValue(QStringLiteral("icp_TabIndex"), m_ui.icp_TabWidget->currentIndex());
    settings.setValue(QStringLiteral("rel_TabIndex"), m_ui.rel_TabWidget->currentIndex());
    settings.setValue(QStringLiteral("prox_TabIndex"), m_ui.prox_TabWidget->currentIndex());
    settings.setValue(QStringLiteral("module_type"), int(m_currentModuleType));
    settings.setValue(QStringLiteral("lang"), QtLingo::instance()->language());
    m_tables->saveViews();

    storeSettings();
    stopWorker();
    event->accept();
}
