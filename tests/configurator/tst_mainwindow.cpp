/*
 * Drives the configurator's main window through Qt Test as a user would, against a ModuleSimulator
 * that serves requests on a local port. Each test builds its own MainWindow. Before each test,
 * init clears QSettings and resets the language to English, and cleanup frees the simulator
 * afterward, so remembered state comes only from what the test writes. Connections go through
 * openVia, which answers the next OpenConnectionDialog and triggers the open action. takeBoxText
 * answers message boxes and keeps their text. The helper shown flattens what each type page
 * displays into lines, so two windows can be compared as string lists.
 */
#include "mainwindow.h"

#include "configuratoroptions.h"
#include "editedimages.h"
#include "edithistory.h"
#include "eventsettings.h"
#include "eventsviewwidget.h"
#include "modalanswerer.h"
#include "moduleregisters.h"
#include "modulerelaysettings.h"
#include "modulesimulator.h"
#include "openconnectiondialog.h"
#include "qtlingo.h"
#include "relaysettings.h"
#include "settingimages.h"
#include "settingsinterface.h"
#include "storedconfiguration.h"
#include "vibsettings.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QProgressDialog>
#include <QSettings>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QUndoStack>
#include <QtTest>

#include <algorithm>
#include <tuple>

#include <memory>

namespace MR = ModuleRegisters;

namespace {
QAction* action(MainWindow& w, const char* name)
{
    // findChild returns null when no child has this name, so callers that dereference the result
    // depend on the name existing.
    return w.findChild<QAction*>(QLatin1String(name));
}

QTabWidget* tabs(MainWindow& w, const char* name)
{
    // Same lookup for a module-type page, e.g. "icp_TabWidget".
    return w.findChild<QTabWidget*>(QLatin1String(name));
}

// Actions tied to a live link. firstStartDefaults expects them disabled while disconnected, and
// connectShowsModule expects them enabled once connected.
const char* const kLinkActions[] = {"actionCloseConnection", "actionFirmwareUpdate", "actionReset",
                                    "actionReadConfig", "actionWriteConfig"};
// Module-type selectors. The tests expect them enabled while disconnected and disabled during a
// connection, so the shown type follows the module.
const char* const kTypeActions[] = {"action_ICP", "action_REL", "action_PROX"};

// Warning texts collected while keepWarnings is installed; cleared before each install.
QStringList g_warnings;
// Handler that was active before keepWarnings. keepWarnings forwards every message to it, so test
// output still shows them.
QtMessageHandler g_previousHandler = nullptr;

// Records only warnings, then passes every message, warnings included, on to the previous handler.
void keepWarnings(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtWarningMsg)
        g_warnings << text;
    g_previousHandler(type, context, text);
}

// True if any character lies in the Unicode Cyrillic block U+0400 to U+04FF, which the tests take
// as the sign of a Russian translation; letters outside that block do not count.
bool hasCyrillic(const QString& text)
{
    for (QChar c : text) {
        if (c.unicode() >= 0x0400 && c.unicode() <= 0x04FF)
            return true;
    }
    return false;
}
} // namespace

// Qt Test case. Each private slot runs as a test, with init before it and cleanup after it, and
// each _data slot feeds rows to its same-named test.
class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void firstStartDefaults();
    void connectShowsModule_data();
    void connectShowsModule();
    void connectOptionDoesWhatOpenAndOkDo_data();
    void connectOptionDoesWhatOpenAndOkDo();
    void busyDisablesActionsAndEscapeKeepsProgress();
    void failedOpenShowsBox_data();
    void failedOpenShowsBox();
    void lostLinkShowsConnectionError();
    void clickingCheckedTypeActionChangesNothing();
    void settingsSurviveRestart();
    void minimizedCloseKeepsGeometry();
    void russianRetranslatesEveryText();
    void closingWhileConnectedClosesLinkFirst();
    void closingInAnyStateEndsLinkPromptly_data();
    void closingInAnyStateEndsLinkPromptly();
    void visibleFirstEndsAsWhole_data();
    void visibleFirstEndsAsWhole();

private:
    void openVia(MainWindow& w, const QString& address);
    void connectToSimulator(MainWindow& w);
    QString takeBoxText(const QString& expectedTitle);

    // Simulator of the running test, created by the test itself; it stays null in tests that need
    // no module.
    std::unique_ptr<ModuleSimulator> m_sim;
    // Text of the last answered message box, written by takeBoxText's handler and cleared by init.
    QString m_boxText;
};

void TestMainWindow::initTestCase()
{
    // Must run before any QSettings() is built, since the default format applies only to objects
    // constructed afterward.
    QSettings::setDefaultFormat(QSettings::IniFormat);
    ConfiguratorOptions::setIdentity();
    // Translations come from the directory in DRAL_TRANSLATIONS_DIR; russianRetranslatesEveryText
    // depends on it pointing at real files.
    QtLingo::instance()->setTranslationsDirectory(QString::fromLocal8Bit(qgetenv("DRAL_TRANSLATIONS_DIR")));
}

