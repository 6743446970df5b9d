// The difference view of the configurator: compare with the module through the
// simulator (read fresh, never installed), compare with a file, files of
// another module type refused, values taken from a file, the file's fingerprint.
#include "mainwindow.h"

#include "acqsettings.h"
#include "channelsettings.h"
#include "comparedialog.h"
#include "comparemodel.h"
#include "configfile.h"
#include "configuratoroptions.h"
#include "filedialoganswer.h"
#include "imagefingerprint.h"
#include "interfacerecord.h"
#include "moduleregisters.h"
#include "modulesimulator.h"
#include "qtlingo.h"
#include "settingsinterface.h"
#include "vib_icp_prox_settings.h"
#include "vib_rel_settings.h"
#include "vibsettings.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QFileDialog>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

namespace MR = ModuleRegisters;

namespace {
// Answers message boxes with their first button (keeping "title: text") and
// file dialogs with `file`, from a polling timer.
class Modals : public QObject
{
public:
    // Polls every 20 ms from construction on, so a box or file dialog opened by a later action is
    // answered from inside that dialog's own event loop, where the test code is blocked until the
    // dialog closes.
    Modals()
    {
        m_timer.setInterval(20);
        connect(&m_timer, &QTimer::timeout, this, &Modals::poll);
        m_timer.start();
    }
    // Every message box answered, in the order seen, as "title: text"; the tests expect it to stay
    // empty or to hold exactly one expected text.
    QStringList boxes;
    // The path the next file dialog is given; it has to be set before the action that opens the
    // dialog is triggered.
    QString file;

private:
    // Looks only at the active modal widget; with none, both casts give null and the tick does
    // nothing. A box is recorded, then clicked on its first button, whichever that is.
    void poll()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            boxes << box->windowTitle() + QStringLiteral(": ") + box->text();
            box->buttons().first()->click();
        } else if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            answerFileDialog(dialog, file);
        }
    }
    QTimer m_timer;
};

// Finds a window action by its object name, so the tests trigger and query the same actions the
// menus hold.
QAction* action(MainWindow& w, const char* name)
{
    return w.findChild<QAction*>(QLatin1String(name));
}

// Raw copy of all Size bytes of the image, in the form imageBytes() returns, so the two compare
// byte for byte.
QByteArray bytesOf(const t_dral_settings& image)
{
    return QByteArray(reinterpret_cast<const char*>(image.data()), t_dral_settings::Size);
}

// The rows the view shows as "page | item | setting | mine | other".
QStringList shownRows(CompareDialog& d)
{
    // Reads the view's model, not d.model(), so the rows come filtered and sorted as shown; an
    // empty cell leaves two spaces between separators, as in "Interface |  | node id".
    QStringList rows;
    QAbstractItemModel* m = d.view()->model();
    for (int r = 0; r < m->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < m->columnCount(); ++c)
            cells << m->index(r, c).data().toString();
        rows << cells.join(QStringLiteral(" | "));
    }
    return rows;
}

// In this void helper QVERIFY can only return from the helper; a failed open is still recorded
// against the running test.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

using Edit = std::function<void(VIBSettings&)>;

// A file as the configurator saves it: every type, with `edit` applied.
QByteArray wholeFile(const Edit& edit)
{
    // Starts from a default configuration, so only what `edit` changes differs from a fresh
    // window; a null edit gives the defaults. One record per type is appended, in fileOrder().
    VIBSettings root;
    if (edit)
        edit(root);
    QByteArray out;
    for (SettingsInterface* s : root.fileOrder())
        out += ConfigFile::record(*s);
    return out;
}

// True as soon as one cell's display text equals `text` exactly; partial matches do not count.
bool modelShows(QAbstractItemModel* model, const QString& text)
{
    for (int r = 0; r < model->rowCount(); ++r) {
        for (int c = 0; c < model->columnCount(); ++c) {
            if (model->index(r, c).data().toString() == text)
                return true;
        }
    }
    return false;
}
} // namespace

// Each test function gets a fresh Modals from init(); only compareWithModule starts a simulator.
// cleanup() drops both, so no polling timer or simulator outlives its test.
class TestCompareView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void compareWithModule_data();
    void compareWithModule();
    void compareWithFile_data();
    void compareWithFile();
    void takeSelectedValuesFromFile();
    void fileFingerprintAfterSaveAndLoad();
    void filterAndSort();

