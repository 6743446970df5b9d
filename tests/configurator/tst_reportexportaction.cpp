/*
 * Tests ReportExportAction, which writes a commissioning report as PDF or HTML together with a CSV
 * of every setting, built from a VIBSettings root that fillFullIcp fills. exportTo replaces the
 * file dialog with a chooser that returns a fixed path, records the text of any message box, and
 * then triggers the action. writes covers file naming, cancellation and failures, after which
 * neither file may remain. asFound and firmware feed the action through its hooks and read the PDF
 * back with pdftotext to find the as-found section or the firmware line.
 */
#include "fullconfig.h"
#include "modalanswerer.h"
#include "reportcsv.h"
#include "reportexportaction.h"
#include "reportrows.h"
#include "vib_rel_settings.h"

#include <QMainWindow>
#include <QMessageBox>
#include <QProcess>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {

QString pdfText(const QString& path)
{
    // The "-" argument sends pdftotext's text to standard output.
    QProcess p;
    p.start("pdftotext", {path, "-"});
    // A run that takes longer than 60 s or exits non-zero returns a message naming the file
    // instead of the PDF's text.
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QString("pdftotext failed on %1").arg(path);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

class TestReportExportAction : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void writes_data();
    void writes();
    void asFound_data();
    void asFound();
    void firmware_data();
    void firmware();

private:
    // Triggers the action with path as the dialog's answer; the text of an error box, if any.
    QString exportTo(ReportExportAction& action, const QString& path);

    // One temporary folder serves every row and is removed with the test object; each row uses its
    // own file names.
    QTemporaryDir m_dir;
    // Parent window for the actions; its status bar carries the success message.
    QMainWindow m_window;
};

void TestReportExportAction::initTestCase()
{
    QCoreApplication::setOrganizationName("dral-tests");
    QCoreApplication::setApplicationName("tst_reportexportaction");
    QVERIFY(m_dir.isValid());
    // pdftotext is required up front, since the PDF checks read reports through it.
    QVERIFY2(!QStandardPaths::findExecutable("pdftotext").isEmpty(), "pdftotext: scripts/install-deps.sh");
}

void TestReportExportAction::cleanup()
{
    // An answerer still waiting for a box that never came must not answer the next row's.
    qDeleteAll(qApp->findChildren<QTimer*>());
}

QString TestReportExportAction::exportTo(ReportExportAction& action, const QString& path)
{
    // The chooser picks from the ";;"-separated filter list, taking the second entry for an .html
    // path and the first otherwise, so the action sees the format a user would have chosen.
    action.setPathChooser([path](QWidget*, const QString&, const QString& filters, QString* filter) {
        *filter = filters.section(";;", path.endsWith(".html") ? 1 : 0, path.endsWith(".html") ? 1 : 0);
        return path;
    });
    // The box text is held through a shared pointer so the answerer's copy and this function see
    // the same string; with no box it stays empty.
    auto box = std::make_shared<QString>();
    answerNextModal<QMessageBox>([box](QMessageBox* b) {
        *box = b->text();
        b->accept();
    });
    action.trigger();
    return *box;
}