void TestMainWindow::init()
{
    // Wipes stored settings so each test starts like a first start; firstStartDefaults relies on
    // having no saved geometry, type or tab.
    QSettings().clear();
    // The language is global to QtLingo, so a test that switches to Russian would otherwise leak
    // into the next one.
    QtLingo::instance()->setLanguage(QStringLiteral("en"));
    m_boxText.clear();
}

void TestMainWindow::cleanup()
{
    // Frees the test's simulator even when the test returned early after a failed check.
    m_sim.reset();
}

// Opens a connection through the dialog, as a user would.
void TestMainWindow::openVia(MainWindow& w, const QString& address)
{
    // The answer is registered before the trigger, so it is in place when the modal dialog
    // appears.
    answerNextModal<OpenConnectionDialog>([address](OpenConnectionDialog* d) {
        // Only the address is typed; callers first set the simulator's port on the window with
        // setModulePort.
        d->findChild<QLineEdit*>(QStringLiteral("ipAddrEdit"))->setText(address);
        d->accept();
    });
    action(w, "actionOpenConnection")->trigger();
}

// Shows the window and connects it to m_sim through the dialog.
void TestMainWindow::connectToSimulator(MainWindow& w)
{
    // Set before opening, so the link goes to the simulator's port.
    w.setModulePort(m_sim->port());
    w.show();
    openVia(w, QStringLiteral("127.0.0.1"));
    // Waits for the lit status, then for the open's remaining work to end. A failed QTRY only
    // returns from this helper, so callers check QTest::currentTestFailed afterward.
    QTRY_VERIFY(w.statusLit());
    QTRY_VERIFY(!w.isOpInProgress());
}

// Answers the next message box, keeping its text.
QString TestMainWindow::takeBoxText(const QString& expectedTitle)
{
    // Set by the handler. qWaitFor keeps the event loop running until the flag is true or 15 s
    // pass.
    bool answered = false;
    answerNextModal<QMessageBox>([&](QMessageBox* box) {
        // A box with a different title yields "<title X>" instead of its text, so the caller's
        // comparison fails and shows which box came.
        m_boxText = box->windowTitle() == expectedTitle
                        ? box->text()
                        : QStringLiteral("<title %1>").arg(box->windowTitle());
        answered = true;
        box->accept();
    });
    // With no box within 15 s this returns "<no box>", so the caller's QCOMPARE fails with that
    // text instead of hanging.
    if (!QTest::qWaitFor([&] { return answered; }, 15000))
        return QStringLiteral("<no box>");
    return m_boxText;
}

void TestMainWindow::firstStartDefaults()
{
    // With settings cleared, the window opens maximized on the ICP page's first tab and
    // disconnected, with only the open and type actions usable.
    MainWindow w;
    w.show();
    QVERIFY(w.windowState() & Qt::WindowMaximized);
    QCOMPARE(w.currentModuleType(), DRAL_TYPE_ICP);
    QVERIFY(action(w, "action_ICP")->isChecked());
    QCOMPARE(tabs(w, "icp_TabWidget")->currentIndex(), 0);
    QVERIFY(tabs(w, "icp_TabWidget")->isVisible());
    QCOMPARE(tabs(w, "icp_TabWidget")->count(), 6);
    QCOMPARE(tabs(w, "prox_TabWidget")->count(), 6);
    QCOMPARE(tabs(w, "rel_TabWidget")->count(), 3);
    QVERIFY(w.findChild<QWidget*>(QStringLiteral("rel_eventsView")));
    QCOMPARE(w.statusText(), QStringLiteral("Disconnected"));
    QVERIFY(!w.statusLit());
    QVERIFY(action(w, "actionOpenConnection")->isEnabled());
    for (const char* name : kLinkActions)
        QVERIFY2(!action(w, name)->isEnabled(), name);
    for (const char* name : kTypeActions)
        QVERIFY2(action(w, name)->isEnabled(), name);
    QCOMPARE(w.windowTitle(), QStringLiteral("Dral  Configurator - 1.1.3"));
}

void TestMainWindow::connectShowsModule_data()
{
    // Each row names a module type, the page that must show when a module of that type connects,
    // and that type's action.
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("typeAction");
    QTest::newRow("ICP") << int(DRAL_TYPE_ICP) << "icp_TabWidget"
                         << "action_ICP";
    QTest::newRow("REL") << int(DRAL_TYPE_REL) << "rel_TabWidget"
                         << "action_REL";
    QTest::newRow("PROX") << int(DRAL_TYPE_PROX) << "prox_TabWidget"
                          << "action_PROX";
}

