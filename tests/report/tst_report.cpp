/*
 * Tests the commissioning report across its outputs. Covered here are the image fingerprint, relay
 * logic text, the geometry of the drawn logic scheme, and the CSV of every setting: written, read
 * back, and refused with a reason. PDFs are checked with external pdfinfo, pdffonts, pdftotext and
 * qpdf runs. Other tests cover the Russian translation, header wrapping, the as-found/as-left
 * section, and the command-line program's report and csvdiff subcommands. Translations load from
 * DRAL_TRANSLATIONS_DIR and are installed only around the rendering they affect, so later tests
 * see English. All files go to one temporary directory that lives as long as the test object.
 */
#include "eventsettings.h"
#include "floattext.h"
#include "fullconfig.h"
#include "imagefingerprint.h"
#include "logicexpression.h"
#include "reportcsv.h"
#include "reportdocument.h"
#include "reportidentity.h"
#include "reportpdf.h"
#include "reportrows.h"
#include "reportschemeobject.h"
#include "vib_rel_settings.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextTable>
#include <QTranslator>
#include <QtTest>

#include <numeric>

// Declared so QVector<LogicElement> can serve as a QTest data column.
Q_DECLARE_METATYPE(LogicElement)

namespace {

// Output of a poppler or qpdf tool; fails the test when the tool is missing or fails.
QString runTool(const QString& program, const QStringList& args, bool* ok)
{
    *ok = false;
    // ok stays false unless the tool exits normally with code 0. A missing tool, or one still
    // running after 60 s, returns an explanation instead of output, and the caller prints it when
    // its check of ok fails.
    if (QStandardPaths::findExecutable(program).isEmpty())
        return QString("%1 is not installed (scripts/install-deps.sh)").arg(program);
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000))
        return program + " did not finish";
    *ok = p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    // stdout and stderr are joined, so tool warnings show up in failure messages.
    return QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
}

QByteArray renderPdf(const SettingsInterface& module, const SettingsInterface* asFound = nullptr)
{
    // The identity is worked out once and given to both the document builder and the PDF renderer.
    const ReportIdentity identity = ReportIdentity::of(module);
    std::unique_ptr<QTextDocument> doc(ReportDocument(module, identity, asFound).build());
    return ReportPdf::render(*doc, identity);
}

} // namespace

class TestReport : public QObject
{
    Q_OBJECT

private slots:
    void fingerprint();
    void logicExpression_data();
    void logicExpression();
    void schemeLayout_data();
    void schemeLayout();
    void csvReadsBackEqual();
    void csvRefusesOtherText_data();
    void csvRefusesOtherText();
    void pdfOfFullIcp();
    void pdfOfRelModule();
    void russianReport();
    void headersBreakOnlyBetweenWords_data();
    void headersBreakOnlyBetweenWords();
    void asFoundAsLeft();
    void commandLine();
    void commandLineErrors_data();
    void commandLineErrors();
    void csvDiff_data();
    void csvDiff();
    void csvReaderExplains_data();
    void csvReaderExplains();

private:
    // Shared by every test in this object, which is why each test writes under its own file name.
    QTemporaryDir m_dir;
};

void TestReport::fingerprint()
{
    // A fixed input checked against a known answer ties the fingerprint to one algorithm.
    QCOMPARE(ImageFingerprint::of("123456789"), QString("CBF43926"));
    VIB_icp_prox_Settings a(DRAL_TYPE_ICP), b(DRAL_TYPE_ICP);
    // Two default ICP images give equal fingerprints, and changing only the node id changes it.
    QCOMPARE(ImageFingerprint::of(a.toBytes()), ImageFingerprint::of(b.toBytes()));
    b.setNodeId(9);
    QVERIFY(ImageFingerprint::of(a.toBytes()) != ImageFingerprint::of(b.toBytes()));
}

