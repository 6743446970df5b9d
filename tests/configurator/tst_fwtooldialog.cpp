/*
 * Drives FwtoolDialog against an fwtool program found on PATH. Each test picks the tool's
 * behaviour through DRAL_FWTOOL_MODE and its pace through DRAL_FWTOOL_STEP_MS. initTestCase writes
 * a 1000-byte firmware file into a temporary directory and puts FWTOOL_DIR first on PATH. init
 * restores these variables before every test, because some tests change them. Each run shows the
 * dialog and waits until its button box becomes enabled, which marks the end. It then checks the
 * stage label, progress bar, details pane, collected message boxes and outcome. BoxCollector
 * clears error and warning boxes, while answerQuestion scripts the question the dialog asks when
 * closed during a run.
 */
#include "dral_icpconnection.h"
#include "fwtooldialog.h"
#include "modalanswerer.h"
#include "moduleregisters.h"
#include "modulesimulator.h"
#include "qtlingo.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace MR = ModuleRegisters;

namespace {
// kRunTimeoutMs bounds every wait for a run to end. kFinishDelayMs is passed as the dialog's third
// constructor argument in every test that builds one with a real file.
constexpr int kRunTimeoutMs = 20000;
constexpr int kFinishDelayMs = 300;

// Accepts every error and warning box while it lives and keeps their texts;
// questions are left to the test.
class BoxCollector : public QObject
{
public:
    // Polls every 20 ms for the active modal widget. A message box that is not a question has its
    // text stored and its Ok button clicked, so a run that reports errors still reaches its end.
    // Question boxes are skipped so that a handler queued by answerQuestion can take them.
    BoxCollector()
    {
        m_timer.setInterval(20);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || box->icon() == QMessageBox::Question)
                return;
            texts << box->text();
            box->button(QMessageBox::Ok)->click();
        });
        m_timer.start();
    }
    // Box texts are kept in the order the boxes appeared, which is the order the expected lists
    // use.
    QStringList texts;

private:
    // The timer is owned by the collector, so polling stops when the collector leaves scope at the
    // end of a test.
    QTimer m_timer;
};

// Queues one answer for the next modal QMessageBox. It copies the box text into *text when a
// pointer is given, then clicks the requested button. Call it before the action that opens the
// box.
void answerQuestion(QMessageBox::StandardButton answer, QString* text = nullptr)
{
    answerNextModal<QMessageBox>([answer, text](QMessageBox* box) {
        if (text)
            *text = box->text();
        box->button(answer)->click();
    });
}
} // namespace

class TestFwtoolDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void formBeforeStart();
    void arguments();
    void run_data();
    void run();
    void missingTool();
    void closeBeforeStart();
    void closeWhileRunning();
    void endlessOutput_data();
    void endlessOutput();
    void moduleMode_data();
    void moduleMode();
    void updateBetweenBootAndReconnect();
    void russian();

private:
    // These helpers find the dialog's widgets by object name.
    static QLabel* stage(FwtoolDialog& d) { return d.findChild<QLabel*>("stageLbl"); }
    static QProgressBar* bar(FwtoolDialog& d) { return d.findChild<QProgressBar*>("bootProgress"); }
    static QPlainTextEdit* details(FwtoolDialog& d) { return d.findChild<QPlainTextEdit*>("outputText"); }
    static QDialogButtonBox* buttons(FwtoolDialog& d) { return d.findChild<QDialogButtonBox*>("buttonBox"); }
    static void setMode(const QByteArray& mode) { qputenv("DRAL_FWTOOL_MODE", mode); }

    // m_dir holds the firmware file for all tests. m_path is PATH with FWTOOL_DIR in front,
    // restored by init.
    QTemporaryDir m_dir;
    QString m_firmware;
    QByteArray m_path;
};

void TestFwtoolDialog::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_firmware = m_dir.filePath("module.bin");
    QFile file(m_firmware);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The size of 1000 bytes is what the success row expects in cpl_size=1000:full_size=1000.
    file.write(QByteArray(1000, '\x5a'));
    // FWTOOL_DIR is joined with ':' ahead of the inherited PATH, so its fwtool is found before any
    // other.
    m_path = QByteArray(FWTOOL_DIR) + ':' + qgetenv("PATH");
}