void TestMainWindow::connectShowsModule()
{
    QFETCH(int, type);
    QFETCH(QString, page);
    QFETCH(QString, typeAction);
    // The simulator reports the row's type, so the window has to switch to that page on its own
    // when it connects.
    m_sim = std::make_unique<ModuleSimulator>(t_DRAL_Type(type));
    m_sim->setDeviceInfo("Turbine 2");
    m_sim->setFirmwareVersion("3.1.0");
    QVERIFY(m_sim->start());

    MainWindow w;
    connectToSimulator(w);
    // A failure inside connectToSimulator only returns from the helper, so the test stops here
    // instead of checking a window that never connected.
    if (QTest::currentTestFailed())
        return;
    // Expected status text: the simulator's identity block, then the device info and firmware
    // version set above.
    QCOMPARE(w.statusText(), QStringLiteral("Connected: %1 Turbine 2, firmware version 3.1.0")
                                 .arg(QString::fromLatin1(m_sim->identityBlock().constData())));
    QVERIFY(w.findChild<QTabWidget*>(page)->isVisible());
    QVERIFY(action(w, qPrintable(typeAction))->isChecked());
    for (const char* name : kTypeActions)
        QVERIFY2(!action(w, name)->isEnabled(), name);
    for (const char* name : kLinkActions)
        QVERIFY2(action(w, name)->isEnabled(), name);
    QVERIFY(!action(w, "actionOpenConnection")->isEnabled());
    QVERIFY(w.statusBar()->currentMessage().startsWith(
        QStringLiteral("Open connection: Operation done successfully")));

    // After closing, the page of the module's type stays shown and the type actions come back.
    action(w, "actionCloseConnection")->trigger();
    QTRY_VERIFY(!w.statusLit());
    QTRY_COMPARE(w.statusText(), QStringLiteral("Disconnected"));
    QTRY_VERIFY(!w.isOpInProgress());
    for (const char* name : kTypeActions)
        QVERIFY2(action(w, name)->isEnabled(), name);
    QVERIFY(w.findChild<QTabWidget*>(page)->isVisible());
    QVERIFY(action(w, "actionOpenConnection")->isEnabled());
}

void TestMainWindow::connectOptionDoesWhatOpenAndOkDo_data()
{
    // Stored before each window is built, as the checkbox value the dialog will start with.
    QTest::addColumn<bool>("autoRead"); // the dialog's remembered choice
    QTest::newRow("dialog reads nothing") << false;
    QTest::newRow("dialog reads the configuration") << true;
}

void TestMainWindow::connectOptionDoesWhatOpenAndOkDo()
{
    // Opens once through the dialog and once through connectTo, then compares the kinds of request
    // the simulator served. They must match, neither may write, and the configuration image is
    // read only when autoRead is set.
    QFETCH(bool, autoRead);
    // The kinds of request the module served, whatever their number, without the
    // once-a-second link check, which a slow run may or may not reach.
    const auto served = [this] {
        QVector<SimRequest> kinds = m_sim->requests();
        kinds.erase(std::remove_if(kinds.begin(), kinds.end(),
                                   [](const SimRequest& r) {
                                       // Function 4 is the Modbus read of input registers. An
                                       // identity read of LinkCheckCount registers is the link
                                       // check, dropped here because how many of them occur
                                       // depends on timing.
                                       return r.function == 4 && r.reg == ModuleRegisters::Identity &&
                                              r.count == ModuleRegisters::LinkCheckCount;
                                   }),
                    kinds.end());
        const auto key = [](const SimRequest& r) {
            return std::make_tuple(r.function, r.reg, r.count, r.writeReg, r.writeCount);
        };
        // std::unique removes only adjacent equal elements, so sorting on all five fields first
        // puts equal requests side by side; e.g. three identical reads collapse to one.
        std::sort(kinds.begin(), kinds.end(),
                  [&](const SimRequest& a, const SimRequest& b) { return key(a) < key(b); });
        kinds.erase(std::unique(kinds.begin(), kinds.end()), kinds.end());
        return kinds;
    };
    QVector<SimRequest> byDialog;
    QVector<SimRequest> byOption;
    // The dialog pass (false) runs first, then connectTo (true); each pass has its own simulator
    // and window.
    for (bool option : {false, true}) {
        m_sim = std::make_unique<ModuleSimulator>(DRAL_TYPE_ICP);
        QVERIFY(m_sim->start());
        QSettings().setValue(QStringLiteral("OpenConnectionDialog/AutoReadConfig"), autoRead);
        // The saved address is removed so each pass shows that its way of opening stores the
        // address, as OK in the dialog does.
        QSettings().remove(QStringLiteral("OpenConnectionDialog/IPAddr"));
        MainWindow w;
        w.show();
        if (option) {
            // connectTo takes the address and port directly and skips the dialog.
            w.connectTo(QStringLiteral("127.0.0.1"), m_sim->port());
        } else {
            w.setModulePort(m_sim->port());
            openVia(w, QStringLiteral("127.0.0.1"));
        }
        QTRY_VERIFY(w.statusLit());
        QTRY_VERIFY(!w.isOpInProgress());
        QVERIFY(w.statusText().startsWith(QStringLiteral("Connected: ")));
        (option ? byOption : byDialog) = served();
        // Remembered as the dialog remembers what OK took.
        QCOMPARE(QSettings().value(QStringLiteral("OpenConnectionDialog/IPAddr")).toString(),
                 QStringLiteral("127.0.0.1"));
        QCOMPARE(QSettings().value(QStringLiteral("OpenConnectionDialog/Port")).toInt(), int(m_sim->port()));
    }
    // Both lists are sorted and de-duplicated the same way, so the order in which requests arrived
    // does not matter.
    QCOMPARE(byOption, byDialog);
    // Modbus functions 16 (write multiple registers) and 23 (read/write multiple registers) are
    // the writes; opening must send neither.
    const bool wrote = std::any_of(byOption.begin(), byOption.end(),
                                   [](const SimRequest& r) { return r.function == 16 || r.function == 23; });
    QVERIFY(!wrote);
    // A function 4 read at a register above 0xB000 is counted as reading the configuration image.
    // It must happen exactly when autoRead is true.
    const bool readImage = std::any_of(byOption.begin(), byOption.end(),
                                       [](const SimRequest& r) { return r.function == 4 && r.reg > 0xB000; });
    QCOMPARE(readImage, autoRead);
}