// Sequences are postfix, so operands come before their operator. condition(type, channel, meas,
// node) prints channel and measurement plus one, with node 255 as Self; for example (1, 2, 4)
// prints "Node 4 ch 2 meas 3". Brackets appear only where an operand's operator differs from its
// parent's, and a default LogicElement is an unconnected input.
void TestReport::logicExpression_data()
{
    QTest::addColumn<QVector<LogicElement>>("sequence");
    QTest::addColumn<QString>("text");
    const LogicElement a = LogicElement::condition(LOGIC_ELEMENT_ALERT, 0, 0, 255);
    const LogicElement d = LogicElement::condition(LOGIC_ELEMENT_DANGER, 1, 2, 4);
    const LogicElement f = LogicElement::condition(LOGIC_ELEMENT_FAILURE, 3, 7, 255);
    const LogicElement And = LogicElement::operation(LOGIC_ELEMENT_AND);
    const LogicElement Or = LogicElement::operation(LOGIC_ELEMENT_OR);
    const LogicElement Not = LogicElement::operation(LOGIC_ELEMENT_NOT);
    const LogicElement none;
    QTest::newRow("no logic") << QVector<LogicElement>{} << "no logic";
    QTest::newRow("one condition") << QVector<LogicElement>{a} << "Self ch 1 meas 1 Alert";
    QTest::newRow("and") << QVector<LogicElement>{a, d, And}
                         << "Self ch 1 meas 1 Alert AND Node 4 ch 2 meas 3 Danger";
    QTest::newRow("or of and keeps brackets")
        << QVector<LogicElement>{a, d, And, f, Or}
        << "(Self ch 1 meas 1 Alert AND Node 4 ch 2 meas 3 Danger) OR Self ch 4 meas 8 Failure";
    QTest::newRow("same operator needs none")
        << QVector<LogicElement>{a, d, Or, f, Or}
        << "Self ch 1 meas 1 Alert OR Node 4 ch 2 meas 3 Danger OR Self ch 4 meas 8 Failure";
    QTest::newRow("not of or") << QVector<LogicElement>{a, d, Or, Not}
                               << "NOT (Self ch 1 meas 1 Alert OR Node 4 ch 2 meas 3 Danger)";
    QTest::newRow("unconnected input")
        << QVector<LogicElement>{a, none, And} << "Self ch 1 meas 1 Alert AND (not connected)";
}

void TestReport::logicExpression()
{
    QFETCH(QVector<LogicElement>, sequence);
    QFETCH(QString, text);
    VIB_rel_Settings rel;
    EventSettings& event = *rel.relays()->relay(2)->event();
    // Stored in relay index 2 of a REL module. For the empty row the logic count is also set to 0,
    // so the event holds no logic.
    QVERIFY(LogicSequence::store(event, sequence));
    if (sequence.isEmpty())
        event.setLogicCount(0);
    QCOMPARE(LogicExpression::text(event), text);
}

void TestReport::schemeLayout_data()
{
    QTest::addColumn<QVector<LogicElement>>("sequence");
    const LogicElement a = LogicElement::condition(LOGIC_ELEMENT_ALERT, 0, 0, 255);
    const LogicElement d = LogicElement::condition(LOGIC_ELEMENT_DANGER, 1, 2, 4);
    const LogicElement And = LogicElement::operation(LOGIC_ELEMENT_AND);
    const LogicElement Or = LogicElement::operation(LOGIC_ELEMENT_OR);
    const LogicElement Not = LogicElement::operation(LOGIC_ELEMENT_NOT);
    const LogicElement none;
    QTest::newRow("one condition") << QVector<LogicElement>{a};
    QTest::newRow("and of two") << QVector<LogicElement>{a, d, And};
    QTest::newRow("or of condition and and") << QVector<LogicElement>{a, a, d, And, Or};
    QTest::newRow("and in the first input") << QVector<LogicElement>{a, d, And, a, Or};
    QTest::newRow("not of or") << QVector<LogicElement>{a, d, Or, Not};
    QTest::newRow("free input") << QVector<LogicElement>{a, none, And};
    QTest::newRow("both free") << QVector<LogicElement>{none, none, Or};
    // The deep chain nests AND, OR, AND and NOT under an OR, to test stacking several levels.
    QTest::newRow("deep chain") << QVector<LogicElement>{a, d, And, d, Or, a, And, Not, a, Or};
}