private:
    void openWindowOnFile(MainWindow& w, const QString& name, const QByteArray& content);

    // Holds every file the tests write, for the whole run.
    QTemporaryDir m_dir;
    std::unique_ptr<ModuleSimulator> m_sim;
    std::unique_ptr<Modals> m_modals;
};

// Settings go to INI files, which init() clears before each test; English is chosen in init() from
// the catalogues found through DRAL_TRANSLATIONS_DIR, so the expected English texts match.
void TestCompareView::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QSettings::setDefaultFormat(QSettings::IniFormat);
    ConfiguratorOptions::setIdentity();
    QtLingo::instance()->setTranslationsDirectory(QString::fromLocal8Bit(qgetenv("DRAL_TRANSLATIONS_DIR")));
}

void TestCompareView::init()
{
    // Cleared first, so what one test's window stored is not read by the next test's window.
    QSettings().clear();
    QtLingo::instance()->setLanguage(QStringLiteral("en"));
    m_modals = std::make_unique<Modals>();
}

void TestCompareView::cleanup()
{
    // The answering timer is dropped before the simulator.
    m_modals.reset();
    m_sim.reset();
}

void TestCompareView::compareWithModule_data()
{
    QTest::addColumn<QString>("name");     // set in the edited configuration, if any
    QTest::addColumn<int>("moduleNodeId"); // set on the module after the read, if any
    QTest::addColumn<QStringList>("rows");
    // With neither an edit nor a change on the module, no row is shown and the summary reports 0
    // differing.
    QTest::newRow("nothing differs") << QString() << 0 << QStringList();
    // Only the edited side has a custom name, so the module's unset name is shown as "(none)".
    QTest::newRow("edited here") << QStringLiteral("Pump 3") << 0
                                 << QStringList{QStringLiteral(
                                        "Interface |  | Custom device name | Pump 3 | (none)")};
    // The window keeps node id 17 from its read while the simulator's image gets 21, so the row is
    // 17 against 21; only a fresh read of the module can show it.
    QTest::newRow("changed on the module since the read")
        << QString() << 21 << QStringList{QStringLiteral("Interface |  | node id | 17 | 21")};
}