void TestMainWindow::busyDisablesActionsAndEscapeKeepsProgress()
{
    // Fakes a read operation by emitting the worker's signals directly, with no module, to check
    // what the window does while it is busy.
    MainWindow w;
    w.show();
    // The worker's reports, as its thread would send them.
    Dral_ICPConnection& worker = w.session().worker();
    emit worker.opStarted(ModuleOp::ReadConfig);
    QVERIFY(w.isOpInProgress());
    QVERIFY(!action(w, "actionOpenConnection")->isEnabled());
    for (const char* name : kLinkActions)
        QVERIFY2(!action(w, name)->isEnabled(), name);
    // Saving the configuration stays available while busy, unlike every link action.
    QVERIFY(action(w, "actionConfigSave")->isEnabled());

    // QPointer turns null when the window deletes the dialog, which the end of the test waits for.
    QPointer<QProgressDialog> progress = w.progressDialog();
    QVERIFY(progress);
    QVERIFY(!progress->isVisible()); // shows only for operations longer than 500 ms
    // QTRY waits past that delay.
    QTRY_VERIFY(progress->isVisible());
    QCOMPARE(progress->windowTitle(), QStringLiteral("Read module configuration"));
    QVERIFY(progress->isModal());
    // Escape normally cancels a QProgressDialog; here the dialog must stay open.
    QTest::keyClick(progress, Qt::Key_Escape);
    QTest::qWait(50);
    QVERIFY(progress->isVisible());

    emit worker.opProgress(3, 10, QStringLiteral("Wait..."));
    QCOMPARE(progress->labelText(), QStringLiteral("Wait..."));
    QCOMPARE(progress->value(), 3);

    // A NoLink result ends the operation: the busy state clears, the dialog is deleted and opening
    // is offered again.
    ModuleOpResult noLink;
    noLink.op = ModuleOp::ReadConfig;
    noLink.status = ModuleOpResult::NoLink;
    emit worker.opEnded(noLink);
    QTRY_VERIFY(!w.isOpInProgress());
    QTRY_VERIFY(progress.isNull());
    QVERIFY(action(w, "actionOpenConnection")->isEnabled());
    // A read that never reached the module is never reported as done.
    QVERIFY(w.statusBar()->currentMessage().isEmpty());
}

void TestMainWindow::failedOpenShowsBox_data()
{
    // Each row sets the simulator's device mode, whether it refuses connections and an optional
    // identity fault. It also gives the expected box text and whether firmware update is enabled
    // after the failure.
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("refuse");
    QTest::addColumn<int>("identityFault");   // -1: none
    QTest::addColumn<QString>("text");        // %1: the simulator's address and port
    QTest::addColumn<bool>("firmwareUpdate"); // offered while disconnected
    const QString fail = "Open connection: Operation failed. ";
    QTest::newRow("not in work mode")
        << 1 << false << -1 << fail + "The module at %1 is not in work mode (device mode 1)." << false;
    // Only the boot-loader row has its own text layout and leaves firmware update enabled.
    QTest::newRow("boot loader") << 3 << false << -1
                                 << "Open connection: Operation failed.\n\nThe module at %1 is in its boot "
                                    "loader, not in work mode: it does "
                                    "not protect the machine until its firmware is updated.\n\nUpdate "
                                    "firmware... runs the update of this "
                                    "module now. Later, Additional Actions > Firmware Update... does the "
                                    "same while the module stays in "
                                    "its boot loader."
                                 << true;
    // The remaining rows use mode 2 and fail for other reasons: a refused connection, or a broken
    // answer to the identity request.
    QTest::newRow("nobody listening")
        << 2 << true << -1
        << fail +
               "%1 refused the connection: nothing accepts Modbus TCP connections at this address and port."
        << false;
    QTest::newRow("garbage instead of identity")
        << 2 << false << int(SimFault::Garbage)
        << fail + "%1 answers, but is not a module of this family: it gives no identity." << false;
    QTest::newRow("closed instead of identity")
        << 2 << false << int(SimFault::Drop)
        << fail + "%1 answers, but is not a module of this family: it gives no identity." << false;
}