// The editor's rules, checked on the report's boxes: columns 40 apart, each source centred in
// its slot, slots stacked (60 for a free input, 10 between) and centred on the element they
// feed, nothing overlapping.
void TestReport::schemeLayout()
{
    QFETCH(QVector<LogicElement>, sequence);
    // Each element takes 6 bytes; the sequence is packed and then decoded into a tree, as the
    // stored event would be.
    QByteArray stored(6 * sequence.size(), 0);
    for (int i = 0; i < sequence.size(); ++i)
        sequence.at(i).store(reinterpret_cast<quint8*>(stored.data()) + 6 * i);
    const std::unique_ptr<LogicNode> top =
        LogicSequence::decode(reinterpret_cast<const quint8*>(stored.constData()), sequence.size());
    QVERIFY(top);
    const ReportSchemeObject::Scheme s = ReportSchemeObject::layout(top.get());
    // One box per connected element plus box 0, which sits at the origin with a single input.
    // Default "none" entries add no box.
    QCOMPARE(s.boxes.size(), 1 + int(std::count_if(sequence.begin(), sequence.end(),
                                                   [](const LogicElement& e) { return !e.isNone(); })));
    QCOMPARE(s.boxes.at(0).pos, QPointF(0, 0));
    QCOMPARE(s.boxes.at(0).inputs.size(), 1);
    for (int i = 0; i < s.boxes.size(); ++i) {
        const SchemeLayout::Box& b = s.boxes.at(i);
        QVERIFY(s.bounds.contains(QRectF(b.pos, b.size)));
        // A slot is FreeSlot tall for a free input; otherwise it is as tall as the larger of the
        // source box and its subtree.
        QVector<qreal> slotHeights;
        for (int u : b.inputs)
            slotHeights << (u < 0 ? SchemeLayout::FreeSlot
                                  : std::max(s.boxes.at(u).size.height(),
                                             SchemeLayout::subtreeHeight(s.boxes, u)));
        const qreal block = std::accumulate(slotHeights.begin(), slotHeights.end(), 0.0) +
                            SchemeLayout::SlotGap * std::max(0, slotHeights.size() - 1);
        // The stacked block is centred on the box's middle. Using the comment's numbers, a free
        // slot (60) over a 40-high source with 10 between makes a 110 block. For a box 20 high at
        // y 0 the first slot starts at 10 - 55 = -45, and the source's slot and the source both
        // start at -45 + 70 = 25.
        qreal slotTop = b.pos.y() + b.size.height() / 2 - block / 2;
        for (int k = 0; k < b.inputs.size(); ++k) {
            const int u = b.inputs.at(k);
            if (u >= 0) {
                const SchemeLayout::Box& from = s.boxes.at(u);
                // A source's right edge plus ColumnGap must equal the x of the box it feeds.
                QCOMPARE(from.pos.x() + from.size.width() + SchemeLayout::ColumnGap, b.pos.x());
                QCOMPARE(from.pos.y(), slotTop + (slotHeights.at(k) - from.size.height()) / 2);
            }
            slotTop += slotHeights.at(k) + SchemeLayout::SlotGap;
        }
        // Every pair is compared once, so any overlap names both boxes.
        for (int j = i + 1; j < s.boxes.size(); ++j)
            QVERIFY2(!QRectF(b.pos, b.size).intersects(QRectF(s.boxes.at(j).pos, s.boxes.at(j).size)),
                     qPrintable(QString("boxes %1 and %2 overlap").arg(i).arg(j)));
    }
}

// Writes every row of the full ICP configuration to CSV and reads it back. Each row is compared
// whole, and the failure message names its place and setting.
void TestReport::csvReadsBackEqual()
{
    VIB_icp_prox_Settings icp(DRAL_TYPE_ICP);
    fillFullIcp(icp);
    const QVector<ReportRow> rows = ReportRows::of(icp);
    QVector<ReportRow> back;
    QVERIFY(ReportCsv::read(ReportCsv::write(rows), back));
    QCOMPARE(back.size(), rows.size());
    for (int i = 0; i < rows.size(); ++i)
        QVERIFY2(back.at(i) == rows.at(i), qPrintable(rows.at(i).place + " / " + rows.at(i).setting));
    // The quoted device name with its comma survives.
    QCOMPARE(back.at(0).value, QString("Pump, \"station\" 1"));
}

void TestReport::csvRefusesOtherText_data()
{
    QTest::addColumn<QByteArray>("csv");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("other header") << QByteArray("a,b,c\r\n");
    QTest::newRow("two fields") << QByteArray("Place,Setting,Value\r\n\"x\",\"y\"\r\n");
    // The last field opens a quote that never closes before the end of input.
    QTest::newRow("open quote") << QByteArray("Place,Setting,Value\r\n\"x\",\"y\",\"z\r\n");
}

void TestReport::csvRefusesOtherText()
{
    QFETCH(QByteArray, csv);
    QVector<ReportRow> rows;
    // Each row must be refused by the reader.
    QVERIFY(!ReportCsv::read(csv, rows));
}