// The module's image is read fresh and shown against the edited configuration,
// which stays as it was; nothing is written.
void TestCompareView::compareWithModule()
{
    QFETCH(QString, name);
    QFETCH(int, moduleNodeId);
    QFETCH(QStringList, rows);
    // An ICP simulator; start() has to succeed before the window connects to its port.
    m_sim = std::make_unique<ModuleSimulator>(DRAL_TYPE_ICP);
    QVERIFY(m_sim->start());
    MainWindow w;
    w.show();
    // Without a connection there is no module to compare with, so the action starts disabled.
    QVERIFY(!action(w, "actionCompareModule")->isEnabled());
    w.session().open({QStringLiteral("127.0.0.1"), m_sim->port()}, true);
    // Opening also reads the module; waiting until the window's ICP image equals the simulator's
    // means that read is done.
    QTRY_COMPARE(w.settingsRoot()->imageBytes(DRAL_TYPE_ICP), bytesOf(m_sim->image()));
    QTRY_VERIFY(!w.isOpInProgress() && action(w, "actionCompareModule")->isEnabled());
    if (!name.isEmpty())
        QVERIFY(w.settingsRoot()->icpSettings()->setCustomDeviceName(name));
    // The change is made on a separate VIBSettings built from the simulator's bytes and pushed
    // back with setImage(), so the window's copy keeps the value it read.
    if (moduleNodeId) {
        VIBSettings changed(bytesOf(m_sim->image()), QByteArray(), QByteArray());
        QVERIFY(changed.icpSettings()->setNodeId(uint(moduleNodeId)));
        m_sim->setImage(*changed.icpSettings()->image());
    }
    // Kept to show afterwards that the window still holds the same configuration object with the
    // same bytes, so the compare installed nothing.
    const QSharedPointer<VIBSettings> root = w.settingsRoot();
    const QByteArray edited = root->imageBytes(DRAL_TYPE_ICP);
    // Cleared so the write check below sees only the compare's own requests.
    m_sim->clearRequests();

    action(w, "actionCompareModule")->trigger();
    QTRY_VERIFY(w.compareDialog() && w.compareDialog()->isVisible());
    QTRY_VERIFY(!w.isOpInProgress());
    CompareDialog& d = *w.compareDialog();
    // The tester checks the model's signals and indexes for the rest of the test and reports any
    // breach as a test failure.
    QAbstractItemModelTester tester(d.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(shownRows(d), rows);
    // For one differing row the summary must begin "Settings that differ: 1, equal: "; the equal
    // count itself is not checked.
    QVERIFY2(d.summaryText().startsWith(QStringLiteral("Settings that differ: %1, equal: ").arg(rows.size())),
             qPrintable(d.summaryText()));
    // Against the module the take button is hidden; taking values is offered for a file only.
    QVERIFY(!d.takeButton()->isVisible());
    QCOMPARE(d.model()->headerData(CompareModel::OtherColumn, Qt::Horizontal).toString(),
             QStringLiteral("Module"));
    // Read, not installed, and nothing written or reported as a box.
    QCOMPARE(w.settingsRoot(), root);
    QCOMPARE(root->imageBytes(DRAL_TYPE_ICP), edited);
    // Every request the simulator received must be something other than a register write.
    for (const auto& request : m_sim->requests())
        QVERIFY(request.function != MR::FnWriteRegisters);
    QVERIFY2(m_modals->boxes.isEmpty(), qPrintable(m_modals->boxes.join('\n')));
    // The fingerprint is of the simulator's current image, the one the compare read, not the image
    // read at connection.
    QCOMPARE(w.fingerprintText(),
             QStringLiteral("Module image CRC-32: ") + ImageFingerprint::of(bytesOf(m_sim->image())));
}

void TestCompareView::compareWithFile_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("type");    // the type being edited
    QTest::addColumn<QString>("box"); // the refusal, or empty for a comparison
    QTest::addColumn<int>("differing");
    // The named file differs from the defaults only in the ICP custom name, so it gives one row
    // when ICP is edited and none when PROX is.
    const QByteArray named =
        wholeFile([](VIBSettings& r) { r.icpSettings()->setCustomDeviceName(QStringLiteral("Turbine 1")); });
    // Records of the default configuration, each used alone as a file holding one type only.
    VIBSettings defaults;
    const QByteArray relOnly = ConfigFile::record(*defaults.relSettings());
    const QByteArray icpOnly = ConfigFile::record(*defaults.icpSettings());
    QTest::newRow("whole file") << named << int(DRAL_TYPE_ICP) << QString() << 1;
    QTest::newRow("whole file, other type shown") << named << int(DRAL_TYPE_PROX) << QString() << 0;
    // Without a record of the edited type no comparison is made; the refusal names the file and
    // the type, and differing is unused (-1).
    QTest::newRow("REL only, ICP edited")
        << relOnly << int(DRAL_TYPE_ICP)
        << QStringLiteral("Compare with file: The file other.vcfg holds no configuration of the ICP module "
                          "type, so it cannot be compared with the edited ICP configuration.")
        << -1;
    // ICP and PROX share the record tag; a single record of it is the ICP one.
    QTest::newRow("ICP only, PROX edited")
        << icpOnly << int(DRAL_TYPE_PROX)
        << QStringLiteral("Compare with file: The file other.vcfg holds no configuration of the PROX module "
                          "type, so it cannot be compared with the edited PROX configuration.")
        << -1;
    QTest::newRow("ICP only, ICP edited") << icpOnly << int(DRAL_TYPE_ICP) << QString() << 0;
    // One byte at offset 100 of the ICP record is replaced; the damaged record is refused as if it
    // were missing, with the same box.
    QTest::newRow("damaged record of the type")
        << QByteArray(icpOnly).replace(100, 1, "\x7f") << int(DRAL_TYPE_ICP)
        << QStringLiteral("Compare with file: The file other.vcfg holds no configuration of the ICP module "
                          "type, so it cannot be compared with the edited ICP configuration.")
        << -1;
    // Text without a valid header fails before any record is looked at, so an error box is
    // expected, not the refusal.
    QTest::newRow("not a configuration")
        << QByteArray("not a configuration at all") << int(DRAL_TYPE_ICP)
        << QStringLiteral("Error: Compare with file: Operation failed. ERROR: Wrong Header Size") << -1;
}