void TestMainWindow::failedOpenShowsBox()
{
    QFETCH(int, mode);
    QFETCH(bool, refuse);
    QFETCH(int, identityFault);
    QFETCH(QString, text);
    QFETCH(bool, firmwareUpdate);
    m_sim = std::make_unique<ModuleSimulator>();
    m_sim->setDeviceMode(quint16(mode));
    // Rows with identityFault of -1 add no fault, and the simulator answers normally.
    if (identityFault >= 0)
        m_sim->addFault({SimFault(identityFault), 0, 1});
    QVERIFY(m_sim->start());
    m_sim->setRefuseConnections(refuse);
    QTest::qWait(150);

    MainWindow w;
    w.setModulePort(m_sim->port());
    w.show();
    openVia(w, QStringLiteral("127.0.0.1"));
    QCOMPARE(takeBoxText(QStringLiteral("Error")),
             text.arg(QStringLiteral("127.0.0.1:%1").arg(m_sim->port())));
    QTRY_VERIFY(!w.isOpInProgress());
    // The progress dialog may already be deleted or only hidden; either passes.
    QTRY_VERIFY(!w.progressDialog() || !w.progressDialog()->isVisible());
    QVERIFY(action(w, "actionOpenConnection")->isEnabled());
    QCOMPARE(w.statusText(), QStringLiteral("Disconnected"));
    QCOMPARE(action(w, "actionFirmwareUpdate")->isEnabled(), firmwareUpdate);
}

void TestMainWindow::lostLinkShowsConnectionError()
{
    // Connects to a REL module and stops it. The test then expects a connection-error box naming
    // the address, and a disconnected window still on the REL page.
    m_sim = std::make_unique<ModuleSimulator>(DRAL_TYPE_REL);
    QVERIFY(m_sim->start());
    MainWindow w;
    connectToSimulator(w);
    if (QTest::currentTestFailed())
        return;

    m_sim->stop();
    QCOMPARE(takeBoxText(QStringLiteral("Connection error")),
             QStringLiteral("Module connection lost (127.0.0.1:%1)").arg(m_sim->port()));
    QTRY_COMPARE(w.statusText(), QStringLiteral("Disconnected"));
    for (const char* name : kTypeActions)
        QVERIFY2(action(w, name)->isEnabled(), name);
    QVERIFY(tabs(w, "rel_TabWidget")->isVisible());
    QVERIFY(action(w, "action_REL")->isChecked());
}

void TestMainWindow::clickingCheckedTypeActionChangesNothing()
{
    MainWindow w;
    w.show();
    // Triggering the checked action toggles it off, yet the module type and the PROX page stay as
    // they were.
    action(w, "action_PROX")->trigger();
    QCOMPARE(w.currentModuleType(), DRAL_TYPE_PROX);
    QVERIFY(tabs(w, "prox_TabWidget")->isVisible());
    action(w, "action_PROX")->trigger();
    QVERIFY(!action(w, "action_PROX")->isChecked());
    QCOMPARE(w.currentModuleType(), DRAL_TYPE_PROX);
    QVERIFY(tabs(w, "prox_TabWidget")->isVisible());
}

void TestMainWindow::settingsSurviveRestart()
{
    {
        // The first window is closed to save its settings. A second window must then restore the
        // language, tab indexes, module type and unmaximized size.
        MainWindow w;
        w.show();
        // Leaves the maximized state first, so the saved geometry is the 900x640 set next.
        w.setWindowState(Qt::WindowNoState);
        w.resize(900, 640);
        tabs(w, "icp_TabWidget")->setCurrentIndex(3);
        action(w, "action_REL")->trigger();
        tabs(w, "rel_TabWidget")->setCurrentIndex(2);
        QtLingo::instance()->actions().at(1)->trigger(); // Russian
        // close() runs the window's close handling, which writes the settings checked below; the
        // block then destroys the window.
        QVERIFY(w.close());
    }
    QSettings settings;
    QCOMPARE(settings.value("lang").toString(), QStringLiteral("ru"));
    QCOMPARE(settings.value("icp_TabIndex").toInt(), 3);
    QVERIFY(settings.contains("MainWindow/state"));

    // Switching back to English shows that the new window itself restores the saved language.
    QtLingo::instance()->setLanguage(QStringLiteral("en"));
    MainWindow w;
    QCOMPARE(QtLingo::instance()->language(), QStringLiteral("ru"));
    QVERIFY(QtLingo::instance()->actions().at(1)->isChecked());
    QCOMPARE(tabs(w, "icp_TabWidget")->currentIndex(), 3);
    QCOMPARE(tabs(w, "rel_TabWidget")->currentIndex(), 2);
    QCOMPARE(w.currentModuleType(), DRAL_TYPE_REL);
    QCOMPARE(w.size(), QSize(900, 640));
    QVERIFY(!(w.windowState() & Qt::WindowMaximized));
}

