// The configurator end to end against the simulator: reading, writing with the
// after-write dialog and the restart, files, the configuration kept between
// runs, the firmware update, and lost links that must not look like success.
#include "channelrecord.h"
#include "configfile.h"
#include "mainwindow.h"
#include "settingimages.h"
#include "vcfgdump.h"

#include "changemarks.h"
#include "comparedialog.h"
#include "configfile.h"
#include "configrecords.h"
#include "configrecordscan.h"
#include "configuratoroptions.h"
#include "edithistory.h"
#include "eventsettings.h"
#include "filedialoganswer.h"
#include "fwtooldialog.h"
#include "imagefingerprint.h"
#include "interfacerecord.h"
#include "moduleregisters.h"
#include "modulerelaysettings.h"
#include "modulesimulator.h"
#include "openconnectiondialog.h"
#include "qtlingo.h"
#include "relaysettings.h"
#include "settingsinterface.h"
#include "statusfacts.h"
#include "vib_icp_prox_settings.h"
#include "vib_rel_settings.h"
#include "vibsettings.h"
#include "writebreak.h"
#include "writesequencerows.h"

#include <QAction>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSemaphore>
#include <QSettings>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QThread>
#include <QUndoStack>
#include <QtTest>

#include <atomic>
#include <functional>
#include <memory>

namespace MR = ModuleRegisters;
using Info = Dral_ICPConnection::ConnectionInfo;

// Column of the measurements table's model on the General tab; the write test sets "12.5" through
// the model and later checks that the cell's text still starts with it.
constexpr int kChangeThresholdColumn = 9; // measurements, General tab
// Relay table column that marksFollowTheReference sets to 1500, one of its edits to the ICP relay
// table.
constexpr int kRelayBounceColumn = 4;
// Relay name column of the icp_RelayParamsView model: edited through a live cell editor or through
// setData, and read back with ChangeMarks::ChangedRole to see whether the cell is marked.
constexpr int kRelayNameColumn = 5;

namespace {
// Answers every modal window the window opens, from a polling timer: message
// boxes with `boxAnswer` (their texts are kept), file dialogs with `file`, the
// open-connection dialog with `address`, the firmware dialog once it is done.
class Modals : public QObject
{
public:
    // The timer ticks in whichever event loop is running, including the nested loop of a modal
    // dialog's exec(). So a window opened from a synchronous trigger() is answered before
    // trigger() returns, and QTRY_ waits or qWait let it answer later ones.
    Modals()
    {
        // A modal window is answered about 20 ms after it becomes the active modal widget.
        m_timer.setInterval(20);
        connect(&m_timer, &QTimer::timeout, this, &Modals::poll);
        m_timer.start();
    }
    // Each message box and each review dialog appends one entry, in the order they are shown; it
    // is recorded before any button is clicked, so boxes answered by a rule are listed too.
    QStringList boxes; // "title: text"
    // Clicked when no answerWhen rule matches; when the box has no such standard button, its first
    // button is clicked instead.
    QMessageBox::StandardButton boxAnswer = QMessageBox::Ok;
    // A box whose text contains the first part is answered with the button of the
    // second: a QMessageBox::StandardButton or a button's text without its '&'.
    QVector<QPair<QString, QVariant>> answerWhen;
    // Ok clicks the review's Ok button; any other value clicks its Cancel button.
    QMessageBox::StandardButton reviewAnswer = QMessageBox::Ok; // Write
    QString reviewDetails;                                      // the difference list last reviewed
    // Answer for every file dialog once `files` is empty; it is not consumed, so one path serves
    // any number of dialogs.
    QString file;
    QStringList files; // answers of the next file dialogs in turn, before `file`
    QString address = QStringLiteral("127.0.0.1");
    // The open-connection dialog's checkbox is set to this; connect() overwrites it on each call.
    bool autoRead = false;
    // init makes a new Modals for each test, so this is empty until a firmware dialog is accepted;
    // a declined update is checked by it staying empty.
    QString firmwareStage; // the stage the firmware dialog ended with

private:
    // Only QApplication::activeModalWidget() is looked at, so each tick answers at most one
    // window; a modal opened from inside another is answered on a later tick once it is the active
    // one. With no modal widget, every cast fails and the tick does nothing.
    void poll()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            boxes << box->windowTitle() + QStringLiteral(": ") + box->text();
            QAbstractButton* button = box->button(boxAnswer);
            // Rules are tried in order and the first whose text occurs in the box decides, because
            // of the break below.
            for (const auto& rule : answerWhen) {
                if (!box->text().contains(rule.first))
                    continue;
                // Cleared so a rule naming a button the box lacks fails the test instead of
                // falling back to boxAnswer.
                button = nullptr;
                // The last button that matches is kept. A string rule compares the label with
                // every '&' removed, so a mnemonic marker does not stop a match; any other rule
                // compares the button's StandardButton with the variant's int.
                for (QAbstractButton* b : box->buttons())
                    if (rule.second.type() == QVariant::String
                            ? b->text().remove('&') == rule.second.toString()
                            : box->standardButton(b) == rule.second.toInt())
                        button = b;
                // On failure QVERIFY2 records it and returns from poll without clicking anything.
                QVERIFY2(button, qPrintable("no button " + rule.second.toString() + " in: " + box->text()));
                break;
            }
            (button ? button : box->buttons().first())->click();
        } else if (auto* review = qobject_cast<CompareDialog*>(modal)) {
            // The review before a write: the differences as rows, Write or Cancel.
            boxes << review->windowTitle() + QStringLiteral(": ") + review->subjectText();
            // The review's rows go into reviewDetails as cells joined by " | " and rows by
            // newlines; an empty cell gives two separators with two spaces between, as in
            // "Interface |  | Custom device name | Pump 3 | ".
            QStringList rows;
            QAbstractItemModel* model = review->view()->model();
            for (int r = 0; r < model->rowCount(); ++r) {
                QStringList cells;
                for (int c = 0; c < model->columnCount(); ++c)
                    cells << model->index(r, c).data().toString();
                rows << cells.join(QStringLiteral(" | "));
            }
            reviewDetails = rows.join(QLatin1Char('\n'));
            // The first QDialogButtonBox child of the review dialog holds its Write (Ok) and
            // Cancel buttons.
            auto* buttons = review->findChild<QDialogButtonBox*>();
            buttons->button(reviewAnswer == QMessageBox::Ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)
                ->click();
        } else if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            // Queued answers are used first, one per dialog: askBeforeReplacingEdits queues the
            // save path so the Save dialog gets it and the following Load dialog gets `file`.
            answerFileDialog(dialog, files.isEmpty() ? file : files.takeFirst());
        } else if (auto* open = qobject_cast<OpenConnectionDialog*>(modal)) {
            open->findChild<QLineEdit*>(QStringLiteral("ipAddrEdit"))->setText(address);
            // The checkbox is optional; when present the first one found gets autoRead.
            if (auto* check = open->findChild<QCheckBox*>())
                check->setChecked(autoRead);
            open->accept();
        } else if (auto* fw = qobject_cast<FwtoolDialog*>(modal)) {
            auto* buttons = fw->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
            // The firmware dialog is left open until its button box is enabled, so it may be seen
            // on many ticks; its stage label is read just before accepting.
            if (buttons && buttons->isEnabled()) {
                firmwareStage = fw->findChild<QLabel*>(QStringLiteral("stageLbl"))->text();
                fw->accept();
            }
        }
    }
    // Owned by Modals, so destroying Modals in cleanup stops the polling.
    QTimer m_timer;
};

// Looks the action up by its object name; findChild gives null when no child has that name.
QAction* action(MainWindow& w, const char* name)
{
    return w.findChild<QAction*>(QLatin1String(name));
}

// worker() is only offered as a const reference; the const_cast lets tests call
// setRestartWaitForTesting and queue slots such as checkConnection and readSettings by name.
Dral_ICPConnection* workerOf(MainWindow& w)
{
    // Tests drive the worker's slots the way the window's actions queue them.
    return const_cast<Dral_ICPConnection*>(&w.worker());
}

// Copies t_dral_settings::Size bytes from data(), giving the same form as imageBytes() so images
// compare byte for byte with QCOMPARE.
QByteArray bytesOf(const t_dral_settings& image)
{
    return QByteArray(reinterpret_cast<const char*>(image.data()), t_dral_settings::Size);
}

// The default image of a type with a recognisable device name.
t_dral_settings namedImage(t_DRAL_Type type, const QString& name)
{
    // A fresh VIBSettings supplies the default image of each type; only the device name is
    // changed.
    VIBSettings root;
    // REL and PROX pick their own objects; every other type gets the ICP object.
    auto* common = type == DRAL_TYPE_REL    ? static_cast<VIB_common_settings*>(root.relSettings().data())
                   : type == DRAL_TYPE_PROX ? static_cast<VIB_common_settings*>(root.proxSettings().data())
                                            : static_cast<VIB_common_settings*>(root.icpSettings().data());
    common->setCustomDeviceName(name);
    // Returns a copy of the type's image, so the temporary settings root can go when the function
    // ends.
    return *root.settings(type)->image();
}

// Address, mask and port: a module keeps answering where it is only when they stay.
void copyCommSettings(t_dral_settings& to, const t_dral_settings& from)
{
    std::copy_n(from.bytes.begin() + InterfaceRecord::IpAddress,
                InterfaceRecord::Port + 2 - InterfaceRecord::IpAddress,
                to.bytes.begin() + InterfaceRecord::IpAddress);
}

// Returns the object inside the window's current settings root, so setters called on it edit the
// window's configuration directly; as in namedImage, any type other than REL and PROX yields ICP.
VIB_common_settings* commonOf(MainWindow& w, t_DRAL_Type type)
{
    const QSharedPointer<VIBSettings> root = w.settingsRoot();
    if (type == DRAL_TYPE_REL)
        return root->relSettings().data();
    return type == DRAL_TYPE_PROX ? root->proxSettings().data() : root->icpSettings().data();
}
} // namespace