void TestCompareView::compareWithFile()
{
    QFETCH(QByteArray, content);
    QFETCH(int, type);
    QFETCH(QString, box);
    QFETCH(int, differing);
    MainWindow w;
    w.show();
    // The page of the type under test is shown first, since a file is compared with the edited
    // configuration of the shown type.
    action(w, type == DRAL_TYPE_PROX  ? "action_PROX"
              : type == DRAL_TYPE_REL ? "action_REL"
                                      : "action_ICP")
        ->trigger();
    QCOMPARE(int(w.currentModuleType()), type);
    // Snapshot for the last check: neither a refusal nor a comparison may change the edited image.
    const QByteArray edited = w.settingsRoot()->imageBytes(type);
    openWindowOnFile(w, QStringLiteral("other.vcfg"), content);
    if (!box.isEmpty()) {
        QTRY_COMPARE(m_modals->boxes, QStringList{box});
        // A refusal shows no comparison: either no dialog was made or it is hidden.
        QVERIFY(!w.compareDialog() || !w.compareDialog()->isVisible());
    } else {
        QTRY_VERIFY(w.compareDialog() && w.compareDialog()->isVisible());
        CompareDialog& d = *w.compareDialog();
        QCOMPARE(d.model()->rowCount(), differing);
        QVERIFY(d.takeButton()->isVisible());
        // A file comparison offers taking values, but the button waits for selected rows.
        QVERIFY(!d.takeButton()->isEnabled()); // nothing selected yet
        QVERIFY(m_modals->boxes.isEmpty());
    }
    QCOMPARE(w.settingsRoot()->imageBytes(type), edited);
}

void TestCompareView::openWindowOnFile(MainWindow& w, const QString& name, const QByteArray& content)
{
    // Written under `name`, which the box texts then name. The answer is set before the trigger
    // because the file dialog opens modally inside trigger() and the timer answers it with
    // whatever `file` holds then.
    const QString path = m_dir.filePath(name);
    writeFile(path, content);
    m_modals->file = path;
    action(w, "actionCompareFile")->trigger();
}