void TestReport::pdfOfFullIcp()
{
    VIB_icp_prox_Settings icp(DRAL_TYPE_ICP);
    fillFullIcp(icp);
    const QString path = m_dir.filePath("icp.pdf");
    QString error;
    QVERIFY2(ReportPdf::save(path, renderPdf(icp), error), qPrintable(error));

    bool ok;
    const QString info = runTool("pdfinfo", {path}, &ok);
    QVERIFY2(ok, qPrintable(info));
    // The page count is taken from pdfinfo's "Pages:" line and must lie between 2 and 12.
    const int pages = QRegularExpression("Pages:\\s+(\\d+)").match(info).captured(1).toInt();
    QVERIFY2(pages >= 2 && pages <= 12, qPrintable(info));

    const QString fonts = runTool("pdffonts", {path}, &ok);
    QVERIFY2(ok, qPrintable(fonts));
    // Skips pdffonts' two heading lines. Each remaining font line must contain the word yes, which
    // the failure message treats as embedded.
    const QStringList fontLines = fonts.split('\n', Qt::SkipEmptyParts).mid(2);
    QVERIFY(!fontLines.isEmpty());
    for (const QString& line : fontLines)
        QVERIFY2(line.simplified().contains(" yes "), qPrintable("not embedded: " + line));

    const QString check = runTool("qpdf", {"--check", path}, &ok);
    QVERIFY2(ok, qPrintable(check));

    // -layout keeps table columns on one line, and simplified() collapses their runs of spaces so
    // phrases can be matched.
    const QString text = runTool("pdftotext", {"-layout", path, "-"}, &ok).simplified();
    QVERIFY2(ok, qPrintable(text));
    for (int n = 0; n < AcqSettings::ChannelCount; ++n) {
        const ChannelSettings& ch = *icp.acqSettings()->channel(n);
        for (int m = 0; m < ChannelSettings::MeasurementCount; ++m) {
            const MeasSettings& meas = *ch.measurement(m);
            // A code of 0 marks a slot with no measurement, which has no setpoints in the report.
            if (meas.code() == 0)
                continue;
            for (float level : {meas.alert()->upper(), meas.danger()->lower(), meas.danger()->upper()}) {
                // Each level is printed in its shortest form followed by the unit; channel 2, slot
                // 0's alert upper prints as 11 and its unit.
                const QString value = FloatText::shortest(level) + ' ' + meas.unitText();
                QVERIFY2(text.contains(value),
                         qPrintable(QString("ch %1 meas %2: %3").arg(n + 1).arg(m + 1).arg(value)));
            }
        }
    }
    // The AND's second condition in fillFullIcp's relay logic: node 5, channel index 2, slot 3.
    QVERIFY(text.contains("Node 5 ch 3 meas 4 Alert"));
    // The drawn scheme has its own heading and its condition boxes as text.
    QVERIFY(text.contains("Event logic of Relay 1 - Trip"));
    for (const char* box : {"Chan 3: measure num 4", "NodeID", "Relay 1 - Trip"})
        QVERIFY2(text.contains(box), box);
    QVERIFY(text.contains(ImageFingerprint::of(icp.toBytes())));
    QVERIFY(text.contains("Prepared") && text.contains("Approved"));

    // Every continuation page carries the header and a repeated table header.
    for (int page = 2; page <= pages; ++page) {
        // -f and -l extract one page. Each continuation page must show its "Page n of N" footer
        // and the module type.
        const QString pageText =
            runTool("pdftotext", {"-f", QString::number(page), "-l", QString::number(page), path, "-"}, &ok);
        QVERIFY(ok);
        QVERIFY2(pageText.contains(QString("Page %1 of %2").arg(page).arg(pages)),
                 qPrintable(pageText.left(300)));
        QVERIFY2(pageText.contains("ICP"), qPrintable(pageText.left(300)));
    }
}

void TestReport::pdfOfRelModule()
{
    VIB_rel_Settings rel;
    rel.relays()->relay(4)->setName("Fifth");
    // The longest logic that can be stored: sixteen conditions under fifteen ORs.
    QVector<LogicElement> longest{LogicElement::condition(LOGIC_ELEMENT_ALERT, 0, 0, 255)};
    for (int i = 1; i < 16; ++i)
        longest << LogicElement::condition(LOGIC_ELEMENT_DANGER, i % 4, i % 8, quint8(i))
                << LogicElement::operation(LOGIC_ELEMENT_OR);
    QVERIFY(LogicSequence::store(*rel.relays()->relay(4)->event(), longest));
    const QString path = m_dir.filePath("rel.pdf");
    QString error;
    QVERIFY(ReportPdf::save(path, renderPdf(rel), error));
    bool ok;
    const QString text = runTool("pdftotext", {path, "-"}, &ok);
    QVERIFY2(ok, qPrintable(text));
    QVERIFY(text.contains("Fifth"));
    // A REL module has no measurement section.
    QVERIFY(!text.contains("Measurements and setpoints"));
    // The long scheme is drawn with every condition box.
    QVERIFY(text.contains("Event logic of Relay 5 - Fifth"));
    // Sixteen occurrences of NodeID, one per condition in the longest logic.
    QCOMPARE(text.count("NodeID"), 16);
    const QString check = runTool("qpdf", {"--check", path}, &ok);
    QVERIFY2(ok, qPrintable(check));
}