void TestMainWindow::minimizedCloseKeepsGeometry()
{
    // A window closed while minimized must leave the saved size as it was: the 700x500 set here,
    // not the 1000x800 of the minimized window.
    QSettings().setValue("MainWindow/size", QSize(700, 500));
    {
        MainWindow w;
        w.show();
        w.resize(1000, 800);
        w.setWindowState(Qt::WindowMinimized);
        QVERIFY(w.close());
    }
    QCOMPARE(QSettings().value("MainWindow/size").toSize(), QSize(700, 500));
}

void TestMainWindow::russianRetranslatesEveryText()
{
    // After switching to Russian, every menu title and item, tab title, the status text and a tool
    // tip must contain Cyrillic. All failures are reported together.
    MainWindow w;
    w.show();
    QtLingo::instance()->setLanguage(QStringLiteral("ru"));
    QCoreApplication::sendPostedEvents(); // windows get the language change as a posted event

    QStringList untranslated;
    const auto check = [&](const QString& what, const QString& text) {
        if (!hasCyrillic(text))
            untranslated << what + ": " + text;
    };
    for (QAction* a : w.menuBar()->actions()) {
        check("menu", a->text());
        for (QAction* item : a->menu()->actions()) {
            const bool typeName = item->objectName().startsWith("action_");
            // A language is listed by its own name, English too.
            const bool ownName = item->text() == QLatin1String("&English");
            if (!item->isSeparator() && !typeName && !ownName)
                check(item->objectName(), item->text());
        }
    }
    for (const char* page : {"icp_TabWidget", "prox_TabWidget", "rel_TabWidget"}) {
        for (int i = 0; i < tabs(w, page)->count(); ++i)
            check(page, tabs(w, page)->tabText(i));
    }
    check("status", w.statusText());
    check("tool tip", action(w, "action_ICP")->toolTip());
    QVERIFY2(untranslated.isEmpty(), qPrintable(untranslated.join('\n')));

    // Back in English, the same window must show English text again instead of keeping the
    // Russian.
    QtLingo::instance()->setLanguage(QStringLiteral("en"));
    QCoreApplication::sendPostedEvents();
    QCOMPARE(action(w, "actionOpenConnection")->text(), QStringLiteral("&Open connection..."));
    QCOMPARE(w.statusText(), QStringLiteral("Disconnected"));
}

void TestMainWindow::closingWhileConnectedClosesLinkFirst()
{
    // A window closed while connected must close the link itself during close, with exactly one
    // closed signal, before it is destroyed.
    m_sim = std::make_unique<ModuleSimulator>();
    QVERIFY(m_sim->start());
    auto w = std::make_unique<MainWindow>();
    connectToSimulator(*w);
    if (QTest::currentTestFailed())
        return;
    QSignalSpy closed(&w->worker(), &Dral_ICPConnection::closed);
    QVERIFY(w->close());
    // Counted right after close() with no wait, so the signal has to come during close.
    QCOMPARE(closed.size(), 1);
    QVERIFY(!w->worker().isConnected());
    w.reset();
    // Once the window is gone, the simulator must see no open connection.
    QTRY_COMPARE(m_sim->openConnections(), 0);
}

void TestMainWindow::closingInAnyStateEndsLinkPromptly_data()
{
    // Rows pair a window activity with a request the simulator stalls on; function 0 means no
    // stall.
    QTest::addColumn<QString>("operation"); // what the window is doing when it is closed
    QTest::addColumn<int>("function");      // the request the module never answers
    QTest::addColumn<unsigned>("reg");
    // idle: the window is shown but never connects.
    QTest::newRow("idle") << QString() << 0 << 0u;
    QTest::newRow("opening, identity unanswered") << QStringLiteral("open") << 4 << MR::Identity;
    QTest::newRow("opening, mode unanswered") << QStringLiteral("open") << 4 << MR::DeviceMode;
    QTest::newRow("reading") << QStringLiteral("readSettings") << 4 << MR::SettingsRead + 125;
    QTest::newRow("writing") << QStringLiteral("writeSettings") << 16 << MR::SettingsWrite + 123;
    // reboot stalls no request; instead the restart keeps the module away.
    QTest::newRow("restarting") << QStringLiteral("reboot") << 0 << 0u;
}