void TestFwtoolDialog::init()
{
    qputenv("PATH", m_path);
    // These are reset for every test: the step setting, no Modbus port (only the two simulator
    // tests set one) and success mode.
    qputenv("DRAL_FWTOOL_STEP_MS", "5");
    qunsetenv("DRAL_FWTOOL_MODBUS_PORT");
    setMode("success");
}

void TestFwtoolDialog::formBeforeStart()
{
    FwtoolDialog d(nullptr, {m_firmware}, kFinishDelayMs, 60000);
    QCOMPARE(d.objectName(), QStringLiteral("FwtoolDialog"));
    QCOMPARE(d.windowTitle(), QStringLiteral("Firmware update"));
    QCOMPARE(stage(d)->text(), QStringLiteral("Launch update process"));
    QCOMPARE(bar(d)->value(), 0);
    // Before a run the only button is Ok, and it is disabled. Other tests treat its enabling as
    // the end of the run.
    QVERIFY(!buttons(d)->isEnabled());
    QCOMPARE(buttons(d)->standardButtons(), QDialogButtonBox::Ok);

    d.show();
    auto* toggle = d.findChild<QPushButton*>("btnDetails");
    QVERIFY(details(d)->isHidden());
    QCOMPARE(toggle->text(), QStringLiteral("Show details..."));
    // Showing details makes the dialog exactly 450 px high; hiding them shrinks it back below
    // that.
    toggle->click();
    QVERIFY(details(d)->isVisible());
    QCOMPARE(toggle->text(), QStringLiteral("Hide details..."));
    QCOMPARE(d.height(), 450);
    toggle->click();
    QVERIFY(details(d)->isHidden());
    QCOMPARE(toggle->text(), QStringLiteral("Show details..."));
    QVERIFY(d.height() < 450);
    QVERIFY(!d.isToolRunning());
}

void TestFwtoolDialog::arguments()
{
    // updateArguments always starts with -v, -r, --recovery, the 200000 transfer timeout and port
    // 80. It adds --http-ip-addr and "http" only for a non-empty address, and it ends with the
    // path as a single argument even when the path contains a space.
    const QStringList expected{"-v",
                               "-r",
                               "--recovery",
                               "--http-transfer-tout=200000",
                               "--http-port=80",
                               "--http-ip-addr=192.168.0.7",
                               "http",
                               "/tmp/new firmware.bin"};
    QCOMPARE(FwtoolDialog::updateArguments("192.168.0.7", "/tmp/new firmware.bin"), expected);
    QCOMPARE(
        FwtoolDialog::updateArguments(QString(), "/f.bin"),
        (QStringList{"-v", "-r", "--recovery", "--http-transfer-tout=200000", "--http-port=80", "/f.bin"}));
    FwtoolDialog d(nullptr, {"-v", "/f.bin"}, 0, 0);
    // The dialog itself prepends --output-fmt=dsv to whatever argument list it is given.
    QCOMPARE(d.arguments(), (QStringList{"--output-fmt=dsv", "-v", "/f.bin"}));
}