void TestReport::russianReport()
{
    QTranslator translator;
    QVERIFY(translator.load("DRAL_configurator_ru", qEnvironmentVariable("DRAL_TRANSLATIONS_DIR")));
    // Installed only while the PDF is built, then removed at once, so the checks and later tests
    // run in English.
    QCoreApplication::installTranslator(&translator);
    VIB_icp_prox_Settings icp(DRAL_TYPE_ICP);
    fillFullIcp(icp);
    const QByteArray pdf = renderPdf(icp);
    QCoreApplication::removeTranslator(&translator);
    const QString path = m_dir.filePath("ru.pdf");
    QString error;
    QVERIFY(ReportPdf::save(path, pdf, error));
    bool ok;
    const QString text = runTool("pdftotext", {path, "-"}, &ok);
    QVERIFY2(ok, qPrintable(text));
    for (const char* word : {"Протокол пусконаладки", "Измерения и уставки", "Утвердил", "Ускорение"})
        QVERIFY2(text.contains(QString::fromUtf8(word)),
                 qPrintable(QString::fromUtf8(word) + "\n" + text.left(400)));
    // No English title may remain in the translated report.
    QVERIFY(!text.contains("Commissioning report"));
    // The footer of page 2 must also be translated.
    const QString second = runTool("pdftotext", {"-layout", "-f", "2", "-l", "2", path, "-"}, &ok);
    QVERIFY2(second.contains(QString::fromUtf8("Страница 2 из")), qPrintable(second.left(300)));
}

void TestReport::headersBreakOnlyBetweenWords_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("English") << "en";
    QTest::newRow("Russian") << "ru";
}

// Laid out on the page, every table header wraps between words only and no
// word runs out of its column.
void TestReport::headersBreakOnlyBetweenWords()
{
    QFETCH(QString, language);
    QTranslator translator;
    // The translator is installed only for the Russian row; removing it later when it was never
    // installed does nothing.
    if (language == "ru") {
        QVERIFY(translator.load("DRAL_configurator_ru", qEnvironmentVariable("DRAL_TRANSLATIONS_DIR")));
        QCoreApplication::installTranslator(&translator);
    }
    VIB_icp_prox_Settings icp(DRAL_TYPE_ICP);
    fillFullIcp(icp);
    const ReportIdentity identity = ReportIdentity::of(icp);
    std::unique_ptr<QTextDocument> doc(ReportDocument(icp, identity, nullptr).build());
    // The PDF bytes are discarded; the checks below read the line layouts the document holds after
    // rendering.
    ReportPdf::render(*doc, identity);
    QCoreApplication::removeTranslator(&translator);

    int headers = 0;
    // Only top-level tables are checked, and only their first row, which holds the headers.
    for (QTextFrame* frame : doc->rootFrame()->childFrames()) {
        auto* table = qobject_cast<QTextTable*>(frame);
        if (!table)
            continue;
        for (int col = 0; col < table->columns(); ++col) {
            const QTextTableCell cell = table->cellAt(0, col);
            for (QTextBlock block = doc->findBlock(cell.firstPosition());
                 block.isValid() && block.position() <= cell.lastPosition(); block = block.next()) {
                const QTextLayout* layout = block.layout();
                const QString text = block.text();
                ++headers;
                for (int i = 0; i < layout->lineCount(); ++i) {
                    const QTextLine line = layout->lineAt(i);
                    const int start = line.textStart();
                    // Every line after the first must start right after whitespace or a hyphen.
                    // For example, a header wrapped as "Set" / "point" fails here.
                    QVERIFY2(i == 0 || text.at(start - 1).isSpace() || text.at(start - 1) == '-',
                             qPrintable(QString("\"%1\" breaks inside a word at %2").arg(text).arg(start)));
                    // Half a unit of tolerance for rounding in measured line widths.
                    QVERIFY2(line.naturalTextWidth() <= line.width() + 0.5,
                             qPrintable(QString("\"%1\" runs out of its column").arg(text)));
                }
            }
        }
    }
    // Requiring more than 20 header blocks stops the test passing when tables are missing.
    QVERIFY(headers > 20);
}