// Each test gets cleared QSettings, English, a fresh Modals and a succeeding firmware tool from
// init; a test that needs a module calls startSim before connect, and cleanup drops both.
class TestWorkflow : public QObject
{
    Q_OBJECT

private slots:
    // initTestCase runs once for the whole run, init and cleanup around every test function and
    // every data row.
    void initTestCase();
    void init();
    void cleanup();

    void firstStartShowsDefaultsNextStartWhatWasStored();
    void autoReadReplacesOnlyTheModulesType_data();
    void autoReadReplacesOnlyTheModulesType();
    void failedReadLeavesTheConfiguration();
    void writeRestartsAtTheNewAddressAndReadsBack();
    void writeSequence_data();
    void writeSequence();
    void languageSwitchWhileReportQueued_data();
    void languageSwitchWhileReportQueued();
    void asFoundIsWhatTheLastReadFound();
    void lostLinkShowsNoSuccess_data();
    void lostLinkShowsNoSuccess();
    void saveAndLoadKeepEveryByte();
    void savedNameGetsItsExtension_data();
    void savedNameGetsItsExtension();
    void loadThenSaveWritesWhatWasLoaded_data();
    void loadThenSaveWritesWhatWasLoaded();
    void fileThatIsNoConfigurationChangesNothing();
    void firmwareUpdateReconnects();
    void marksFollowTheReference_data();
    void marksFollowTheReference();
    void marksKeptBetweenRuns();
    void relayNameFromTheEventsPageCounted();
    void askBeforeReplacingEdits_data();
    void askBeforeReplacingEdits();
    void damagedFileAsksBeforeDefaults_data();
    void damagedFileAsksBeforeDefaults();
    void firmwareUpdateDeclinedChangesNothing();
    void firmwareRecoveryFromBootLoader_data();
    void firmwareRecoveryFromBootLoader();
    void statusFactsFollowWhatTheyDescribe_data();
    void statusFactsFollowWhatTheyDescribe();

private:
    void startSim(t_DRAL_Type type = DRAL_TYPE_ICP);
    QString firmwareFile();
    // This member hides QObject::connect inside the class, so code here that wires signals writes
    // QObject::connect explicitly.
    void connect(MainWindow& w, bool autoRead = false);

    // One directory for the whole run: rows of one test share it, so tests remove files that must
    // not exist yet or give each row its own subdirectory.
    QTemporaryDir m_dir;
    // Null until startSim; the file-only tests never start one.
    std::unique_ptr<ModuleSimulator> m_sim;
    std::unique_ptr<Modals> m_modals;
};

void TestWorkflow::initTestCase()
{
    // Every file path in the tests is built from this directory, so nothing can run without it.
    QVERIFY(m_dir.isValid());
    // Default-constructed QSettings objects in the window and in the tests then use the INI
    // format.
    QSettings::setDefaultFormat(QSettings::IniFormat);
    ConfiguratorOptions::setIdentity();
    // Translations come from the directory in DRAL_TRANSLATIONS_DIR; the Russian texts some tests
    // expect depend on it.
    QtLingo::instance()->setTranslationsDirectory(QString::fromLocal8Bit(qgetenv("DRAL_TRANSLATIONS_DIR")));
    // FWTOOL_DIR is put before the rest of PATH with ':' as separator, so the firmware tool there
    // is found first; the tool's behaviour is steered by the DRAL_FWTOOL_* variables set here, in
    // init and in firmwareFile.
    qputenv("PATH", QByteArray(FWTOOL_DIR) + ':' + qgetenv("PATH"));
    qputenv("DRAL_FWTOOL_STEP_MS", "5");
}

// Needs a running simulator, since it points DRAL_FWTOOL_MODBUS_PORT at its port. The 4096-byte
// file is rewritten on each call; if it cannot be opened, the path is returned anyway.
QString TestWorkflow::firmwareFile()
{
    const QString firmware = m_dir.filePath(QStringLiteral("module.bin"));
    QFile file(firmware);
    if (file.open(QIODevice::WriteOnly))
        file.write(QByteArray(4096, '\x5a'));
    qputenv("DRAL_FWTOOL_MODBUS_PORT", QByteArray::number(m_sim->port()));
    return firmware;
}

// Clearing QSettings makes every test start as a first run, which
// firstStartShowsDefaultsNextStartWhatWasStored and marksKeptBetweenRuns depend on. English is set
// because the expected texts are English, and the firmware tool mode is reset because
// firmwareRecoveryFromBootLoader switches it to error.
void TestWorkflow::init()
{
    QSettings().clear();
    QtLingo::instance()->setLanguage(QStringLiteral("en"));
    m_modals = std::make_unique<Modals>();
    qputenv("DRAL_FWTOOL_MODE", "success");
}

void TestWorkflow::cleanup()
{
    // Destroying Modals stops its timer before the simulator goes.
    m_modals.reset();
    m_sim.reset();
}

// Replaces any simulator already running: make_unique builds the new one before the assignment
// destroys the old, as in the "another module" rows of statusFactsFollowWhatTheyDescribe.
void TestWorkflow::startSim(t_DRAL_Type type)
{
    m_sim = std::make_unique<ModuleSimulator>(type);
    m_sim->setRestartDelay(300);
    QVERIFY(m_sim->start());
}

// Requires startSim first, for the port. The open-connection dialog is answered by Modals; the two
// waits return only when the status light is on and no operation runs, so an auto read started on
// connecting has also ended.
void TestWorkflow::connect(MainWindow& w, bool autoRead)
{
    w.setModulePort(m_sim->port());
    w.show();
    // Set on the window's worker before the connection opens, so restarts during the test wait
    // this long.
    workerOf(w)->setRestartWaitForTesting(1000);
    m_modals->autoRead = autoRead;
    action(w, "actionOpenConnection")->trigger();
    QTRY_VERIFY(w.statusLit());
    QTRY_VERIFY(!w.isOpInProgress());
}

// The inner scope destroys the first window before the second is built, so the second can only see
// what closing the first stored.
void TestWorkflow::firstStartShowsDefaultsNextStartWhatWasStored()
{
    const VIBSettings defaults;
    {
        MainWindow w;
        // With QSettings cleared by init, a first start shows the default image of each type.
        for (t_DRAL_Type type : {DRAL_TYPE_ICP, DRAL_TYPE_REL, DRAL_TYPE_PROX})
            QCOMPARE(w.settingsRoot()->imageBytes(type), defaults.imageBytes(type));
        QVERIFY(commonOf(w, DRAL_TYPE_REL)->setCustomDeviceName(QStringLiteral("Rack 7")));
        // close() must succeed: the next window reads the REL name back, so closing is where the
        // configuration is stored.
        QVERIFY(w.close());
    }
    MainWindow again;
    QCOMPARE(commonOf(again, DRAL_TYPE_REL)->customDeviceName(), QStringLiteral("Rack 7"));
    // The ICP image was never edited, so it comes back as the default.
    QCOMPARE(again.settingsRoot()->imageBytes(DRAL_TYPE_ICP), defaults.imageBytes(DRAL_TYPE_ICP));
}

void TestWorkflow::autoReadReplacesOnlyTheModulesType_data()
{
    QTest::addColumn<int>("typeCode");
    QTest::newRow("ICP") << int(DRAL_TYPE_ICP);
    QTest::newRow("REL") << int(DRAL_TYPE_REL);
    QTest::newRow("PROX") << int(DRAL_TYPE_PROX);
}

// Runs once per module type: the auto read on connecting replaces only that type, and the other
// two keep the "Edited" name given to all three.
void TestWorkflow::autoReadReplacesOnlyTheModulesType()
{
    QFETCH(int, typeCode);
    const auto type = t_DRAL_Type(typeCode);
    startSim(type);
    // The module's image gets a name of its own, so the read can be seen to have replaced the
    // edited one.
    t_dral_settings moduleImage = namedImage(type, QStringLiteral("On the module"));
    // The module's own address, mask and port stay as they are.
    copyCommSettings(moduleImage, m_sim->image());
    m_sim->setImage(moduleImage);

    MainWindow w;
    // Each type is edited, so the read is asked about and the untouched types can be checked
    // afterwards.
    for (t_DRAL_Type t : {DRAL_TYPE_ICP, DRAL_TYPE_REL, DRAL_TYPE_PROX})
        QVERIFY(commonOf(w, t)->setCustomDeviceName(QStringLiteral("Edited")));
    // The read on connecting asks first: the edits of the module's type were never kept.
    m_modals->answerWhen = {{QStringLiteral("neither written"), int(QMessageBox::Discard)}};
    connect(w, true);
    QTRY_COMPARE(w.settingsRoot()->imageBytes(type), bytesOf(moduleImage));
    for (t_DRAL_Type t : {DRAL_TYPE_ICP, DRAL_TYPE_REL, DRAL_TYPE_PROX}) {
        if (t != type)
            QCOMPARE(commonOf(w, t)->customDeviceName(), QStringLiteral("Edited"));
    }
    // The question is the only box, and its text names the type through the row's data tag, e.g.
    // "The edited configuration of REL has changes".
    QCOMPARE(m_modals->boxes.size(), 1);
    QVERIFY2(m_modals->boxes.first().startsWith(
                 QStringLiteral("Read module configuration: The edited configuration of %1 has changes")
                     .arg(QString::fromLatin1(QTest::currentDataTag()))),
             qPrintable(m_modals->boxes.first()));
}