// The chosen rows take the file's values, the others stay; the tables and the view follow.
void TestCompareView::takeSelectedValuesFromFile()
{
    MainWindow w;
    w.show();
    // Three ICP differences: the name, node id 21 and the threshold of channel(1), which the view
    // shows as "Channel 2".
    const QByteArray file = wholeFile([](VIBSettings& r) {
        r.icpSettings()->setCustomDeviceName(QStringLiteral("Turbine 1"));
        r.icpSettings()->setNodeId(21);
        r.icpSettings()->acqSettings()->channel(1)->setThreshold(2.5);
    });
    openWindowOnFile(w, QStringLiteral("approved.vcfg"), file);
    QTRY_VERIFY(w.compareDialog() && w.compareDialog()->isVisible());
    CompareDialog& d = *w.compareDialog();
    QAbstractItemModelTester tester(d.view()->model(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(d.model()->rowCount(), 3);
    QCOMPARE(d.summaryText().left(24), QStringLiteral("Settings that differ: 3,"));

    QItemSelectionModel* selection = d.view()->selectionModel();
    QAbstractItemModel* shown = d.view()->model();
    // Rows are found by their setting text through the view's model, since the view decides their
    // order.
    for (int r = 0; r < shown->rowCount(); ++r) {
        const QString setting = shown->index(r, CompareModel::SettingColumn).data().toString();
        if (setting == QLatin1String("Custom device name") || setting == QLatin1String("node id"))
            selection->select(shown->index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    QVERIFY(d.takeButton()->isEnabled());
    // Enter in the table takes nothing (it closes the view); only the button takes.
    QTest::keyClick(d.view(), Qt::Key_Return);
    QVERIFY(w.settingsRoot()->icpSettings()->customDeviceName() != QLatin1String("Turbine 1"));
    // Reopened after Return closed it; the two selected rows must have survived.
    d.show();
    QCOMPARE(selection->selectedRows().size(), 2);
    QTest::mouseClick(d.takeButton(), Qt::LeftButton);

    VIB_icp_prox_Settings& icp = *w.settingsRoot()->icpSettings();
    QCOMPARE(icp.customDeviceName(), QStringLiteral("Turbine 1"));
    QCOMPARE(int(icp.nodeId()), 21);
    // The unselected threshold row keeps the edited value.
    QVERIFY(icp.acqSettings()->channel(1)->threshold() != 2.5f);
    // Only the threshold row remains; the mine cell is read from the view, so no default threshold
    // is written here, while the file's 2.5 shows as "2.5 V".
    QCOMPARE(shownRows(d),
             QStringList{QStringLiteral("Channels | Channel 2 | Threshold | %1 | 2.5 V")
                             .arg(shown->index(0, CompareModel::MineColumn).data().toString())});
    // The taken rows are gone, so nothing is selected and the button is disabled again.
    QVERIFY(!d.takeButton()->isEnabled());
    // The main window's Interface table shows the taken name too, not only the configuration
    // object.
    auto* page = w.findChild<QTabWidget*>(QStringLiteral("icp_TabWidget"));
    QVERIFY(page);
    auto* interfaceView = page->findChild<QTableView*>(QStringLiteral("InterfaceConfigView"));
    QVERIFY(interfaceView);
    QVERIFY(modelShows(interfaceView->model(), QStringLiteral("Turbine 1")));
}

void TestCompareView::fileFingerprintAfterSaveAndLoad()
{
    const QString path = m_dir.filePath(QStringLiteral("kept.vcfg"));
    QByteArray icp, rel;
    {
        MainWindow w;
        QVERIFY(w.settingsRoot()->icpSettings()->setCustomDeviceName(QStringLiteral("Turbine 1")));
        // A window that has saved or loaded no file shows no file fingerprint.
        QVERIFY(w.fileFingerprintText().isEmpty());
        // The save dialog, opened inside saveConfigurationToFile(), is answered with this path.
        m_modals->file = path;
        w.saveConfigurationToFile();
        // The images as saved, before the later edit; the expected fingerprints below are computed
        // from them.
        icp = w.settingsRoot()->imageBytes(DRAL_TYPE_ICP);
        rel = w.settingsRoot()->imageBytes(DRAL_TYPE_REL);
        QCOMPARE(w.fileFingerprintText(),
                 QStringLiteral("File kept.vcfg, ICP image CRC-32: ") + ImageFingerprint::of(icp));
        // Edits afterwards are not the file's.
        QVERIFY(w.settingsRoot()->icpSettings()->setNodeId(5));
        // Switching type shows the saved REL image's fingerprint; switching back shows the saved
        // ICP one again, without the node id edit.
        action(w, "action_REL")->trigger();
        QCOMPARE(w.fileFingerprintText(),
                 QStringLiteral("File kept.vcfg, REL image CRC-32: ") + ImageFingerprint::of(rel));
        action(w, "action_ICP")->trigger();
        QCOMPARE(w.fileFingerprintText(),
                 QStringLiteral("File kept.vcfg, ICP image CRC-32: ") + ImageFingerprint::of(icp));
    }
    // A second window after clearing settings, so its fingerprint can only come from loading the
    // file.
    QSettings().clear();
    MainWindow fresh;
    m_modals->file = path;
    fresh.loadConfigurationFromFile();
    QCOMPARE(fresh.fileFingerprintText(),
             QStringLiteral("File kept.vcfg, ICP image CRC-32: ") + ImageFingerprint::of(icp));
    // Loading the saved file raises no box.
    QVERIFY(m_modals->boxes.isEmpty());
}

// The filter narrows the rows on any column; sorting by a column reorders them.
void TestCompareView::filterAndSort()
{
    MainWindow w;
    w.show();
    // Three ICP differences: node id 21 and the thresholds of channel(3) and channel(0), shown as
    // Channel 4 and Channel 1.
    const QByteArray file = wholeFile([](VIBSettings& r) {
        r.icpSettings()->setNodeId(21);
        r.icpSettings()->acqSettings()->channel(3)->setThreshold(2.5);
        r.icpSettings()->acqSettings()->channel(0)->setThreshold(1.5);
    });
    openWindowOnFile(w, QStringLiteral("approved.vcfg"), file);
    QTRY_VERIFY(w.compareDialog() && w.compareDialog()->isVisible());
    CompareDialog& d = *w.compareDialog();
    QAbstractItemModelTester tester(d.view()->model(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(d.view()->model()->rowCount(), 3);
    // Typing "threshold" keeps the two threshold rows, matched here through the setting column.
    QTest::keyClicks(d.filterEdit(), QStringLiteral("threshold"));
    QCOMPARE(d.view()->model()->rowCount(), 2);
    // Descending by item puts "Channel 4" above "Channel 1".
    d.view()->sortByColumn(CompareModel::ItemColumn, Qt::DescendingOrder);
    QCOMPARE(d.view()->model()->index(0, CompareModel::ItemColumn).data().toString(),
             QStringLiteral("Channel 4"));
    // An empty filter shows all three rows again.
    d.filterEdit()->clear();
    QCOMPARE(d.view()->model()->rowCount(), 3);
}

QTEST_MAIN(TestCompareView)
#include "tst_compareview.moc"