void TestReport::asFoundAsLeft()
{
    // Both start from the same full configuration; only channel 2, slot 0's alert upper then
    // differs, 11 as found against 33.5 as left.
    VIB_icp_prox_Settings found(DRAL_TYPE_ICP), left(DRAL_TYPE_ICP);
    fillFullIcp(found);
    fillFullIcp(left);
    left.acqSettings()->channel(1)->measurement(0)->alert()->setUpper(33.5);
    const QString path = m_dir.filePath("asleft.pdf");
    QString error;
    QVERIFY(ReportPdf::save(path, renderPdf(left, &found), error));
    bool ok;
    const QString text = runTool("pdftotext", {"-layout", path, "-"}, &ok).simplified();
    // The section's header and the changed setting's row, each value in its own column.
    QVERIFY2(text.contains("As found / as left Place Setting As found As left "
                           "Channel 2 / Measurement 1 Alert: Upper 11 m/s² 33.5 m/s²"),
             qPrintable(text.mid(text.indexOf("As found / as left"), 200)));

    // A report compared with itself must have no as-found/as-left section.
    QVERIFY(ReportPdf::save(path, renderPdf(found, &found), error));
    QVERIFY(!runTool("pdftotext", {path, "-"}, &ok).contains("As found / as left"));
}

void TestReport::commandLine()
{
    VIBSettings root;
    fillFullIcp(*root.icpSettings());
    const QString config = m_dir.filePath("full.vcfg");
    QString error;
    QVERIFY2(root.saveToFile(config, error), qPrintable(error));
    // The space in the output name checks that a path with spaces is handled.
    const QString out = m_dir.filePath("out/full report.pdf");
    QDir().mkpath(m_dir.filePath("out"));
    QProcess p;
    p.start(DRAL_VCFG_PROGRAM, {"report", config, "-o", out, "--type", "ICP", "--lang", "en"});
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitCode(), 0);
    QVERIFY(QFile(out).size() > 1000);

    // Besides the PDF, the program writes the CSV next to it under the same name with .csv, and
    // prints both paths.
    QCOMPARE(QString::fromUtf8(p.readAllStandardOutput()),
             QString("wrote %1\nwrote %2\n").arg(out, m_dir.filePath("out/full report.csv")));
    QFile csv(m_dir.filePath("out/full report.csv"));
    QVERIFY(csv.open(QIODevice::ReadOnly));
    QVector<ReportRow> back;
    QVERIFY(ReportCsv::read(csv.readAll(), back));
    QCOMPARE(back, ReportRows::of(*root.icpSettings()));

    // HTML output for a REL module still writes its CSV beside it.
    p.start(DRAL_VCFG_PROGRAM,
            {"report", config, "-o", m_dir.filePath("out/r.html"), "--html", "--type", "REL"});
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitCode(), 0);
    QFile html(m_dir.filePath("out/r.html"));
    QVERIFY(html.open(QIODevice::ReadOnly));
    QVERIFY(html.readAll().contains("Commissioning report"));
    QVERIFY(QFile::exists(m_dir.filePath("out/r.csv")));

    // A name without its extension gets it.
    p.start(DRAL_VCFG_PROGRAM, {"report", config, "-o", m_dir.filePath("out/plain"), "--lang", "en"});
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitCode(), 0);
    QCOMPARE(QString::fromUtf8(p.readAllStandardOutput()),
             QString("wrote %1\nwrote %2\n")
                 .arg(m_dir.filePath("out/plain.pdf"), m_dir.filePath("out/plain.csv")));
    QVERIFY(QFile(m_dir.filePath("out/plain.pdf")).size() > 1000);
    // Only the extended names are created, and nothing is written under the bare name.
    QVERIFY(!QFile::exists(m_dir.filePath("out/plain")));

    // Against the defaults as found, the section lists what was changed.
    const QString found = m_dir.filePath("found.vcfg");
    // A default settings file serves as the as-found configuration.
    QVERIFY(VIBSettings().saveToFile(found, error));
    const QString withFound = m_dir.filePath("out/found.pdf");
    p.start(DRAL_VCFG_PROGRAM,
            {"report", config, "-o", withFound, "--type", "ICP", "--lang", "en", "--as-found", found});
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitCode(), 0);
    bool ok;
    const QString text = runTool("pdftotext", {withFound, "-"}, &ok);
    QVERIFY2(ok, qPrintable(text));
    QVERIFY(text.contains("As found / as left"));
}