void TestFwtoolDialog::run_data()
{
    QTest::addColumn<QByteArray>("mode");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QList<int>>("progress");
    QTest::addColumn<QStringList>("detailLines");
    QTest::addColumn<int>("outcome");
    const int succeeded = int(FwtoolDialog::Outcome::Succeeded);
    const int failed = int(FwtoolDialog::Outcome::Failed);

    // full is the bar sequence of a complete update, ending 95 then 100. half stops at 47, the
    // value held while "Write firmware" runs (closeWhileRunning waits for it).
    const QList<int> full{5, 13, 22, 30, 39, 47, 56, 64, 73, 81, 90, 95, 100};
    const QList<int> half{5, 13, 22, 30, 39, 47};
    QTest::newRow("success") << QByteArray("success") << QString() << QStringList() << "Done successfully"
                             << full
                             << QStringList{"check_params:start",
                                            "write_firmware:progress:cpl_size=1000:full_size=1000",
                                            "start_app:done"}
                             << succeeded;
    // The box text comes from the error code, not from the record's err_str: -1005 gives "Flash
    // memory write error" although the record says "flash sector 5".
    QTest::newRow("error records")
        << QByteArray("error") << QString()
        << QStringList{"Device error (-1005): Flash memory write error",
                       "Device error (-1234): Reserve copy damaged"}
        << "Firmware update failed: Recovery main firmware" << half
        << QStringList{"write_firmware:error:err_type=device:err_code=-1005:err_str=flash sector 5",
                       "The firmware tool ended with exit code 5."}
        << failed;
    // A firmware path that does not exist fails at the parameter check with exit code 4, before
    // the bar moves.
    QTest::newRow("missing firmware file")
        << QByteArray("success") << "/nonexistent/fw.bin"
        << QStringList{"Utility error (-4): Cannot open firmware file"}
        << "Firmware update failed: Check input parameters" << QList<int>()
        << QStringList{"The firmware tool ended with exit code 4."} << failed;
    // Exit code 3 with no error record shows no box. The label names the last stage started, open
    // device.
    QTest::newRow("exit code without a record")
        << QByteArray("exit") << QString() << QStringList() << "Firmware update failed: Open device"
        << QList<int>() << QStringList{"open_device:start", "The firmware tool ended with exit code 3."}
        << failed;
    // A tool that started and was then killed is no tool that could not start: its last stage is named.
    QTest::newRow("crash while writing")
        << QByteArray("crash") << QString()
        << QStringList{"The firmware tool crashed or was killed during the stage \"Write firmware\". The "
                       "firmware update did not end."}
        << "Firmware update failed: Write firmware" << half
        << QStringList{"The firmware tool stopped unexpectedly."} << int(FwtoolDialog::Outcome::Crashed);
    // Malformed lines still reach the details pane, with bad bytes shown as U+FFFD, and the run
    // still succeeds. One record with an unknown error type still yields a box whose prefix is
    // empty.
    QTest::newRow("garbage lines") << QByteArray("garbage") << QString() << QStringList{" (-77777): made up"}
                                   << "Done successfully" << full
                                   << QStringList{QString(4, QChar::ReplacementCharacter) + " binary",
                                                  "::::",
                                                  "stage_only",
                                                  "nul" + QString(QChar::ReplacementCharacter) +
                                                      "inside:start",
                                                  "check_info:start",
                                                  "start_app:done"}
                                   << succeeded;
    // A 1 MiB line is shown cut to 500 characters plus a note of its original length, and the next
    // line is still parsed.
    QTest::newRow("line of 1 MB") << QByteArray("longline") << QString() << QStringList()
                                  << "Done successfully" << full
                                  << QStringList{QString(500, 'x') + " [line of 1048576 bytes shortened]",
                                                 "write_firmware:start"}
                                  << succeeded;
}

// Records the bar and the stage label at every change of the bar, answers the
// boxes, and compares how the run ended.
void TestFwtoolDialog::run()
{
    QFETCH(QByteArray, mode);
    QFETCH(QString, file);
    QFETCH(QStringList, detailLines);
    setMode(mode);
    FwtoolDialog d(nullptr, {file.isEmpty() ? m_firmware : file}, kFinishDelayMs, 20);
    QList<int> values;
    QStringList labels;
    // Each bar value is recorded together with the label at that moment, so the checks can tell
    // which stage label went with the last two values.
    connect(bar(d), &QProgressBar::valueChanged, [&](int value) {
        values << value;
        labels << stage(d)->text();
    });
    BoxCollector boxes;
    d.show();
    QTRY_VERIFY_WITH_TIMEOUT(buttons(d)->isEnabled(), kRunTimeoutMs);
    QVERIFY(!d.isToolRunning());

    QTEST(boxes.texts, "boxes");
    QTEST(stage(d)->text(), "label");
    QTEST(values, "progress");
    // For a complete run, 95 must come with "Start application" and the final 100 with "Done
    // successfully".
    if (values.size() > 2 && values.last() == 100) {
        // "Done successfully" only after the pause that follows the exit.
        QCOMPARE(labels.at(values.size() - 2), QStringLiteral("Start application"));
        QCOMPARE(labels.last(), QStringLiteral("Done successfully"));
    }
    // Expected detail lines must appear in order but need not be adjacent. Each search starts just
    // after the previous match.
    const QStringList shown = details(d)->toPlainText().split('\n');
    int from = 0;
    for (const QString& line : detailLines) {
        const int at = shown.indexOf(line, from);
        QVERIFY2(at >= 0, qPrintable("not in the details pane in order: " + line.left(80)));
        from = at + 1;
    }
    QTEST(int(d.outcome()), "outcome");
    // An update that did not end says so in the bar too, never reading as still working.
    const bool ended = d.outcome() == FwtoolDialog::Outcome::Succeeded;
    QCOMPARE(bar(d)->text(),
             ended ? QStringLiteral("100%") : QStringLiteral("Failed at %1%").arg(bar(d)->value()));
    d.accept();
    QCOMPARE(d.result(), int(QDialog::Accepted));
}