void TestWorkflow::failedReadLeavesTheConfiguration()
{
    startSim();
    MainWindow w;
    connect(w);
    const QByteArray before = w.settingsRoot()->imageBytes(DRAL_TYPE_ICP);
    // The simulator answers one settings read with a Modbus exception, so the read fails partway.
    m_sim->addFault({SimFault::Exception, MR::FnReadInputRegisters, MR::SettingsRead + 125 * 10, 0, 1});
    action(w, "actionReadConfig")->trigger();
    // The failure is reported in one box containing "Operation failed."
    QTRY_COMPARE(m_modals->boxes.size(), 1);
    QVERIFY2(m_modals->boxes.first().contains(QStringLiteral("Operation failed.")),
             qPrintable(m_modals->boxes.first()));
    QTRY_VERIFY(!w.isOpInProgress());
    // A failed read leaves the edited image exactly as it was before the read.
    QCOMPARE(w.settingsRoot()->imageBytes(DRAL_TYPE_ICP), before);
}

void TestWorkflow::writeRestartsAtTheNewAddressAndReadsBack()
{
    startSim();
    MainWindow w;
    connect(w);
    // A new address is a communication change, which is what makes the write ask for a restart.
    QVERIFY(commonOf(w, DRAL_TYPE_ICP)->setIpAddress(QStringLiteral("127.0.0.2")));
    // A measurement edited through its table, and a relay name still in its cell editor.
    auto* measurements = w.findChild<QTableView*>(QStringLiteral("MeasurementsGenView"));
    // The measurement is changed through the table's model, the way an edit in the view arrives.
    QVERIFY(measurements->model()->setData(measurements->model()->index(0, kChangeThresholdColumn),
                                           QStringLiteral("12.5")));
    auto* relays = w.findChild<QTableView*>(QStringLiteral("icp_RelayParamsView"));
    // The relay page is made current and the window active, so the cell editor opened below really
    // gets the focus and QApplication::focusWidget() is that editor.
    w.findChild<QTabWidget*>(QStringLiteral("icp_TabWidget"))->setCurrentWidget(relays->parentWidget());
    QApplication::setActiveWindow(&w);
    const QModelIndex name = relays->model()->index(0, kRelayNameColumn);
    relays->setCurrentIndex(name);
    relays->edit(name);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editor);
    // The text stays in the open editor, not yet committed; the check after the write shows the
    // write took it anyway.
    editor->setText(QStringLiteral("Trip A"));
    // Yes answers the restart question that follows the successful write.
    m_modals->boxAnswer = QMessageBox::Yes;
    action(w, "actionWriteConfig")->trigger();
    // Taken right after trigger(): it holds what the write used, including the editor's
    // uncommitted "Trip A" and the measurement.
    const QByteArray written = w.settingsRoot()->imageBytes(DRAL_TYPE_ICP);
    QCOMPARE(relays->model()->index(0, kRelayNameColumn).data().toString(), QStringLiteral("Trip A"));
    QVERIFY(measurements->model()->index(0, kChangeThresholdColumn).data().toString().startsWith("12.5"));

    // Two boxes: the review of the differences, then the result, which asks for the restart
    // because the communication settings changed.
    QTRY_COMPARE(m_modals->boxes.size(), 2);
    QVERIFY2(m_modals->boxes.at(1).startsWith(
                 QStringLiteral("Write module configuration: Written and verified.\nCommunication settings")),
             qPrintable(m_modals->boxes.at(1)));
    // The simulator holds exactly the bytes taken from the window.
    QCOMPARE(bytesOf(m_sim->image()), written);
    // The restart happens once, within 5 s.
    QTRY_COMPARE_WITH_TIMEOUT(m_sim->restartCount(), 1, 5000);
    // The restart's start reaches the window queued: until then the old link
    // still looks connected and idle, so the new address is waited for first.
    QTRY_COMPARE_WITH_TIMEOUT(w.worker().storedInfo()->address, QStringLiteral("127.0.0.2"), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(w.worker().isConnected() && !w.isOpInProgress(), 10000);

    // Read back from the module at its new address: the same bytes, once the local change may go.
    w.settingsRoot()->icpSettings()->setCustomDeviceName(QStringLiteral("changed locally"));
    m_modals->answerWhen = {{QStringLiteral("neither written"), int(QMessageBox::Discard)}};
    action(w, "actionReadConfig")->trigger();
    QTRY_COMPARE(w.settingsRoot()->imageBytes(DRAL_TYPE_ICP), written);
    // Three boxes in all: the review, the write result and the question of the read.
    QCOMPARE(m_modals->boxes.size(), 3);
}

// The rows come from WriteSequenceRows, which defines the columns fetched below.
void TestWorkflow::writeSequence_data()
{
    WriteSequenceRows::addRows();
}