void TestReportExportAction::writes_data()
{
    QTest::addColumn<QString>("file");    // as chosen, relative to the temporary folder; empty: cancelled
    QTest::addColumn<QString>("written"); // the report's file
    QTest::addColumn<bool>("blockCsv");   // a folder stands where the CSV goes
    QTest::addColumn<QString>("error");   // in the error box; empty: none expected
    QTest::newRow("pdf") << "r1.pdf"
                         << "r1.pdf" << false << "";
    QTest::newRow("html") << "r2.html"
                          << "r2.html" << false << "";
    QTest::newRow("name with blanks and comma") << "report, pump 1.pdf"
                                                << "report, pump 1.pdf" << false << "";
    // A name without an extension gets .pdf; in "pump 1.5 kW" the dot does not count as an
    // extension, so .pdf is appended.
    QTest::newRow("name without .pdf") << "r5"
                                       << "r5.pdf" << false << "";
    QTest::newRow("name with another dot") << "pump 1.5 kW"
                                           << "pump 1.5 kW.pdf" << false << "";
    QTest::newRow("cancelled") << ""
                               << "" << false << "";
    // The error box must name the failing path, here the report's own path.
    QTest::newRow("folder missing") << "no/such/folder/r3.pdf"
                                    << "" << false
                                    << "The report was not written: " +
                                           m_dir.filePath("no/such/folder/r3.pdf");
    // blockCsv puts a folder where the CSV goes, so the CSV cannot be written, and the report must
    // not be left behind either.
    QTest::newRow("CSV cannot be written")
        << "r4.pdf"
        << "" << true << "The report was not written: " + m_dir.filePath("r4.csv");
    // A report chosen with a .csv name would share its path with the CSV, so it is refused.
    QTest::newRow("CSV path equal to the report's")
        << "r6.csv"
        << "" << false << "The report cannot be written as " + m_dir.filePath("r6.csv");
}

void TestReportExportAction::writes()
{
    QFETCH(QString, file);
    QFETCH(QString, written);
    QFETCH(bool, blockCsv);
    QFETCH(QString, error);
    auto root = QSharedPointer<VIBSettings>::create();
    fillFullIcp(*root->icpSettings());
    ReportExportAction action(
        &m_window, [root] { return root; }, [] { return DRAL_TYPE_ICP; });
    // The cancelled row passes an empty path, which the chooser returns as the user's answer.
    const QString chosen = file.isEmpty() ? QString() : m_dir.filePath(file);
    const QString path = m_dir.filePath(written.isEmpty() ? file : written);
    // The CSV sits beside the report under the report's complete base name: "r5.pdf" gives
    // "r5.csv", and "pump 1.5 kW.pdf" gives "pump 1.5 kW.csv".
    const QString csvPath =
        m_dir.filePath(QFileInfo(written.isEmpty() ? file : written).completeBaseName() + ".csv");
    if (blockCsv)
        QVERIFY(QDir().mkpath(csvPath));
    m_window.statusBar()->clearMessage();

    // The file list taken before the export lets the cancelled row prove that nothing was written.
    const QStringList before = QDir(m_dir.path()).entryList(QDir::Files);
    const QString box = exportTo(action, chosen);
    if (!error.isEmpty()) {
        QVERIFY2(box.startsWith(error), qPrintable(box));
        QVERIFY2(!QFile::exists(path), "a report without its CSV was left behind");
        // When a folder blocks the CSV path, that path exists as a folder, so only the other rows
        // check that no CSV is there.
        QVERIFY(blockCsv || !QFile::exists(csvPath));
        QVERIFY(m_window.statusBar()->currentMessage().isEmpty());
        return;
    }
    QVERIFY2(box.isEmpty(), qPrintable(box));
    if (file.isEmpty()) {
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files), before);
        return;
    }
    QCOMPARE(m_window.statusBar()->currentMessage(),
             QString("Report written: %1, with the CSV of every setting: %2").arg(path, csvPath));
    QFile report(path), csv(csvPath);
    QVERIFY(report.open(QIODevice::ReadOnly));
    const QByteArray bytes = report.readAll();
    // HTML is recognized by its heading text and PDF by its "%PDF-" header.
    QVERIFY(path.endsWith(".html") ? bytes.contains("Commissioning report") : bytes.startsWith("%PDF-"));
    QVERIFY(csv.open(QIODevice::ReadOnly));
    QVector<ReportRow> rows;
    QVERIFY(ReportCsv::read(csv.readAll(), rows));
    // The CSV is parsed back and must match the rows built from the same ICP settings.
    QCOMPARE(rows, ReportRows::of(*root->icpSettings()));
}