void TestFwtoolDialog::missingTool()
{
    QTemporaryDir empty;
    // PATH points at an empty directory so fwtool cannot be found. init restores PATH for the next
    // test.
    qputenv("PATH", empty.path().toLocal8Bit());
    FwtoolDialog d(nullptr, {m_firmware}, kFinishDelayMs, 0);
    BoxCollector boxes;
    d.show();
    QTRY_VERIFY_WITH_TIMEOUT(buttons(d)->isEnabled(), kRunTimeoutMs);
    // Exactly one box is shown. Only its start and end are compared, so the start error in between
    // may vary.
    QCOMPARE(boxes.texts.size(), 1);
    QVERIFY2(boxes.texts[0].startsWith("The firmware tool fwtool could not be started: ") &&
                 boxes.texts[0].endsWith(". No firmware was sent to the module."),
             qPrintable(boxes.texts[0]));
    QCOMPARE(d.outcome(), FwtoolDialog::Outcome::CouldNotStart);
    // Ended, and not as if it were still starting.
    QCOMPARE(stage(d)->text(),
             QStringLiteral("Firmware update failed: the firmware tool could not be started"));
    QCOMPARE(bar(d)->value(), 0);
    QCOMPARE(bar(d)->text(), QStringLiteral("Failed at 0%"));
}

void TestFwtoolDialog::closeBeforeStart()
{
    FwtoolDialog d(nullptr, {m_firmware}, kFinishDelayMs, 60000);
    BoxCollector boxes;
    d.show();
    // Escape before the tool starts closes the dialog at once with Rejected. It asks no question,
    // shows no box and leaves the outcome NotRun.
    QTest::keyClick(&d, Qt::Key_Escape);
    QVERIFY(!d.isVisible());
    QCOMPARE(d.result(), int(QDialog::Rejected));
    QVERIFY(!d.isToolRunning());
    QVERIFY(boxes.texts.isEmpty());
    QCOMPARE(d.outcome(), FwtoolDialog::Outcome::NotRun);
}

// A hung tool: Escape asks first; No keeps the update running, Yes stops it
// and says that the module may be left without working firmware.
void TestFwtoolDialog::closeWhileRunning()
{
    setMode("hang");
    FwtoolDialog d(nullptr, {m_firmware}, kFinishDelayMs, 0);
    BoxCollector boxes;
    d.show();
    // In hang mode the tool stays running at 47% during "Write firmware".
    QTRY_COMPARE_WITH_TIMEOUT(bar(d)->value(), 47, kRunTimeoutMs);
    QCOMPARE(stage(d)->text(), QStringLiteral("Write firmware"));

    QString question;
    // The answer is queued before Escape. No keeps both the dialog and the tool running.
    answerQuestion(QMessageBox::No, &question);
    QTest::keyClick(&d, Qt::Key_Escape);
    QVERIFY(question.contains("Stop the update?"));
    QVERIFY(d.isVisible());
    QVERIFY(d.isToolRunning());
    QVERIFY(!buttons(d)->isEnabled());

    // close() asks the same question as Escape. Yes stops the tool, and the single collected box
    // is the warning about the module's firmware.
    answerQuestion(QMessageBox::Yes);
    d.close();
    QVERIFY(!d.isVisible());
    QCOMPARE(d.result(), int(QDialog::Rejected));
    QVERIFY(!d.isToolRunning());
    QCOMPARE(stage(d)->text(), QStringLiteral("Firmware update stopped"));
    QCOMPARE(bar(d)->text(), QStringLiteral("Stopped at 47%"));
    QCOMPARE(d.outcome(), FwtoolDialog::Outcome::Stopped);
    // lastStage keeps "Write firmware" although the label now reads "Firmware update stopped".
    QCOMPARE(d.lastStage(), QStringLiteral("Write firmware"));
    QCOMPARE(boxes.texts.size(), 1);
    QVERIFY(boxes.texts[0].contains("may be left without working firmware"));
}