// The write sequence with the window's review as its confirmation and its
// boxes as the report; dral-module runs the same rows.
void TestWorkflow::writeSequence()
{
    QFETCH(int, change);
    QFETCH(bool, confirm);
    QFETCH(QString, fault);
    QFETCH(int, outcome);
    QFETCH(int, broke);
    using O = WriteSequence::Outcome;
    const auto expected = O(outcome);
    startSim();
    MainWindow w;
    connect(w);
    // The module's image before the write; rows whose outcome holds nothing written expect it
    // unchanged.
    const t_dral_settings before = m_sim->image();
    *w.settingsRoot()->icpSettings()->image() = WriteSequenceRows::imageFor(before, change);
    const QByteArray written = w.settingsRoot()->imageBytes(DRAL_TYPE_ICP);
    const QByteArray referenceBefore = w.referenceSettings()->imageBytes(DRAL_TYPE_ICP);
    // Cleared so the Commit check below only sees requests of this write.
    m_sim->clearRequests();
    WriteSequenceRows::applyFault(*m_sim, fault);
    // The row decides whether the review dialog is confirmed.
    m_modals->reviewAnswer = confirm ? QMessageBox::Ok : QMessageBox::Cancel;
    m_modals->boxAnswer = QMessageBox::Yes; // restart when asked
    action(w, "actionWriteConfig")->trigger();
    // The write is still in progress when trigger() returns; the wait below lets it run to its
    // outcome.
    QVERIFY(w.isOpInProgress());
    QTRY_VERIFY_WITH_TIMEOUT(!w.isOpInProgress(), 15000);

    const QString op = QStringLiteral("Write module configuration: ");
    // The review lists one difference, as each row's change makes the edited image differ in a
    // single setting.
    const QString review = op + QStringLiteral("Settings that differ from the module: 1 (edited -> module).");
    const QString failed = QStringLiteral("Error: ") + op + QStringLiteral("Operation failed. ");
    const QString verified = op + QStringLiteral("Written and verified.");
    const QStringList boxes = m_modals->boxes;
    // Every outcome maps to the boxes it must show, in order. Example: Restarted expects the
    // review, then the verified text followed by the restart question; WriteFailed and
    // ReadBackFailed expect the review, then "Operation failed." with the text of the stage in
    // `broke`.
    QStringList shown; // what the row must have shown, in turn
    switch (expected) {
    case O::Verified:
        shown = QStringList{review, verified};
        break;
    case O::Cancelled:
        shown = QStringList{review};
        break;
    case O::NothingToWrite:
        shown = QStringList{op + "Nothing differs from the module's configuration; nothing was written."};
        break;
    case O::WriteFailed:
    case O::ReadBackFailed:
        shown = QStringList{review, failed + WriteBreak::text(WriteBreak::Stage(broke))};
        break;
    case O::VerifyFailed:
        shown = QStringList{review, QStringLiteral("Error: ") + op +
                                        "The module holds another configuration than was written. First "
                                        "differing setting: Interface / node id"};
        break;
    case O::Restarted:
        shown =
            QStringList{review, verified + "\nCommunication settings were changed.\nYou need restart module "
                                           "to apply new configuration.\nRestart module now?"};
        break;
    // A row whose outcome has no mapping fails instead of passing unchecked.
    default:
        QFAIL("no window outcome for this row");
    }
    // A link lost is also told as a connection error, after the write's own box.
    QVERIFY2(boxes.mid(0, shown.size()) == shown, qPrintable(boxes.join("\n---\n")));
    for (const QString& box : boxes.mid(shown.size()))
        QVERIFY2(box.startsWith(QStringLiteral("Connection error: Module connection lost")), qPrintable(box));
    // For a setting change that was confirmed, the first review row names the interface record's
    // custom device name and the value "Pump 3".
    if (change == WriteSequenceRows::Setting && confirm)
        QVERIFY2(m_modals->reviewDetails.startsWith(
                     QStringLiteral("Interface |  | Custom device name | Pump 3 | ")),
                 qPrintable(m_modals->reviewDetails));

    // A failed verification leaves the module holding neither the image written nor the one
    // before.
    if (expected == O::VerifyFailed)
        QVERIFY(bytesOf(m_sim->image()) != written && bytesOf(m_sim->image()) != bytesOf(before));
    else
        QCOMPARE(bytesOf(m_sim->image()),
                 WriteSequenceRows::holdsWritten(outcome) ? written : bytesOf(before));
    // A cancelled review, or nothing to write, never reaches the Commit register.
    if (expected == O::Cancelled || expected == O::NothingToWrite) {
        for (const SimRequest& request : m_sim->requests())
            QVERIFY(request.reg != MR::Commit);
    }
    // The edits stay for another try; the reference follows only what the module was seen to hold.
    QCOMPARE(w.settingsRoot()->imageBytes(DRAL_TYPE_ICP), written);
    // The reference takes the written image only when the module was seen to hold it: verified,
    // restarted, or already equal.
    const bool holds = expected == O::Verified || expected == O::Restarted || expected == O::NothingToWrite;
    QCOMPARE(w.referenceSettings()->imageBytes(DRAL_TYPE_ICP), holds ? written : referenceBefore);
    // After a verified or failed verification the fingerprint text shows the CRC-32 of what the
    // module holds now.
    if (expected == O::Verified || expected == O::VerifyFailed)
        QCOMPARE(w.fingerprintText(),
                 QStringLiteral("Module image CRC-32: ") + ImageFingerprint::of(bytesOf(m_sim->image())));
    QCOMPARE(m_sim->restartCount(), expected == O::Restarted ? 1 : 0);
    if (expected == O::Restarted) {
        QTRY_COMPARE_WITH_TIMEOUT(w.worker().storedInfo()->address, QStringLiteral("127.0.0.2"), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(w.worker().isConnected() && !w.isOpInProgress(), 10000);
        QCOMPARE(w.statusBar()->currentMessage(),
                 QStringLiteral("Restart module: Operation done successfully"));
    }
}

void TestWorkflow::languageSwitchWhileReportQueued_data()
{
    // ModuleOp of the step whose report is held back, and which one of that kind: the review read
    // is the first ReadConfig of a write, the verification read the second.
    QTest::addColumn<int>("op");  // ModuleOp of the step whose report waits
    QTest::addColumn<int>("nth"); // which operation of that kind in the write
    QTest::newRow("review read") << int(ModuleOp::ReadConfig) << 1;
    QTest::newRow("write") << int(ModuleOp::WriteConfig) << 1;
    QTest::newRow("verification read") << int(ModuleOp::ReadConfig) << 2;
}

// The interface turns Russian after the worker has reported a step of a
// write and before the window has handled that report: the worker named the
// operation in English, the window now in Russian. Every step still runs and
// the window tells the true result.
void TestWorkflow::languageSwitchWhileReportQueued()
{
    QFETCH(int, op);
    QFETCH(int, nth);
    startSim();
    MainWindow w;
    connect(w);
    *w.settingsRoot()->icpSettings()->image() =
        WriteSequenceRows::imageFor(m_sim->image(), WriteSequenceRows::Setting);
    const QByteArray written = w.settingsRoot()->imageBytes(DRAL_TYPE_ICP);

    // The step's start waits in the worker's thread until this thread stops
    // handling events; its end is then reported while nothing here handles it.
    std::atomic<int> started{0};
    std::atomic<bool> ended{false};
    // Starts with no permits; the worker blocks on it until this thread releases one.
    QSemaphore go;
    Dral_ICPConnection& worker = w.session().worker();
    // A direct connection runs the lambda in the worker's thread as the signal is emitted. On the
    // nth start of the chosen op it blocks up to 20 s, holding the worker until this thread is
    // ready.
    QObject::connect(
        &worker, &Dral_ICPConnection::opStarted, &worker,
        [&](ModuleOp started_) {
            // Only starts of the chosen op are counted; the parameter has its own name so it does
            // not hide the counter.
            if (int(started_) == op && ++started == nth)
                go.tryAcquire(1, 20000);
        },
        Qt::DirectConnection);
    QObject::connect(
        &worker, &Dral_ICPConnection::opEnded, &worker,
        [&](const ModuleOpResult& result) {
            // Marks the end of the same op once its nth start has been seen.
            if (int(result.op) == op && started == nth)
                ended = true;
        },
        Qt::DirectConnection);

    action(w, "actionWriteConfig")->trigger();
    // QTRY processes events while it waits; once the worker is blocked at the nth start, the
    // window has had its chance to handle the earlier reports.
    QTRY_VERIFY_WITH_TIMEOUT(started == nth, 10000);
    // The worker resumes only now; this thread then stops handling events, so the step's end is
    // reported while nothing here can handle it.
    go.release();
    QElapsedTimer clock;
    clock.start();
    // A plain sleep loop with a 10 s limit, so the window's event loop stays idle until the worker
    // has ended the step.
    while (!ended && clock.elapsed() < 10000)
        QThread::msleep(1);
    QVERIFY(ended);
    // The language changes while the step's end still waits in the window's queue.
    QtLingo::instance()->setLanguage(QStringLiteral("ru"));

    // All steps still run: the review and the result box appear and the write ends.
    QTRY_VERIFY_WITH_TIMEOUT(!w.isOpInProgress() && m_modals->boxes.size() == 2, 15000);
    QCOMPARE(bytesOf(m_sim->image()), written);
    // The expected text is built from the translations, as the window builds it.
    const QString verified = QCoreApplication::translate("Dral_ICPConnection", "Write module configuration") +
                             QStringLiteral(": ") +
                             QCoreApplication::translate("WriteFlow", "Written and verified.");
    // Proves the Russian translation was loaded; otherwise English would be compared with English
    // and the check would prove nothing.
    QVERIFY2(verified.contains(QChar(0x0417)), qPrintable(verified)); // "З"
    QCOMPARE(m_modals->boxes.at(1), verified);
    // The reference follows the verified write in spite of the language change.
    QCOMPARE(w.referenceSettings()->imageBytes(DRAL_TYPE_ICP), written);
}

// The report's as-found image: what a read found, kept through edits and writes,
// dropped when a connection is opened anew.
void TestWorkflow::asFoundIsWhatTheLastReadFound()
{
    startSim();
    MainWindow w;
    // Before any connection there is no as-found image and no firmware for the report.
    QVERIFY(w.asFoundImage(DRAL_TYPE_ICP).isEmpty());
    QVERIFY(w.firmwareOf(DRAL_TYPE_ICP).isEmpty());
    m_sim->setFirmwareVersion("2.4.1");
    // Connecting with the auto read gives the first as-found image.
    connect(w, true);
    const QByteArray found = bytesOf(m_sim->image());
    QTRY_COMPARE(w.asFoundImage(DRAL_TYPE_ICP), found);
    // The report's firmware: the connected module's, then that of the module the as-found came from.
    QCOMPARE(w.firmwareOf(DRAL_TYPE_ICP), QStringLiteral("2.4.1"));
    QVERIFY(w.firmwareOf(DRAL_TYPE_REL).isEmpty());
    QVERIFY(w.asFoundImage(DRAL_TYPE_REL).isEmpty());
    QVERIFY(commonOf(w, DRAL_TYPE_ICP)->setCustomDeviceName(QStringLiteral("Pump 3")));
    action(w, "actionWriteConfig")->trigger();
    QTRY_COMPARE(m_modals->boxes.size(), 2);
    // The write shows the review and the verified result; the name is no communication setting, so
    // no restart question follows.
    QCOMPARE(m_modals->boxes.at(1), QStringLiteral("Write module configuration: Written and verified."));
    QTRY_VERIFY(!w.isOpInProgress());
    QVERIFY(bytesOf(m_sim->image()) != found);
    // The write changed the module, yet the as-found image stays what the read found.
    QCOMPARE(w.asFoundImage(DRAL_TYPE_ICP), found);

    action(w, "actionCloseConnection")->trigger();
    QTRY_VERIFY(!w.statusLit());
    // The firmware stays known after the connection is closed.
    QCOMPARE(w.firmwareOf(DRAL_TYPE_ICP), QStringLiteral("2.4.1"));
    // Opening a connection anew, even to the same module, drops the as-found image.
    connect(w, false);
    QVERIFY(w.asFoundImage(DRAL_TYPE_ICP).isEmpty());
}

void TestWorkflow::lostLinkShowsNoSuccess_data()
{
    QTest::addColumn<QString>("operation");
    QTest::newRow("write") << QStringLiteral("write");
    QTest::newRow("read") << QStringLiteral("read");
}

// The link check finds the module gone just before a queued write or read:
// the worker still finishes that operation with success.
void TestWorkflow::lostLinkShowsNoSuccess()
{
    QFETCH(QString, operation);
    startSim();
    MainWindow w;
    connect(w);
    const t_dral_settings moduleBefore = m_sim->image();
    // An edit that must still be in the window afterwards, and never reach the module.
    QVERIFY(commonOf(w, DRAL_TYPE_ICP)->setCustomDeviceName(QStringLiteral("never sent")));
    const QByteArray edited = w.settingsRoot()->imageBytes(DRAL_TYPE_ICP);
    // The simulator is set to drop the link, so the queued connection check finds the module gone.
    m_sim->dropAfter(0);
    m_sim->clearRequests();
    // Cleared so any success text seen afterwards must come from this run.
    w.statusBar()->clearMessage();

    // The check is queued first and the operation after it, so the worker handles the check before
    // the operation.
    QMetaObject::invokeMethod(workerOf(w), "checkConnection", Qt::QueuedConnection);
    if (operation == QLatin1String("write"))
        w.writeConfig();
    else
        QMetaObject::invokeMethod(workerOf(w), "readSettings", Qt::QueuedConnection);
    QTRY_VERIFY(!w.worker().isConnected());
    QTRY_VERIFY(!w.isOpInProgress());
    // Gives any box or status message that would still follow time to appear before the checks.
    QTest::qWait(200); // what else the window would still show

    // Exactly one box, the connection error with the simulator's address and port; no result of
    // the operation is reported.
    QCOMPARE(
        m_modals->boxes,
        QStringList{
            QStringLiteral("Connection error: Module connection lost (127.0.0.1:%1)").arg(m_sim->port())});
    QVERIFY2(!w.statusBar()->currentMessage().contains(QStringLiteral("successfully")),
             qPrintable(w.statusBar()->currentMessage()));
    // Nothing reached the module and the edits stay in the window.
    QVERIFY(m_sim->image().bytes == moduleBefore.bytes);
    QCOMPARE(w.settingsRoot()->imageBytes(DRAL_TYPE_ICP), edited);
}

void TestWorkflow::saveAndLoadKeepEveryByte()
{
    const QString path = m_dir.filePath(QStringLiteral("kept.vcfg"));
    QByteArray images[3];
    {
        MainWindow w;
        // One edit in each type, so every image differs from its default when saved.
        QVERIFY(commonOf(w, DRAL_TYPE_ICP)->setCustomDeviceName(QStringLiteral("Turbine 1")));
        QVERIFY(commonOf(w, DRAL_TYPE_PROX)->setNodeId(17));
        QVERIFY(commonOf(w, DRAL_TYPE_REL)->setNetMaster(true));
        m_modals->file = path;
        w.saveConfigurationToFile();
        QCOMPARE(w.statusBar()->currentMessage(),
                 QStringLiteral("Save configuration to file: Operation done successfully"));
        // The three types are taken as DRAL_TYPE_ICP plus 0, 1 and 2.
        for (int i = 0; i < 3; ++i)
            images[i] = w.settingsRoot()->imageBytes(DRAL_TYPE_ICP + i);
    }
    // Cleared so the fresh window starts from defaults and cannot have got the images from the
    // stored configuration.
    QSettings().clear();
    MainWindow fresh;
    QVERIFY(fresh.settingsRoot()->imageBytes(DRAL_TYPE_ICP) != images[0]);
    // The file dialog is answered with the same path, which is still in Modals::file.
    fresh.loadConfigurationFromFile();
    for (int i = 0; i < 3; ++i)
        QCOMPARE(fresh.settingsRoot()->imageBytes(DRAL_TYPE_ICP + i), images[i]);
    // A successful load records the file under "settingsFile".
    QCOMPARE(QSettings().value(QStringLiteral("settingsFile")).toString(), path);
    // No box at all: the fresh window had no unsaved edits to ask about.
    QVERIFY(m_modals->boxes.isEmpty());
}

void TestWorkflow::savedNameGetsItsExtension_data()
{
    // "kept" gets ".vcfg" added; a name that already has an extension, even another one, is saved
    // as typed.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("saved");
    QTest::newRow("no extension") << "kept"
                                  << "kept.vcfg";
    QTest::newRow("with .vcfg") << "kept.vcfg"
                                << "kept.vcfg";
    QTest::newRow("another extension is the user's") << "kept.bak"
                                                     << "kept.bak";
}

void TestWorkflow::savedNameGetsItsExtension()
{
    QFETCH(QString, typed);
    QFETCH(QString, saved);
    // Each row gets its own empty directory, named after the first letter of its data tag ('n',
    // 'w', 'a'), because the temporary directory is shared by all rows.
    const QDir dir(m_dir.filePath(QStringLiteral("names-") + QString::number(QTest::currentDataTag()[0])));
    QVERIFY(QDir().mkpath(dir.path()));
    MainWindow w;
    m_modals->file = dir.filePath(typed);
    w.saveConfigurationToFile();
    // The directory then holds exactly one file, with the expected name.
    QCOMPARE(dir.entryList(QDir::Files), QStringList{saved});
    QCOMPARE(QSettings().value(QStringLiteral("settingsFile")).toString(), dir.filePath(saved));
    QVERIFY(m_modals->boxes.isEmpty());
}

void TestWorkflow::loadThenSaveWritesWhatWasLoaded_data()
{
    QTest::addColumn<QString>("path");
    // The fuzzer's seeds of whole files: a byte that says so, then the file.
    const QDir corpus(QStringLiteral(DRAL_VCFG_CORPUS));
    // The seeds are taken in name order; each becomes a row named after its seed.
    for (const QString& name : corpus.entryList({QStringLiteral("file-*")}, QDir::Files, QDir::Name)) {
        QFile seed(corpus.filePath(name));
        QVERIFY(seed.open(QIODevice::ReadOnly));
        const QString path = m_dir.filePath(name + QStringLiteral(".vcfg"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The seed's first byte is dropped; the rest is written as the file.
        file.write(seed.readAll().mid(1));
        QTest::newRow(qPrintable(name)) << path;
    }

    // Images that do not agree with themselves, saved as they are.
    QRandomGenerator random(31);
    // VIBSettings is built straight from the three byte arrays and saved, so images that do not
    // agree with themselves reach the file as they are.
    const auto save = [this](const char* name, const QByteArray& icp, const QByteArray& rel,
                             const QByteArray& prox) {
        const QString path = m_dir.filePath(QString::fromLatin1(name));
        QString error;
        QVERIFY2(VIBSettings(icp, rel, prox).saveToFile(path, error), qPrintable(error));
        QTest::newRow(name) << path;
    };
    QByteArray radial = SettingImages::bytesOf(DefaultImage::make(DRAL_TYPE_ICP));
    // Channel 0's type is set to radial vibration in an otherwise default ICP image; REL and PROX
    // are given as empty arrays.
    radial[ChannelRecord::at(0) + ChannelRecord::ChannelType] = char(ChannelRecord::RadialVibration);
    save("radial channel with acceleration measurements.vcfg", radial, QByteArray(), QByteArray());
    for (int i = 0; i < 3; ++i)
        save(qPrintable(QStringLiteral("random %1.vcfg").arg(i)),
             SettingImages::randomImage(DRAL_TYPE_ICP, random),
             SettingImages::randomImage(DRAL_TYPE_REL, random),
             SettingImages::randomImage(DRAL_TYPE_PROX, random));
}

// Loading shows a file without changing it: saving straight after writes every
// record that was loaded byte for byte.
void TestWorkflow::loadThenSaveWritesWhatWasLoaded()
{
    QFETCH(QString, path);
    QFile in(path);
    QVERIFY(in.open(QIODevice::ReadOnly));
    VIBSettings loaded;
    QString error;
    QVector<int> results;
    // The file is parsed the way a load reads it; results tells per record whether it was found,
    // and files that are no configuration at all are skipped.
    if (!ConfigFile::loadBytes(loaded, in.readAll(), error, &results))
        QSKIP("not a configuration file");
    MainWindow w;
    // Types the file does not give take their defaults; the loaded ones are what counts here.
    m_modals->answerWhen << qMakePair(QStringLiteral("gives no usable configuration"),
                                      QVariant(QStringLiteral("Load with defaults")));
    m_modals->file = path;
    w.loadConfigurationFromFile();
    // The copy is saved next to the input as "<base name> saved.vcfg".
    const QString out = m_dir.filePath(QFileInfo(path).completeBaseName() + QStringLiteral(" saved.vcfg"));
    m_modals->file = out;
    w.saveConfigurationToFile();
    VIBSettings saved;
    QVERIFY(saved.loadFromFile(out, error));
    // results follows the file order, so index i tells whether the record of order.at(i) was
    // loaded; a missing entry counts as NotFound.
    const QList<SettingsInterface*> order = loaded.fileOrder();
    for (int i = 0; i < order.size(); ++i) {
        if (results.value(i, ConfigFile::NotFound) != ConfigFile::Found)
            continue;
        const t_DRAL_Type type = order.at(i)->moduleType();
        // Each record that was found comes back byte for byte; the failure message names the
        // module type.
        QVERIFY2(saved.imageBytes(type) == loaded.imageBytes(type), qPrintable(VcfgDump::moduleName(type)));
    }
}

void TestWorkflow::fileThatIsNoConfigurationChangesNothing()
{
    const QString path = m_dir.filePath(QStringLiteral("notes.vcfg"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("not a configuration at all");
    file.close();
    MainWindow w;
    // An edit, so the load first asks about replacing it; Discard lets the load go on to the file.
    QVERIFY(commonOf(w, DRAL_TYPE_ICP)->setCustomDeviceName(QStringLiteral("Edited")));
    const QSharedPointer<VIBSettings> root = w.settingsRoot();
    m_modals->file = path;
    m_modals->answerWhen = {{QStringLiteral("neither written"), int(QMessageBox::Discard)}};
    w.loadConfigurationFromFile();
    // Two boxes: the question about unsaved edits, then the load's error.
    QTRY_COMPARE(m_modals->boxes.size(), 2);
    QVERIFY2(m_modals->boxes.at(1).startsWith(
                 QStringLiteral("Error: Load configuration from file: Operation failed.")),
             qPrintable(m_modals->boxes.at(1)));
    // The settings root is still the same object, and the edit is in it.
    QCOMPARE(w.settingsRoot(), root);
    QCOMPARE(commonOf(w, DRAL_TYPE_ICP)->customDeviceName(), QStringLiteral("Edited"));
}

void TestWorkflow::firmwareUpdateReconnects()
{
    startSim();
    // Points the firmware tool at the simulator, as firmwareFile does.
    qputenv("DRAL_FWTOOL_MODBUS_PORT", QByteArray::number(m_sim->port()));
    const QString firmware = m_dir.filePath(QStringLiteral("module.bin"));
    QFile file(firmware);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(4096, '\x5a'));
    file.close();

    MainWindow w;
    connect(w);
    m_modals->file = firmware;
    // Yes answers the question before the update.
    m_modals->boxAnswer = QMessageBox::Yes;
    action(w, "actionFirmwareUpdate")->trigger();
    // Checked right after trigger(): the firmware dialog ran and was accepted by Modals inside the
    // action.
    QCOMPARE(m_modals->firmwareStage, QStringLiteral("Done successfully"));
    // The chosen file is kept under "firmwareFile".
    QCOMPARE(QSettings().value(QStringLiteral("firmwareFile")).toString(), firmware);
    // After the update the window reconnects and the module is back in work mode.
    QTRY_VERIFY_WITH_TIMEOUT(w.worker().isConnected() && !w.isOpInProgress(), 10000);
    QCOMPARE(m_sim->deviceMode(), MR::WorkMode);
    // The question came first and named the module, the file and what the update costs.
    QCOMPARE(m_modals->boxes,
             QStringList{QStringLiteral("Firmware update: Update the firmware of the module DRAL_ICP %1 at "
                                        "127.0.0.1 with the file %2?")
                             .arg(w.worker().deviceInfo(), QDir::toNativeSeparators(firmware))});
}

void TestWorkflow::marksFollowTheReference_data()
{
    QTest::addColumn<QString>("stage");
    // Marks left after the stage: 2 when the verification fails or the revert is cancelled, 0 when
    // a new reference is taken or the configuration goes back to it.
    QTest::addColumn<int>("changedAfter");
    QTest::newRow("read") << QStringLiteral("read") << 0;
    QTest::newRow("write and verify") << QStringLiteral("write") << 0;
    QTest::newRow("verification fails") << QStringLiteral("corrupt write") << 2;
    QTest::newRow("module holds the edits already") << QStringLiteral("nothing to write") << 0;
    QTest::newRow("load file") << QStringLiteral("load") << 0;
    QTest::newRow("new configuration") << QStringLiteral("new") << 0;
    QTest::newRow("revert all") << QStringLiteral("revert") << 0;
    QTest::newRow("revert all cancelled") << QStringLiteral("revert cancelled") << 2;
}

// Edits are marked against the image last read; every way of getting a new
// reference, or going back to it, clears the marks, and a failed verification does not.
void TestWorkflow::marksFollowTheReference()
{
    QFETCH(QString, stage);
    QFETCH(int, changedAfter);
    startSim();
    MainWindow w;
    // Discard answers any question about unsaved edits, including during the auto read.
    m_modals->answerWhen = {{QStringLiteral("neither written"), int(QMessageBox::Discard)}};
    // After the auto read the window shows exactly the module's image and marks nothing.
    connect(w, true);
    QTRY_COMPARE(w.settingsRoot()->imageBytes(DRAL_TYPE_ICP), bytesOf(m_sim->image()));
    QCOMPARE(w.referenceSettings()->imageBytes(DRAL_TYPE_ICP), bytesOf(m_sim->image()));
    QTRY_COMPARE(w.changedCountText(), QStringLiteral("Changed: 0"));
    // The configuration as read is saved, so the "load" stage has a file equal to the reference.
    const QString file = m_dir.filePath(QStringLiteral("as-read.vcfg"));
    QString error;
    QVERIFY(w.settingsRoot()->saveToFile(file, error));
    const QByteArray relOriginal = w.settingsRoot()->imageBytes(DRAL_TYPE_REL);

    QAbstractItemModel* relays = w.findChild<QTableView*>(QStringLiteral("icp_RelayParamsView"))->model();
    const QModelIndex name = relays->index(0, kRelayNameColumn);
    // Two edits in the ICP relay table and one in the REL name; the count then shows 2 and the
    // name cell carries ChangedRole.
    QVERIFY(relays->setData(name, QStringLiteral("Trip A")));
    QVERIFY(relays->setData(relays->index(0, kRelayBounceColumn), 1500));
    QVERIFY(commonOf(w, DRAL_TYPE_REL)->setCustomDeviceName(QStringLiteral("Other type")));
    QTRY_COMPARE(w.changedCountText(), QStringLiteral("Changed: 2"));
    QCOMPARE(w.changedCount(), 2);
    QVERIFY(name.data(ChangeMarks::ChangedRole).toBool());
    const QByteArray edited = w.settingsRoot()->imageBytes(DRAL_TYPE_ICP);

    if (stage == QLatin1String("read")) {
        action(w, "actionReadConfig")->trigger();
    } else if (stage == QLatin1String("write") || stage == QLatin1String("corrupt write")) {
        if (stage == QLatin1String("corrupt write"))
            m_sim->addFault({SimFault::CorruptCommit, MR::FnWriteRegisters, MR::Commit});
        action(w, "actionWriteConfig")->trigger();
        // Two boxes: the review, then the write's result.
        QTRY_COMPARE(m_modals->boxes.size(), 2);
    } else if (stage == QLatin1String("nothing to write")) {
        // The module is given exactly the edited ICP bytes, so the write finds nothing that
        // differs.
        t_dral_settings same;
        std::copy_n(edited.constData(), t_dral_settings::Size, same.bytes.begin());
        m_sim->setImage(same);
        action(w, "actionWriteConfig")->trigger();
        // One box, telling that nothing was written.
        QTRY_COMPARE(m_modals->boxes.size(), 1);
    } else if (stage == QLatin1String("load")) {
        // Loaded directly, without a file dialog.
        QVERIFY2(w.loadConfigurationFile(file, error), qPrintable(error));
    } else if (stage == QLatin1String("new")) {
        action(w, "actionConfigNew")->trigger();
    } else {
        // Ok reverts and Cancel keeps the edits; either way the question is shown once.
        m_modals->boxAnswer = stage == QLatin1String("revert") ? QMessageBox::Ok : QMessageBox::Cancel;
        action(w, "actionRevertAll")->trigger();
        QTRY_COMPARE(m_modals->boxes.size(), 1);
        QVERIFY2(
            m_modals->boxes.first().startsWith(QStringLiteral("Revert all changes: Return every setting")),
            qPrintable(m_modals->boxes.first()));
    }
    QTRY_VERIFY(!w.isOpInProgress());
    QTRY_COMPARE(w.changedCountText(), QStringLiteral("Changed: %1").arg(changedAfter));
    QCOMPARE(w.changedCount(), changedAfter);
    QAbstractItemModel* relaysNow = w.findChild<QTableView*>(QStringLiteral("icp_RelayParamsView"))->model();
    QCOMPARE(relaysNow->index(0, kRelayNameColumn).data(ChangeMarks::ChangedRole).toBool(), changedAfter > 0);
    // With marks left, the edited image must be unchanged.
    if (changedAfter > 0) {
        QCOMPARE(w.settingsRoot()->imageBytes(DRAL_TYPE_ICP), edited);
        return;
    }
    // No marks: the edited configuration is its reference; a read or a write
    // concerns the module's type only.
    const bool allTypes =
        stage == QLatin1String("load") || stage == QLatin1String("new") || stage == QLatin1String("revert");
    QCOMPARE(w.settingsRoot()->imageBytes(DRAL_TYPE_ICP), w.referenceSettings()->imageBytes(DRAL_TYPE_ICP));
    QCOMPARE(w.settingsRoot()->imageBytes(DRAL_TYPE_REL) == w.referenceSettings()->imageBytes(DRAL_TYPE_REL),
             allTypes);
    // After a write the reference is what the module holds.
    if (stage == QLatin1String("write"))
        QCOMPARE(w.referenceSettings()->imageBytes(DRAL_TYPE_ICP), bytesOf(m_sim->image()));
    // Revert goes back to the module's image for ICP and to the original REL image.
    if (stage == QLatin1String("revert")) {
        QCOMPARE(w.settingsRoot()->imageBytes(DRAL_TYPE_ICP), bytesOf(m_sim->image()));
        QCOMPARE(w.settingsRoot()->imageBytes(DRAL_TYPE_REL), relOriginal);
    }
}

void TestWorkflow::marksKeptBetweenRuns()
{
    {
        MainWindow w;
        QAbstractItemModel* relays = w.findChild<QTableView*>(QStringLiteral("icp_RelayParamsView"))->model();
        // One relay name edit gives "Changed: 1".
        QVERIFY(relays->setData(relays->index(0, kRelayNameColumn), QStringLiteral("Trip A")));
        QTRY_COMPARE(w.changedCountText(), QStringLiteral("Changed: 1"));
        // close() must succeed, since the second window must find the edit and its reference
        // again.
        QVERIFY(w.close());
    }
    MainWindow again;
    QTRY_COMPARE(again.changedCountText(), QStringLiteral("Changed: 1"));
    // The edit comes back as well as its mark: the edited image still differs from the reference.
    QVERIFY(again.settingsRoot()->imageBytes(DRAL_TYPE_ICP) !=
            again.referenceSettings()->imageBytes(DRAL_TYPE_ICP));
}

// The Events page writes relay names into the event record, past the tables' models.
void TestWorkflow::relayNameFromTheEventsPageCounted()
{
    MainWindow w;
    QTRY_COMPARE(w.changedCountText(), QStringLiteral("Changed: 0"));
    // The event record of relay 0 is changed directly, not through any table model.
    EventSettings* event = w.settingsRoot()->icpSettings()->relays()->relay(0)->event();
    // The edit reaches the change count without going through the tables.
    QVERIFY(event->setName(QStringLiteral("Trip B")));
    QTRY_COMPARE(w.changedCountText(), QStringLiteral("Changed: 1"));
}

void TestWorkflow::askBeforeReplacingEdits_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<bool>("edited");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("replaced");
    // Each operation gets four rows: Cancel keeps the edits, Discard and Save replace them. The
    // "nothing unsaved" row answers Cancel too, yet expects a replacement, since no question is
    // asked at all.
    for (const QString& op : {QStringLiteral("new"), QStringLiteral("load"), QStringLiteral("read"),
                              QStringLiteral("read on connecting")}) {
        QTest::newRow(qPrintable(op + ", cancelled")) << op << true << int(QMessageBox::Cancel) << false;
        QTest::newRow(qPrintable(op + ", discarded")) << op << true << int(QMessageBox::Discard) << true;
        QTest::newRow(qPrintable(op + ", saved first")) << op << true << int(QMessageBox::Save) << true;
        QTest::newRow(qPrintable(op + ", nothing unsaved"))
            << op << false << int(QMessageBox::Cancel) << true;
    }
}

// New, Load and Read ask before they replace edits that were neither written
// nor saved; Cancel keeps every byte, Save keeps the edits in a file first.
void TestWorkflow::askBeforeReplacingEdits()
{
    QFETCH(QString, operation);
    QFETCH(bool, edited);
    QFETCH(int, answer);
    QFETCH(bool, replaced);
    startSim();
    MainWindow w;
    // The on-connecting case opens the connection only later, with the auto read, so its question
    // comes from the read on connecting.
    const bool onConnecting = operation == QLatin1String("read on connecting");
    if (!onConnecting)
        connect(w);
    const QString other = m_dir.filePath(QStringLiteral("other.vcfg"));
    const QString saved = m_dir.filePath(QStringLiteral("saved.vcfg"));
    // The directory is shared by all rows, so a saved file from an earlier row must not be
    // mistaken for this row's.
    QFile::remove(saved);
    VIBSettings fromFile;
    // The file's ICP image has its own name, so a load can be told apart from the edit and from
    // the defaults.
    QVERIFY(fromFile.icpSettings()->setCustomDeviceName(QStringLiteral("From the file")));
    QString error;
    QVERIFY2(fromFile.saveToFile(other, error), qPrintable(error));
    if (edited)
        QVERIFY(commonOf(w, DRAL_TYPE_ICP)->setCustomDeviceName(QStringLiteral("Edited")));
    const QSharedPointer<VIBSettings> root = w.settingsRoot();
    QByteArray before[3];
    for (int i = 0; i < 3; ++i)
        before[i] = root->imageBytes(DRAL_TYPE_ICP + i);

    // Save opens a file dialog first; the queued path answers it, and `file` answers the Load
    // dialog that follows.
    if (answer == QMessageBox::Save)
        m_modals->files << saved;
    m_modals->file = other;
    m_modals->answerWhen = {{QStringLiteral("neither written"), answer}};
    if (operation == QLatin1String("new"))
        action(w, "actionConfigNew")->trigger();
    else if (operation == QLatin1String("load"))
        w.loadConfigurationFromFile();
    else if (onConnecting)
        connect(w, true); // the question comes once the image has arrived
    else
        action(w, "actionReadConfig")->trigger();
    QTRY_VERIFY(!w.isOpInProgress());

    // What replacing gives: defaults for New, the file's image for Load, the module's image for a
    // read.
    const QByteArray expected = operation == QLatin1String("new")    ? VIBSettings().imageBytes(DRAL_TYPE_ICP)
                                : operation == QLatin1String("load") ? fromFile.imageBytes(DRAL_TYPE_ICP)
                                                                     : bytesOf(m_sim->image());
    if (replaced) {
        QTRY_COMPARE(w.settingsRoot()->imageBytes(DRAL_TYPE_ICP), expected);
    } else {
        // Time for a read that was wrongly allowed to arrive.
        QTest::qWait(200); // a read would have arrived by now
        // A declined read on connecting tells in the status bar that the edited configuration is
        // kept.
        if (onConnecting)
            QVERIFY2(
                w.statusBar()->currentMessage().endsWith(QStringLiteral("the edited configuration is kept")),
                qPrintable(w.statusBar()->currentMessage()));
        // Nothing replaced: the same root object and every byte of the three types.
        QCOMPARE(w.settingsRoot(), root);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(w.settingsRoot()->imageBytes(DRAL_TYPE_ICP + i), before[i]);
    }
    // Without edits nothing asks, and no box appears.
    if (!edited) {
        QVERIFY2(m_modals->boxes.isEmpty(), qPrintable(m_modals->boxes.join('\n')));
        return;
    }
    QVERIFY(!m_modals->boxes.isEmpty());
    QVERIFY2(m_modals->boxes.first().contains(
                 QStringLiteral("The edited configuration of ICP has changes that were neither written to a "
                                "module nor saved to a file.")),
             qPrintable(m_modals->boxes.first()));
    // Save wrote the edits to the chosen file before they were replaced.
    if (answer == QMessageBox::Save) {
        VIBSettings kept;
        QVERIFY2(kept.loadFromFile(saved, error), qPrintable(error));
        QCOMPARE(kept.imageBytes(DRAL_TYPE_ICP), before[0]);
    }
}

void TestWorkflow::damagedFileAsksBeforeDefaults_data()
{
    QTest::addColumn<QString>("damage");
    // The question lists, after its ":" and newline, one line per type that falls back to
    // defaults, with the reason.
    QTest::addColumn<QString>("named"); // the types and reasons the question lists
    QTest::addColumn<bool>("load");
    const QString empty =
        QStringLiteral("ICP: the file is empty\nREL: the file is empty\nPROX: the file is empty");
    const QString cut = QStringLiteral("the file is cut short before the end of this type's record");
    QTest::newRow("empty file, cancelled") << "empty" << empty << false;
    QTest::newRow("empty file, defaults") << "empty" << empty << true;
    // 5000 bytes break off inside the first record, so all three types are named; 10000 bytes hold
    // the whole ICP record but not REL's, so only REL and PROX are named.
    QTest::newRow("cut after 5000 bytes, cancelled")
        << "cut 5000" << QStringLiteral("ICP: %1\nREL: %1\nPROX: %1").arg(cut) << false;
    QTest::newRow("cut after 10000 bytes, defaults")
        << "cut 10000" << QStringLiteral("REL: %1\nPROX: %1").arg(cut) << true;
    QTest::newRow("REL record's CRC damaged, cancelled")
        << "crc REL"
        << "REL: the record is damaged: its CRC does not match" << false;
    QTest::newRow("REL record's CRC damaged, defaults")
        << "crc REL"
        << "REL: the record is damaged: its CRC does not match" << true;
    QTest::newRow("PROX record missing, cancelled") << "no PROX"
                                                    << "PROX: the file holds no record of this type" << false;
    QTest::newRow("ICP record of 6000 bytes, cancelled")
        << "size 6000"
        << "ICP: the record is damaged: it holds 6000 bytes of settings instead of 6572" << false;
    // A record of the wrong size is damaged however good its CRC: none of its bytes is installed.
    for (int size : {100, 6571, 6573, 7000})
        QTest::newRow(qPrintable(QStringLiteral("ICP record of %1 bytes, defaults").arg(size)))
            << QStringLiteral("size %1").arg(size)
            << QStringLiteral("ICP: the record is damaged: it holds %1 bytes of settings instead of 6572")
                   .arg(size)
            << true;
}

// A file that would give some module types their defaults is named with the
// reasons before anything is replaced; Cancel keeps every edit byte for byte.
void TestWorkflow::damagedFileAsksBeforeDefaults()
{
    QFETCH(QString, damage);
    QFETCH(QString, named);
    QFETCH(bool, load);
    VIBSettings source;
    // Node ids 20 + type make each type's image differ from the defaults, so a loaded type and a
    // defaulted one can be told apart.
    for (t_DRAL_Type type : {DRAL_TYPE_ICP, DRAL_TYPE_REL, DRAL_TYPE_PROX})
        QVERIFY(dynamic_cast<VIB_common_settings*>(source.settings(type))->setNodeId(20 + type));
    QByteArray bytes;
    // The records are written in file order; the rows show it is ICP, REL, PROX.
    for (SettingsInterface* object : source.fileOrder())
        bytes += ConfigFile::record(*object);
    // The length of one record is taken as a third of the whole, counted before any damage.
    const int record = bytes.size() / 3;
    if (damage == QLatin1String("empty"))
        bytes.clear();
    else if (damage.startsWith(QLatin1String("cut ")))
        bytes.truncate(damage.mid(4).toInt());
    else if (damage == QLatin1String("crc REL"))
        bytes[record + 100] = char(bytes[record + 100] ^ 1);
    else if (damage == QLatin1String("no PROX"))
        bytes.truncate(2 * record);
    else if (damage.startsWith(QLatin1String("size ")))
        bytes = ConfigRecords::withFirstImageOf(bytes, damage.mid(5).toInt());
    const QString path = m_dir.filePath(QStringLiteral("damaged.vcfg"));
    QFile file(path);
    // Truncate, so nothing from an earlier row's longer file stays behind.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    file.close();

    MainWindow w;
    // Every type is edited, so a cancelled load can be checked to keep all three.
    for (t_DRAL_Type type : {DRAL_TYPE_ICP, DRAL_TYPE_REL, DRAL_TYPE_PROX})
        QVERIFY(commonOf(w, type)->setCustomDeviceName(QStringLiteral("Edited")));
    const QSharedPointer<VIBSettings> root = w.settingsRoot();
    const QSharedPointer<VIBSettings> reference = w.referenceSettings();
    QByteArray before[3];
    for (int i = 0; i < 3; ++i)
        before[i] = root->imageBytes(DRAL_TYPE_ICP + i);
    m_modals->file = path;
    // Discard passes the question about unsaved edits; then the damaged-file question is answered
    // with "Load with defaults" or Cancel, as the row says.
    m_modals->answerWhen = {
        {QStringLiteral("neither written"), int(QMessageBox::Discard)},
        {QStringLiteral("gives no usable configuration"),
         load ? QVariant(QStringLiteral("Load with defaults")) : QVariant(int(QMessageBox::Cancel))}};
    w.loadConfigurationFromFile();

    // Two boxes: the question about unsaved edits, then the one about the damaged file.
    QCOMPARE(m_modals->boxes.size(), 2);
    const QString question = m_modals->boxes.at(1);
    QVERIFY2(question.startsWith(QStringLiteral("Load configuration from file: The file %1 gives no usable "
                                                "configuration of ")
                                     .arg(QDir::toNativeSeparators(path))),
             qPrintable(question));
    // The question ends with exactly the lines the row expects.
    QVERIFY2(question.endsWith(QStringLiteral(":\n") + named), qPrintable(question));
    // Cancel keeps the settings root and the reference as the same objects, with every edited
    // byte.
    if (!load) {
        QCOMPARE(w.settingsRoot(), root);
        QCOMPARE(w.referenceSettings(), reference);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(w.settingsRoot()->imageBytes(DRAL_TYPE_ICP + i), before[i]);
        QVERIFY2(w.statusBar()->currentMessage().contains(QStringLiteral("kept")),
                 qPrintable(w.statusBar()->currentMessage()));
        return;
    }
    const VIBSettings defaults;
    for (t_DRAL_Type type : {DRAL_TYPE_ICP, DRAL_TYPE_REL, DRAL_TYPE_PROX}) {
        const QString name = type == DRAL_TYPE_ICP ? "ICP" : type == DRAL_TYPE_REL ? "REL" : "PROX";
        // A type listed in the question gets the defaults; every other type gets the file's image.
        // Example: "cut 10000" lists REL and PROX, so ICP must equal the source.
        const bool defaulted = named.contains(name + ": ");
        QCOMPARE(w.settingsRoot()->imageBytes(type),
                 defaulted ? defaults.imageBytes(type) : source.imageBytes(type));
    }
    QVERIFY2(w.statusBar()->currentMessage().contains(QStringLiteral("loaded, with the defaults for")),
             qPrintable(w.statusBar()->currentMessage()));
}

void TestWorkflow::firmwareUpdateDeclinedChangesNothing()
{
    startSim();
    const QString firmware = firmwareFile();
    MainWindow w;
    connect(w);
    // Cleared so the check below only sees requests made after the question.
    m_sim->clearRequests();
    m_modals->file = firmware;
    // No declines the update at its question.
    m_modals->boxAnswer = QMessageBox::No;
    action(w, "actionFirmwareUpdate")->trigger();
    QCOMPARE(m_modals->boxes.size(), 1);
    QVERIFY(m_modals->boxes.first().startsWith(QStringLiteral("Firmware update: Update the firmware")));
    // No firmware dialog ran and the link stays as it was.
    QVERIFY(m_modals->firmwareStage.isEmpty());
    QTest::qWait(200);
    QVERIFY(w.worker().isConnected());
    QCOMPARE(m_sim->deviceMode(), MR::WorkMode);
    // No write to the Command register reached the module.
    for (const SimRequest& request : m_sim->requests())
        QVERIFY(request.reg != MR::Command);
}

void TestWorkflow::firmwareRecoveryFromBootLoader_data()
{
    QTest::addColumn<bool>("fromMenu");
    QTest::newRow("Update firmware... in the box") << false;
    QTest::newRow("Firmware Update in the menu while disconnected") << true;
}

// A failed update leaves the module in its boot loader: the reconnection is
// refused, the box offers the update for that address, and after it the
// module is back in work mode and connected.
void TestWorkflow::firmwareRecoveryFromBootLoader()
{
    QFETCH(bool, fromMenu);
    startSim();
    const QString firmware = firmwareFile();
    MainWindow w;
    connect(w);
    m_modals->file = firmware;
    m_modals->boxAnswer = QMessageBox::Yes;
    // The boot loader box is answered with Close for the menu path, or with its "Update
    // firmware..." button for the box path.
    m_modals->answerWhen = {
        {QStringLiteral("is in its boot loader"),
         fromMenu ? QVariant(int(QMessageBox::Close)) : QVariant(QStringLiteral("Update firmware..."))}};
    // In error mode the firmware tool fails and leaves the module in its boot loader.
    qputenv("DRAL_FWTOOL_MODE", "error");
    action(w, "actionFirmwareUpdate")->trigger();
    QCOMPARE(m_modals->firmwareStage, QStringLiteral("Firmware update failed: Recovery main firmware"));
    QCOMPARE(m_sim->deviceMode(), MR::BootLoaderMode);
    // Back to success, so the second update, from the box or from the menu, succeeds.
    qputenv("DRAL_FWTOOL_MODE", "success");

    const QString refused =
        QStringLiteral(
            "Error: Open connection: Operation failed.\n\nThe firmware update did not end.\n\nThe module "
            "at 127.0.0.1:%1 is in its boot loader, not in work mode: it does not protect the machine "
            "until its firmware is updated.\n\nUpdate firmware... runs the update of this module now.")
            .arg(m_sim->port());
    // Searched in all boxes joined, since other boxes come around it.
    QTRY_VERIFY_WITH_TIMEOUT(m_modals->boxes.join('\n').contains(refused), 15000);
    // The menu path: disconnected and idle, the action stays enabled and starts the update for the
    // same address.
    if (fromMenu) {
        QTRY_VERIFY(!w.isOpInProgress());
        QVERIFY(!w.worker().isConnected());
        QVERIFY(action(w, "actionFirmwareUpdate")->isEnabled());
        action(w, "actionFirmwareUpdate")->trigger();
    }
    // Up to 30 s for the second update and the reconnection.
    QTRY_VERIFY_WITH_TIMEOUT(w.worker().isConnected() && !w.isOpInProgress(), 30000);
    QCOMPARE(m_modals->firmwareStage, QStringLiteral("Done successfully"));
    QCOMPARE(m_sim->deviceMode(), MR::WorkMode);
    // Both updates were asked for first.
    QCOMPARE(
        m_modals->boxes.filter(QStringLiteral("Firmware update: Update the firmware of the module DRAL_ICP"))
            .size(),
        2);
}

void TestWorkflow::statusFactsFollowWhatTheyDescribe_data()
{
    QTest::addColumn<QString>("fact");
    QTest::addColumn<QString>("change");
    // An empty value means the fact must be gone after the change; otherwise its text must start
    // with this.
    QTest::addColumn<QString>("after"); // the fact's text after the change; empty: gone
    const QString notRead = QString::fromUtf8("Not read from the module \u2014 Ctrl+R reads it");
    QTest::newRow("module CRC, link lost") << "module"
                                           << "link lost"
                                           << "";
    QTest::newRow("module CRC, another module") << "module"
                                                << "another module"
                                                << "";
    QTest::newRow("module CRC, language") << "module"
                                          << "language" << QString::fromUtf8("CRC-32 образа модуля: ");
    QTest::newRow("file CRC, read from the module") << "file"
                                                    << "read"
                                                    << "";
    QTest::newRow("file CRC, new configuration") << "file"
                                                 << "new"
                                                 << "";
    QTest::newRow("file CRC, language") << "file"
                                        << "language" << QString::fromUtf8("Файл kept.vcfg");
    QTest::newRow("not read, read") << "hint"
                                    << "read"
                                    << "";
    QTest::newRow("not read, link lost") << "hint"
                                         << "link lost"
                                         << "";
    QTest::newRow("not read, another module") << "hint"
                                              << "another module" << notRead;
    QTest::newRow("not read, read not installed") << "hint"
                                                  << "read declined" << notRead;
    QTest::newRow("not read, language")
        << "hint"
        << "language" << QString::fromUtf8("Не прочитано из модуля \u2014 Ctrl+R прочитает");
    QTest::newRow("note, undo") << "note"
                                << "undo"
                                << "Undone: Change Channel Type of channel 1";
    QTest::newRow("note, another page") << "note"
                                        << "page"
                                        << "";
    QTest::newRow("note, language") << "note"
                                    << "language"
                                    << "";
}

// Each lasting fact of the status bar describes something; when that goes or
// changes, so does the fact.
void TestWorkflow::statusFactsFollowWhatTheyDescribe()
{
    QFETCH(QString, fact);
    QFETCH(QString, change);
    QFETCH(QString, after);
    MainWindow w;
    // Picks what is checked: the module fingerprint, the file fingerprint, the hint, or for "note"
    // the status bar message.
    const auto text = [&]() -> QString {
        if (fact == QLatin1String("module"))
            return w.fingerprintText();
        if (fact == QLatin1String("file"))
            return w.fileFingerprintText();
        if (fact == QLatin1String("hint"))
            return w.statusFacts()->hintText();
        return w.statusBar()->currentMessage();
    };
    // The note needs no module; every other fact needs a connection.
    if (fact != QLatin1String("note")) {
        startSim();
        connect(w);
    } else {
        w.show();
    }
    // First the fact is made to appear: a read for the module CRC, a save for the file CRC, an
    // edit for the note; the hint already shows once connected.
    if (fact == QLatin1String("module")) {
        action(w, "actionReadConfig")->trigger();
        QTRY_VERIFY(!w.fingerprintText().isEmpty());
        QTRY_VERIFY(!w.isOpInProgress());
    } else if (fact == QLatin1String("file")) {
        m_modals->file = m_dir.filePath(QStringLiteral("kept.vcfg"));
        // Removed so saving asks no question about replacing the file.
        QFile::remove(m_modals->file); // no question about replacing it
        w.saveConfigurationToFile();
    } else if (fact == QLatin1String("note")) {
        QAbstractItemModel* channels = w.findChild<QTabWidget*>(QStringLiteral("icp_TabWidget"))
                                           ->findChild<QTableView*>(QStringLiteral("ChannelsGenView"))
                                           ->model();
        // Column 2 of the channels table takes "Radial Vibration"; processing events lets the note
        // appear in the status bar.
        QVERIFY(channels->setData(channels->index(0, 2), QStringLiteral("Radial Vibration")));
        QCoreApplication::processEvents();
    }
    // The fact must be present before the change, or its disappearing would prove nothing.
    QVERIFY2(!text().isEmpty(), qPrintable(fact));

    if (change == QLatin1String("link lost")) {
        m_sim->stop();
        QTRY_VERIFY(!w.statusLit());
    } else if (change == QLatin1String("another module")) {
        action(w, "actionCloseConnection")->trigger();
        QTRY_VERIFY(!w.statusLit());
        startSim();
        connect(w);
    } else if (change == QLatin1String("language")) {
        QtLingo::instance()->setLanguage(QStringLiteral("ru"));
        // Delivers the posted events so the language change reaches the window before the fact is
        // checked.
        QCoreApplication::sendPostedEvents();
    } else if (change == QLatin1String("read") || change == QLatin1String("read declined")) {
        if (change == QLatin1String("read declined")) {
            QVERIFY(commonOf(w, DRAL_TYPE_ICP)->setCustomDeviceName(QStringLiteral("Edited")));
            // With an edit and Cancel to the question, the read is not installed, so the hint must
            // remain.
            m_modals->answerWhen = {{QStringLiteral("neither written"), int(QMessageBox::Cancel)}};
        }
        action(w, "actionReadConfig")->trigger();
        if (change == QLatin1String("read"))
            QTRY_VERIFY(!w.fingerprintText().isEmpty());
        QTRY_VERIFY(!w.isOpInProgress());
    } else if (change == QLatin1String("new")) {
        action(w, "actionConfigNew")->trigger();
    } else if (change == QLatin1String("undo")) {
        // Waits until the channel type edit is on the ICP undo stack, so Undo has something to
        // undo.
        QTRY_COMPARE(w.editHistory()->stack(DRAL_TYPE_ICP)->count(), 1);
        action(w, "actionUndo")->trigger();
    } else if (change == QLatin1String("page")) {
        // Switching to the REL page must clear the note.
        action(w, "action_REL")->trigger();
    }
    // QTRY_ waits, since some facts change only after queued events are handled.
    if (after.isEmpty())
        QTRY_VERIFY2(text().isEmpty(), qPrintable(text()));
    else
        QTRY_VERIFY2(text().startsWith(after), qPrintable(text()));
}

// QTEST_MAIN creates the application and runs every private slot of TestWorkflow.
QTEST_MAIN(TestWorkflow)
#include "tst_workflow.moc"