void TestReport::commandLineErrors_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    // An empty message always matches, since every string contains the empty string.
    QTest::addColumn<QString>("message"); // on standard error; empty: not looked at
    QTest::newRow("no output") << QStringList{"report", "x.vcfg"} << 2 << "";
    QTest::newRow("bad type") << QStringList{"report", "x.vcfg", "-o", "y.pdf", "--type", "FOO"} << 2 << "";
    QTest::newRow("bad language") << QStringList{"report", "x.vcfg", "-o", "y.pdf", "--lang", "de"} << 2
                                  << "";
    // Argument errors exit with 2; an unreadable input or unwritable output exits with 3.
    QTest::newRow("missing file") << QStringList{"report", "/nonexistent/x.vcfg", "-o", "y.pdf"} << 3 << "";
    QTest::newRow("unwritable output")
        << QStringList{"report", "DEFAULT", "-o", "/nonexistent/dir/y.pdf"} << 3 << "";
    // The CSV beside OUT.csv would be OUT.csv itself.
    QTest::newRow("CSV path equal to the report's")
        << QStringList{"report", "DEFAULT", "-o", "OUT/same.csv"} << 2
        << "dral-vcfg: -o OUT/same.csv: the CSV of every setting is written beside the report as "
           "OUT/same.csv and "
           "would replace the report; name the report same.pdf";
    // The clash is detected whatever the case of the extension.
    QTest::newRow("CSV path equal, other case")
        << QStringList{"report", "DEFAULT", "-o", "OUT/same.CSV"} << 2 << "would replace the report";
}

void TestReport::commandLineErrors()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    const QString config = m_dir.filePath("default.vcfg");
    QString error;
    QVERIFY(VIBSettings().saveToFile(config, error));
    // DEFAULT and OUT/ are placeholders for the saved default configuration and the temporary
    // directory.
    args.replaceInStrings("DEFAULT", config);
    args.replaceInStrings("OUT/", m_dir.path() + '/');
    message.replace("OUT/", m_dir.path() + '/');
    QProcess p;
    p.start(DRAL_VCFG_PROGRAM, args);
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitCode(), exitCode);
    const QString err = QString::fromUtf8(p.readAllStandardError());
    QVERIFY2(err.contains(message), qPrintable(err));
    // Every row fails before producing output.
    QVERIFY(p.readAllStandardOutput().isEmpty());
    // In the CSV rows neither the report nor its CSV is created.
    QVERIFY(!QFile::exists(m_dir.filePath("same.csv")) && !QFile::exists(m_dir.filePath("same.pdf")));
}

void TestReport::csvDiff_data()
{
    QTest::addColumn<QString>("edit");    // what changes in the file after the CSV was written
    QTest::addColumn<QString>("csvKind"); // how the CSV is written or spoilt
    QTest::addColumn<QStringList>("extra");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("expected"); // each in stdout or stderr
    // Exit 0 means no differences, 1 means differences were listed, 2 means bad arguments, and 3
    // means a CSV or file that cannot be used.
    QTest::newRow("equal") << ""
                           << "written" << QStringList{"--type", "ICP"} << 0 << QStringList{"no differences"};
    QTest::newRow("equal, type from the file")
        << ""
        << "written" << QStringList() << 0 << QStringList{"no differences"};
    QTest::newRow("spreadsheet-saved: BOM, LF, blank line")
        << ""
        << "resaved" << QStringList() << 0 << QStringList{"no differences"};
    QTest::newRow("written in Russian") << ""
                                        << "russian" << QStringList() << 0 << QStringList{"no differences"};
    QTest::newRow("one setpoint changed")
        << "setpoint"
        << "written" << QStringList() << 1
        << QStringList{"Channel 2 / Measurement 1 / Alert: Upper: \"11 ", "-> \"33.5 "};
    QTest::newRow("setpoint changed, Russian CSV")
        << "setpoint"
        << "russian" << QStringList() << 1
        << QStringList{"Channel 2 / Measurement 1 / Alert: Upper: \"11 ", "-> \"33.5 "};
    QTest::newRow("logic changed") << "logic"
                                   << "written" << QStringList() << 1
                                   << QStringList{"Relay 1 / Logic: \"Self ch 1 meas 1 Danger OR",
                                                  "-> \"no logic\""};
    QTest::newRow("wrong type") << ""
                                << "written" << QStringList{"--type", "REL"} << 3
                                << QStringList{"not list the settings of a REL module", "ICP or PROX"};
    QTest::newRow("rows missing") << ""
                                  << "truncated" << QStringList() << 3
                                  << QStringList{"nor of any other type"};
    QTest::newRow("open quote") << ""
                                << "open quote" << QStringList() << 3
                                << QStringList{"is not a report CSV", "a quoted field is not closed"};
    QTest::newRow("semicolons") << ""
                                << "semicolons" << QStringList() << 3
                                << QStringList{"is not a report CSV", "line 1"};
    QTest::newRow("bad type name") << ""
                                   << "written" << QStringList{"--type", "XYZ"} << 2
                                   << QStringList{"unknown module type XYZ"};
    QTest::newRow("one file only") << ""
                                   << "only csv" << QStringList() << 2
                                   << QStringList{"csvdiff needs OUT.csv and FILE"};
    QTest::newRow("missing CSV") << ""
                                 << "missing" << QStringList() << 3 << QStringList{"cannot read"};
}