void TestReportExportAction::asFound_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("image"); // what the hook returns
    QTest::addColumn<bool>("section");
    QTest::newRow("ICP, module differs") << int(DRAL_TYPE_ICP) << "changed" << true;
    QTest::newRow("ICP, module the same") << int(DRAL_TYPE_ICP) << "same" << false;
    QTest::newRow("REL, module differs") << int(DRAL_TYPE_REL) << "changed" << true;
    QTest::newRow("no image") << int(DRAL_TYPE_ICP) << "none" << false;
    QTest::newRow("cut-off image") << int(DRAL_TYPE_ICP) << "short" << false;
}

void TestReportExportAction::asFound()
{
    QFETCH(int, type);
    QFETCH(QString, image);
    QFETCH(bool, section);
    const auto moduleType = t_DRAL_Type(type);
    auto root = QSharedPointer<VIBSettings>::create();
    fillFullIcp(*root->icpSettings());
    // Relay 3 gets a name so the REL row has an edited value that the as-found image can differ
    // from.
    root->relSettings()->relays()->relay(3)->setName("Standby pump");
    SettingsInterface& edited = *root->settings(moduleType);
    QByteArray found = edited.toBytes();
    if (image == "changed") {
        // before is built from the current bytes, then one value in it is changed, so the module's
        // image differs from the edited settings in only that value.
        VIBSettings before(found, found, found);
        if (moduleType == DRAL_TYPE_REL)
            before.relSettings()->relays()->relay(3)->setName("Spare");
        else
            before.icpSettings()->acqSettings()->channel(1)->measurement(0)->alert()->setUpper(33.5);
        found = before.settings(moduleType)->toBytes();
    }
    // An empty image and an image one byte short must both leave out the as-found section.
    if (image == "none")
        found.clear();
    if (image == "short")
        found.chop(1);

    ReportExportAction action(
        &m_window, [root] { return root; }, [moduleType] { return moduleType; });
    QVector<t_DRAL_Type> asked;
    // The hook records each type it is asked for; the check below requires a single call, for the
    // current module type.
    action.setAsFoundSource([&](t_DRAL_Type t) {
        asked << t;
        return found;
    });
    // The data tag gives each row its own file in the shared folder.
    const QString path = m_dir.filePath(QString("found %1.pdf").arg(QTest::currentDataTag()));
    QCOMPARE(exportTo(action, path), QString());
    QCOMPARE(asked, QVector<t_DRAL_Type>{moduleType});
    const QString text = pdfText(path);
    QCOMPARE(text.contains("As found / as left"), section);
    if (section)
        QVERIFY(text.contains(moduleType == DRAL_TYPE_REL ? "Spare" : "33.5"));
}

void TestReportExportAction::firmware_data()
{
    QTest::addColumn<QString>("firmware"); // what the hook returns
    QTest::addColumn<QString>("shown");
    QTest::newRow("from the module's identity") << "2.4.1"
                                                << "2.4.1";
    // An empty firmware string from the hook must appear as "not known".
    QTest::newRow("not known") << ""
                               << "not known";
}

void TestReportExportAction::firmware()
{
    QFETCH(QString, firmware);
    QFETCH(QString, shown);
    auto root = QSharedPointer<VIBSettings>::create();
    ReportExportAction action(
        &m_window, [root] { return root; }, [] { return DRAL_TYPE_REL; });
    QVector<t_DRAL_Type> asked;
    action.setFirmwareSource([&](t_DRAL_Type t) {
        asked << t;
        return firmware;
    });
    const QString path = m_dir.filePath(QString("firmware %1.pdf").arg(QTest::currentDataTag()));
    QCOMPARE(exportTo(action, path), QString());
    QCOMPARE(asked, QVector<t_DRAL_Type>{DRAL_TYPE_REL});
    const QString text = pdfText(path);
    // \s+ accepts any whitespace pdftotext puts between the label and its value, and the value is
    // escaped because the dots in a version are regex characters.
    QVERIFY2(text.contains(QRegularExpression("Firmware\\s+" + QRegularExpression::escape(shown))),
             qPrintable(text.left(600)));
}

QTEST_MAIN(TestReportExportAction)
#include "tst_reportexportaction.moc"