void TestFwtoolDialog::endlessOutput_data()
{
    QTest::addColumn<QByteArray>("mode");
    QTest::newRow("endless lines") << QByteArray("flood");
    QTest::newRow("one endless line") << QByteArray("endless");
}

// The window keeps answering, the pane keeps a bounded number of lines, and a
// cut line never counts as a record.
void TestFwtoolDialog::endlessOutput()
{
    QFETCH(QByteArray, mode);
    setMode(mode);
    FwtoolDialog d(nullptr, {m_firmware}, kFinishDelayMs, 0);
    BoxCollector boxes;
    d.show();
    QTRY_VERIFY_WITH_TIMEOUT(bar(d)->value() >= 47, kRunTimeoutMs);
    QTest::qWait(1000); // let the tool pour out output for a while
    QVERIFY(d.isToolRunning());
    // The details pane never holds more than DetailsLines blocks, however much the tool writes.
    QVERIFY(details(d)->blockCount() <= FwtoolDialog::DetailsLines);
    // The bar stays at 47, so neither the flood of lines nor the cut endless line was taken as a
    // progress record.
    QCOMPARE(bar(d)->value(), 47);

    // Yes stops the tool. The one box is the warning given on stopping.
    answerQuestion(QMessageBox::Yes);
    QTest::keyClick(&d, Qt::Key_Escape);
    QVERIFY(!d.isVisible());
    QVERIFY(!d.isToolRunning());
    QCOMPARE(boxes.texts.size(), 1);
}

void TestFwtoolDialog::moduleMode_data()
{
    QTest::addColumn<int>("modeBefore");
    QTest::addColumn<bool>("reachable");
    QTest::addColumn<int>("modeAfter");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QString>("label");
    QTest::newRow("module in its boot loader")
        << int(MR::BootLoaderMode) << true << int(MR::WorkMode) << QStringList() << "Done successfully";
    QTest::newRow("module in work mode") << int(MR::WorkMode) << true << int(MR::WorkMode)
                                         << QStringList{"Device error (-13): Device not in bootloader mode"}
                                         << "Firmware update failed: Check device mode";
    QTest::newRow("nothing at the address")
        << int(MR::BootLoaderMode) << false << int(MR::BootLoaderMode)
        << QStringList{"Interface error (-9): Bootloader device not found"}
        << "Firmware update failed: Open device";
}

// With the module's address the stand-in talks to the simulator: it checks the
// boot loader and starts the application at the end.
void TestFwtoolDialog::moduleMode()
{
    QFETCH(int, modeBefore);
    QFETCH(bool, reachable);
    ModuleSimulator sim;
    QVERIFY(sim.start());
    // The simulator starts in the row's mode, and its port reaches the tool through
    // DRAL_FWTOOL_MODBUS_PORT. For the unreachable row it refuses connections.
    sim.setDeviceMode(quint16(modeBefore));
    qputenv("DRAL_FWTOOL_MODBUS_PORT", QByteArray::number(sim.port()));
    if (!reachable)
        sim.setRefuseConnections(true);

    FwtoolDialog d(nullptr, FwtoolDialog::updateArguments("127.0.0.1", m_firmware), kFinishDelayMs, 0);
    BoxCollector boxes;
    d.show();
    QTRY_VERIFY_WITH_TIMEOUT(buttons(d)->isEnabled(), kRunTimeoutMs);
    QTEST(boxes.texts, "boxes");
    QTEST(stage(d)->text(), "label");
    // Only the first row changes the mode, from boot loader to work. Work mode stays as it is, and
    // an unreachable module keeps its boot loader mode.
    QTEST(int(sim.deviceMode()), "modeAfter");
}