void TestReport::csvDiff()
{
    QFETCH(QString, edit);
    QFETCH(QString, csvKind);
    QFETCH(QStringList, extra);
    QFETCH(int, exitCode);
    QFETCH(QStringList, expected);

    VIBSettings root;
    fillFullIcp(*root.icpSettings());
    QTranslator translator;
    if (csvKind == "russian") {
        QVERIFY(translator.load("DRAL_configurator_ru", qEnvironmentVariable("DRAL_TRANSLATIONS_DIR")));
        QCoreApplication::installTranslator(&translator);
    }
    // The CSV is written from the settings before any edit, and the edit is applied to the saved
    // file afterwards, so the diff lists only that edit.
    QByteArray csv = ReportCsv::write(ReportRows::of(*root.icpSettings()));
    QCoreApplication::removeTranslator(&translator);
    if (csvKind == "russian")
        QVERIFY(csv.contains("Ускорение"));
    if (csvKind == "resaved")
        csv = "\xEF\xBB\xBF" + csv.replace("\r\n", "\n") + "\n";
    if (csvKind == "truncated")
        csv.truncate(csv.lastIndexOf("\r\n\"Relay 1\"") + 2);
    if (csvKind == "open quote")
        csv.insert(csv.indexOf("\r\n") + 2, "\"Interface\",\"x\",\"unclosed\r\n");
    if (csvKind == "semicolons")
        csv.replace(',', ';');

    if (edit == "setpoint")
        root.icpSettings()->acqSettings()->channel(1)->measurement(0)->alert()->setUpper(33.5);
    if (edit == "logic")
        root.icpSettings()->relays()->relay(0)->event()->setLogicCount(0);
    const QString config = m_dir.filePath("csvdiff.vcfg");
    QString error;
    QVERIFY(root.saveToFile(config, error));
    const QString csvPath = m_dir.filePath("csvdiff.csv");
    // Removed first, so the "missing" row cannot find a file left by an earlier row.
    QFile::remove(csvPath);
    if (csvKind != "missing") {
        QFile file(csvPath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(csv);
    }

    QStringList args{"csvdiff", csvPath};
    if (csvKind != "only csv")
        args << config;
    QProcess p;
    p.start(DRAL_VCFG_PROGRAM, args + extra);
    QVERIFY(p.waitForFinished(60000));
    const QString output = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
    QVERIFY2(p.exitCode() == exitCode, qPrintable(QString("exit %1\n%2").arg(p.exitCode()).arg(output)));
    for (const QString& text : expected)
        QVERIFY2(output.contains(text), qPrintable(output.left(2000)));
    // A single changed setting must produce exactly one line of output.
    if (exitCode == 1) // only the edited setting is listed
        QCOMPARE(output.trimmed().count('\n'), 0);
}

void TestReport::csvReaderExplains_data()
{
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<QString>("error");
    QTest::newRow("header") << QByteArray("Ort,Name,Wert\r\n") << "line 1: the header is not";
    QTest::newRow("fourth field") << QByteArray("Place,Setting,Value\r\na,b,c\r\na,b,c,d\r\n")
                                  << "line 3: 4 fields instead of 3";
    QTest::newRow("line break inside quotes counted")
        << QByteArray("Place,Setting,Value\r\n\"a\",\"two\r\nlines\",\"c\"\r\nx,y\r\n")
        << "line 4: 2 fields instead of 3";
    QTest::newRow("unclosed at the end")
        << QByteArray("Place,Setting,Value\na,b,\"c\n") << "line 2: a quoted";
}

void TestReport::csvReaderExplains()
{
    QFETCH(QByteArray, csv);
    QFETCH(QString, error);
    QVector<ReportRow> rows;
    QString why;
    // On a refusal the reason goes to why, and rows must stay empty.
    QVERIFY(!ReportCsv::read(csv, rows, &why));
    QVERIFY2(why.startsWith(error), qPrintable(why));
    QVERIFY(rows.isEmpty());
}

QTEST_MAIN(TestReport)
#include "tst_report.moc"