// The module stalls (or restarts) while the window closes: the link must not
// wait for the 5 s response timeout, nor outlive the window.
void TestMainWindow::closingInAnyStateEndsLinkPromptly()
{
    QFETCH(QString, operation);
    QFETCH(int, function);
    QFETCH(unsigned, reg);
    m_sim = std::make_unique<ModuleSimulator>();
    QVERIFY(m_sim->start());
    // A restart keeps the module away for 10 s, far longer than the close may take.
    m_sim->setRestartDelay(10000);
    auto w = std::make_unique<MainWindow>();
    w->setModulePort(m_sim->port());
    w->show();
    // Operations other than open need a live link first; open starts from disconnected.
    if (!operation.isEmpty() && operation != QLatin1String("open")) {
        connectToSimulator(*w);
        if (QTest::currentTestFailed())
            return;
    }
    if (function)
        m_sim->addFault({SimFault::Stall, function, reg, 0, 1});
    m_sim->clearRequests();
    // Queued to the worker's thread as the window's own requests are.
    auto* worker = const_cast<Dral_ICPConnection*>(&w->worker());
    if (operation == QLatin1String("open")) {
        openVia(*w, QStringLiteral("127.0.0.1"));
    } else if (operation == QLatin1String("writeSettings")) {
        QMetaObject::invokeMethod(
            worker, "writeSettings", Qt::QueuedConnection,
            Q_ARG(QSharedPointer<t_dral_settings>, QSharedPointer<t_dral_settings>::create()));
    } else if (!operation.isEmpty()) {
        // Slots without arguments, readSettings and reboot, are invoked by the row's name.
        QMetaObject::invokeMethod(worker, operation.toLatin1().constData(), Qt::QueuedConnection);
    }
    // For reboot, the point is reached when the simulator has restarted once; for the others, when
    // it has received the stalled request.
    const auto reached = [&] {
        const QVector<SimRequest> reqs = m_sim->requests();
        if (operation == QLatin1String("reboot"))
            return m_sim->restartCount() == 1;
        return std::any_of(reqs.begin(), reqs.end(),
                           [&](const SimRequest& r) { return r.function == function && r.reg == reg; });
    };
    // idle has nothing to reach and skips the wait.
    if (function || operation == QLatin1String("reboot"))
        QTRY_VERIFY(reached());

    g_warnings.clear();
    // Installed only around the close, so warnings from connecting are not counted.
    g_previousHandler = qInstallMessageHandler(keepWarnings);
    QElapsedTimer clock;
    clock.start();
    QPointer<MainWindow> window(w.get());
    QVERIFY(w->close());
    w.reset();
    // Destroying the window must remove it at once, which the QPointer shows.
    QVERIFY(window.isNull());
    // The simulator gets 1.5 s to see all links closed, well under the 5 s response timeout. The
    // elapsed time also covers close and destruction and must stay below 2 s.
    QTRY_COMPARE_WITH_TIMEOUT(m_sim->openConnections(), 0, 1500);
    const qint64 elapsed = clock.elapsed();
    // Restored before the checks, so a failed check does not leave keepWarnings installed.
    qInstallMessageHandler(g_previousHandler);
    QVERIFY2(elapsed < 2000, qPrintable(QStringLiteral("took %1 ms").arg(elapsed)));
    QVERIFY2(g_warnings.isEmpty(), qPrintable(g_warnings.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TestMainWindow)
namespace {
// Page names in ICP, PROX, REL order; visibleFirstEndsAsWhole picks the first-shown page by this
// order.
const char* const kPages[] = {"icp_TabWidget", "prox_TabWidget", "rel_TabWidget"};

// What the user can see and reach of every module-type page: tabs, every cell with its
// mark and tip, the relays of the Events page, the count of changes, the undo steps.
QStringList shown(MainWindow& w)
{
    // A cell line reads e.g. "viewName 0,1 text | #ffffff | tip", so text, mark colour and tool
    // tip are compared together.
    QStringList lines{w.changedCountText()};
    for (const char* name : kPages) {
        QTabWidget* page = w.findChild<QTabWidget*>(QLatin1String(name));
        lines << QStringLiteral("%1 tab %2").arg(QLatin1String(name)).arg(page->currentIndex());
        for (const QTableView* view : page->findChildren<QTableView*>()) {
            const QAbstractItemModel* model = view->model();
            for (int r = 0; r < model->rowCount(); ++r)
                for (int c = 0; c < model->columnCount(); ++c) {
                    const QModelIndex cell = model->index(r, c);
                    lines << QStringLiteral("%1 %2,%3 %4 | %5 | %6")
                                 .arg(view->objectName())
                                 .arg(r)
                                 .arg(c)
                                 .arg(cell.data().toString(),
                                      cell.data(Qt::BackgroundRole).value<QBrush>().color().name(),
                                      cell.data(Qt::ToolTipRole).toString());
                }
        }
        // Relay names come from the Events page's combo box, so a renamed relay 0 shows up in the
        // lines.
        QComboBox* relays = page->findChild<EventsViewWidget*>()->eventBox();
        for (int i = 0; i < relays->count(); ++i)
            lines << relays->itemText(i);
    }
    for (t_DRAL_Type type : {DRAL_TYPE_ICP, DRAL_TYPE_PROX, DRAL_TYPE_REL})
        lines << QStringLiteral("steps %1").arg(w.editHistory()->stack(type)->count());
    return lines;
}
} // namespace

void TestMainWindow::visibleFirstEndsAsWhole_data()
{
    // The row picks which type page the VisibleFirst window builds first.
    QTest::addColumn<int>("type");
    QTest::newRow("ICP on the screen first") << int(DRAL_TYPE_ICP);
    QTest::newRow("PROX on the screen first") << int(DRAL_TYPE_PROX);
    QTest::newRow("REL on the screen first") << int(DRAL_TYPE_REL);
}

// A window that builds the pages out of sight after its first frame ends up the same as one
// built whole: same cells, marks against the same reference, no step of its own; an edit on a
// page built late is marked, counted and can be undone.
void TestMainWindow::visibleFirstEndsAsWhole()
{
    QFETCH(int, type);
    // The stored type and tab indexes choose the page and tabs that both windows open to.
    QSettings settings;
    settings.setValue("module_type", type);
    settings.setValue("icp_TabIndex", 2);
    settings.setValue("prox_TabIndex", 1);
    settings.setValue("rel_TabIndex", 1);
    // reference is a default VIBSettings. edited differs from it for each type by relay 0's event
    // name and a scheme written into the image bytes, so every page has marked cells.
    const VIBSettings reference;
    QSharedPointer<VIBSettings> edited = QSharedPointer<VIBSettings>::create();
    for (t_DRAL_Type t : {DRAL_TYPE_ICP, DRAL_TYPE_PROX, DRAL_TYPE_REL}) {
        edited->settings(t)->relays()->relay(0)->event()->setName(QStringLiteral("Trip %1").arg(int(t)));
        QByteArray image = edited->imageBytes(t);
        SettingImages::storeScheme(reinterpret_cast<quint8*>(image.data()), 2, LOGIC_ELEMENT_OR);
        // withImage returns a settings object with the type's image replaced, so edited is
        // reassigned on each pass.
        edited = EditedImages::withImage(*edited, t, image);
    }
    // Stored with reference as its comparison base, so the window built next opens on these edits.
    StoredConfiguration::store(*edited, &reference);

    MainWindow whole;
    whole.show();
    QVERIFY(QTest::qWaitForWindowExposed(&whole));
    // Both windows are settled the same way before they are read, so their undo counts can be
    // compared.
    whole.editHistory()->settle();
    const QStringList expected = shown(whole);
    whole.hide();

    // Before show, only the page of the stored type exists; e.g. type PROX picks index 1,
    // prox_TabWidget.
    MainWindow late(nullptr, WindowBuild::VisibleFirst);
    for (const char* name : kPages)
        QCOMPARE(late.findChild<QTabWidget*>(QLatin1String(name)) != nullptr,
                 QLatin1String(name) == QLatin1String(kPages[type == DRAL_TYPE_ICP    ? 0
                                                             : type == DRAL_TYPE_PROX ? 1
                                                                                      : 2]));
    late.show();
    QVERIFY(QTest::qWaitForWindowExposed(&late));
    // Waits for the remaining pages to be built after the first frame.
    QTRY_VERIFY(late.isBuilt());
    late.editHistory()->settle();
    QCOMPARE(shown(late), expected);

    // An edit on a page built after the first frame.
    const t_DRAL_Type other = type == DRAL_TYPE_REL ? DRAL_TYPE_ICP : DRAL_TYPE_REL;
    late.findChild<QAction*>(other == DRAL_TYPE_REL ? QStringLiteral("action_REL")
                                                    : QStringLiteral("action_ICP"))
        ->trigger();
    const QString before = late.changedCountText();
    // Setting the name back to the reference value is a real change against the stored edit.
    late.settingsRoot()->settings(other)->relays()->relay(0)->event()->setName(
        reference.settings(other)->relays()->relay(0)->event()->name()); // its rename undone by hand
    // The changed-count text must move, showing that the late page's edit is tracked.
    QTRY_VERIFY(late.changedCountText() != before);
    late.editHistory()->settle();
    // The edit must be exactly one undo step on that type's stack.
    QCOMPARE(late.editHistory()->stack(other)->count(), 1);
}

#include "tst_mainwindow.moc"