// The steps around the dialog: the worker sends the module into its boot
// loader, the tool updates it and starts it, and the worker reconnects.
void TestFwtoolDialog::updateBetweenBootAndReconnect()
{
    ModuleSimulator sim;
    QVERIFY(sim.start());
    qputenv("DRAL_FWTOOL_MODBUS_PORT", QByteArray::number(sim.port()));
    Dral_ICPConnection worker;
    QVERIFY(worker.open(QSharedPointer<Dral_ICPConnection::ConnectionInfo>::create("127.0.0.1", sim.port()),
                        false));
    // enterBoot puts the simulator into boot loader mode and leaves the worker disconnected.
    QVERIFY(worker.enterBoot());
    QCOMPARE(sim.deviceMode(), MR::BootLoaderMode);
    QVERIFY(!worker.isConnected());

    // The address the worker stored when opening is reused for the update.
    FwtoolDialog d(nullptr, FwtoolDialog::updateArguments(worker.storedInfo()->address, m_firmware),
                   kFinishDelayMs, 0);
    BoxCollector boxes;
    d.show();
    QTRY_VERIFY_WITH_TIMEOUT(buttons(d)->isEnabled(), kRunTimeoutMs);
    QCOMPARE(stage(d)->text(), QStringLiteral("Done successfully"));
    QCOMPARE(bar(d)->value(), 100);
    QVERIFY(boxes.texts.isEmpty());
    d.accept();

    // reopen connects again with the stored info. The module is back in work mode because the tool
    // started the application.
    worker.reopen();
    QVERIFY(worker.isConnected());
    QCOMPARE(sim.deviceMode(), MR::WorkMode);
    worker.close();
}

// The catalog the configurator registers as "qtfwtooldialog" covers the dialog
// and the record texts.
void TestFwtoolDialog::russian()
{
    QtLingo* lingo = QtLingo::instance();
    // Translations come from DRAL_TRANSLATIONS_DIR, and the "qtfwtooldialog" catalog is added
    // before switching to Russian.
    lingo->setTranslationsDirectory(qEnvironmentVariable("DRAL_TRANSLATIONS_DIR"));
    lingo->addCatalog(QStringLiteral("qtfwtooldialog"));
    lingo->setLanguage(QStringLiteral("ru"));
    setMode("error");
    FwtoolDialog d(nullptr, {m_firmware}, kFinishDelayMs, 0);
    BoxCollector boxes;
    d.show();
    QTRY_VERIFY_WITH_TIMEOUT(buttons(d)->isEnabled(), kRunTimeoutMs);
    // Title and label are read while Russian is active. English is restored before the
    // comparisons, so a failing QCOMPARE, which returns at once, cannot leave Russian active for
    // later tests.
    const QString title = d.windowTitle();
    const QString label = stage(d)->text();
    // The long Russian failure text wraps, and the dialog grows to show all of it.
    QCoreApplication::processEvents();
    QVERIFY2(stage(d)->height() >= stage(d)->heightForWidth(stage(d)->width()),
             qPrintable(QString("label %1 high, its text needs %2")
                            .arg(stage(d)->height())
                            .arg(stage(d)->heightForWidth(stage(d)->width()))));
    // The label needs more height than one text line, so the text really wraps.
    QVERIFY(stage(d)->heightForWidth(stage(d)->width()) > stage(d)->fontMetrics().height());
    lingo->setLanguage(QStringLiteral("en"));

    QCOMPARE(title, QStringLiteral("Обновление встроенного ПО"));
    QCOMPARE(label,
             QStringLiteral("Обновление встроенного ПО не удалось: Восстановление основного встроенного ПО"));
    QCOMPARE(boxes.texts, (QStringList{"Ошибка устройства (-1005): Ошибка записи флеш-памяти",
                                       "Ошибка устройства (-1234): Резервная копия повреждена"}));
}

QTEST_MAIN(TestFwtoolDialog)
#include "tst_fwtooldialog.moc"
