/*
 * Tests the dral-vcfg command-line tool, mostly in process through VcfgTool with its output and
 * error streams captured in strings, and once as the built program. initTestCase saves a default
 * settings tree to a temporary folder and derives damaged and edited copies of it; each test runs
 * one command and checks the exit code, stdout and stderr. The codes these tests expect are 0 for
 * success or no difference, 1 for differences or warnings, 2 for a usage error reported in one
 * stderr line, and 3 for a file that cannot be read or is damaged.
 */
#include "configfilerecord.h"
#include "configrecords.h"
#include "configrecordscan.h"
#include "eventrecord.h"
#include "eventsettings.h"
#include "imagefingerprint.h"
#include "littleendian.h"
#include "logicelementrecord.h"
#include "logicsequence.h"
#include "measurementrecord.h"
#include "settingstree.h"
#include "vcfgtool.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Image sizes next to and far from the 6572 bytes a record must hold; each gets a file whose first
// record claims that size.
const int kWrongSizes[] = {100, 6571, 6573, 7000};
} // namespace

// dral-vcfg: exit codes, messages, the JSON dump and field-level differences.
class TstVcfgTool : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void exitCodes_data();
    void exitCodes();
    void infoDescribesRecords_data();
    void infoDescribesRecords();
    void dumpOfConfiguratorFile();
    void dumpShowsOnlyElementsTheRecordHolds_data();
    void dumpShowsOnlyElementsTheRecordHolds();
    void diffNamesOneSetpoint();
    void newRefusesToOverwrite();
    void checkListsWarnings();
    void programWiring();

private:
    // Result of one run: the exit code and everything written to each stream.
    struct Run
    {
        int code;
        QString out;
        QString err;
    };
    Run run(const QStringList& args);
    QString path(const QString& name) const { return m_dir.filePath(name); }
    void write(const QString& name, const QByteArray& bytes);

    QTemporaryDir m_dir;
    // Bytes of the default file; the damaged fixtures are copies of it, and a forced new must
    // reproduce it exactly.
    QByteArray m_good;
};

// Runs the tool in this process; string-backed streams let tests compare whole outputs without a
// child process.
TstVcfgTool::Run TstVcfgTool::run(const QStringList& args)
{
    QString out, err;
    QTextStream outStream(&out), errStream(&err);
    const int code = VcfgTool(outStream, errStream).run(args);
    return {code, out, err};
}

// Truncates first, so writing an existing name replaces the old file; a failed open marks the
// calling test failed.
void TstVcfgTool::write(const QString& name, const QByteArray& bytes)
{
    QFile file(path(name));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

void TstVcfgTool::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QString error;
    // A saved file holds three records of 6640 bytes each, 19920 in all, as infoDescribesRecords
    // expects.
    QVERIFY(VIBSettings().saveToFile(path("good.vcfg"), error));
    QFile file(path("good.vcfg"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    m_good = file.readAll();
    write("empty.vcfg", QByteArray());
    write("ten.vcfg", m_good.left(10));
    // Same length, but the first four bytes are replaced, which the tool reports as a wrong header
    // type.
    write("magic.vcfg", "XXXX" + m_good.mid(4));
    QByteArray badCrc = m_good;
    // Flips one bit inside the first record, so its CRC no longer matches while every size stays
    // right.
    badCrc[100] = char(badCrc[100] ^ 1);
    write("crc.vcfg", badCrc);
    QByteArray huge = m_good;
    // Bytes 8–11 become 0xFFFFFFFF, which info reports as the first record's size, 4294967295, far
    // beyond the 19920-byte file.
    huge.replace(8, 4, QByteArray::fromHex("FFFFFFFF"));
    write("huge.vcfg", huge);
    for (int size : kWrongSizes)
        write(QStringLiteral("size%1.vcfg").arg(size), ConfigRecords::withFirstImageOf(m_good, size));
    VIBSettings other;
    // Differs from good only in REL relay index 0's Inverse flag, the single line the diff in
    // programWiring expects.
    relayOf(*other.relSettings(), 0)->setInverse(true);
    QVERIFY(other.saveToFile(path("other.vcfg"), error));
    // REL relay 2: node 5 alert OR node 6 danger, so either trips it alone.
    VIBSettings warned;
    // Traced through the check output: (ALERT, 0, 0, 5) is reported as Node 5 ch 1 meas 1 and
    // (DANGER, 1, 2, 6) as Node 6 ch 2 meas 3.
    const LogicElement a = LogicElement::condition(LOGIC_ELEMENT_ALERT, 0, 0, 5);
    const LogicElement b = LogicElement::condition(LOGIC_ELEMENT_DANGER, 1, 2, 6);
    // Two conditions then OR, stored on relay index 1, which check reports as relay 2.
    QVERIFY(LogicSequence::store(*relayOf(*warned.relSettings(), 1)->event(),
                                 {a, b, LogicElement::operation(LOGIC_ELEMENT_OR)}));
    QVERIFY(warned.saveToFile(path("warned.vcfg"), error));
}

void TstVcfgTool::exitCodes_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message"); // part of stderr
    QTest::newRow("no command") << QStringList() << 2 << "no command given";
    // One line, in the words of dral-module.
    QTest::newRow("unknown command")
        << QStringList{"show", "x"} << 2
        << "dral-vcfg: unknown command \"show\" (dral-vcfg --help shows the usage)\n";
    QTest::newRow("dump without file") << QStringList{"dump"} << 2 << "dump needs one FILE";
    QTest::newRow("diff of one file") << QStringList{"diff", "good.vcfg"} << 2 << "diff needs two files A B";
    QTest::newRow("help") << QStringList{"--help"} << 0 << "";
    QTest::newRow("dump good") << QStringList{"dump", "good.vcfg"} << 0 << "";
    QTest::newRow("dump missing file") << QStringList{"dump", "missing.vcfg"} << 3 << "cannot read";
    QTest::newRow("dump empty file") << QStringList{"dump", "empty.vcfg"} << 3 << "the file is empty";
    QTest::newRow("dump 10-byte file") << QStringList{"dump", "ten.vcfg"} << 3 << "ERROR: Wrong Header Size";
    QTest::newRow("dump wrong magic") << QStringList{"dump", "magic.vcfg"} << 3 << "ERROR: Wrong Header Type";
    const QString badCrc = "crc.vcfg: ICP: the record is damaged: its CRC does not match\n";
    const QString cut = "huge.vcfg: ICP: the file is cut short before the end of this type's record";
    QTest::newRow("dump bad ICP CRC") << QStringList{"dump", "crc.vcfg"} << 3 << badCrc;
    QTest::newRow("info bad ICP CRC") << QStringList{"info", "crc.vcfg"} << 3 << badCrc;
    QTest::newRow("check bad ICP CRC") << QStringList{"check", "crc.vcfg"} << 3 << badCrc;
    QTest::newRow("info size 0xFFFFFFFF") << QStringList{"info", "huge.vcfg"} << 3 << cut;
    QTest::newRow("dump size 0xFFFFFFFF") << QStringList{"dump", "huge.vcfg"} << 3 << cut;
    QTest::newRow("info empty file") << QStringList{"info", "empty.vcfg"} << 3
                                     << "empty.vcfg: the file is empty";
    QTest::newRow("check empty file")
        << QStringList{"check", "empty.vcfg"} << 3 << "empty.vcfg: the file is empty";
    QTest::newRow("diff same") << QStringList{"diff", "good.vcfg", "good.vcfg"} << 0 << "";
    QTest::newRow("diff different") << QStringList{"diff", "good.vcfg", "other.vcfg"} << 1 << "";
    QTest::newRow("diff with broken")
        << QStringList{"diff", "good.vcfg", "magic.vcfg"} << 3 << "Wrong Header Type";
    // A damaged input is a file error, never a difference.
    QTest::newRow("diff with bad CRC") << QStringList{"diff", "good.vcfg", "crc.vcfg"} << 3 << badCrc;
    // Each wrong size yields one row per single-file command and one diff row, all with the same
    // message naming the damaged file.
    for (int size : kWrongSizes) {
        const QString file = QStringLiteral("size%1.vcfg").arg(size);
        const QString words =
            QStringLiteral("%1: ICP: the record is damaged: it holds %2 bytes of settings instead of 6572\n")
                .arg(file)
                .arg(size);
        for (const QString command : {"info", "check", "dump"})
            QTest::newRow(qPrintable(QStringLiteral("%1 ICP record of %2 bytes").arg(command).arg(size)))
                << QStringList{command, file} << 3 << words;
        QTest::newRow(qPrintable(QStringLiteral("diff ICP record of %1 bytes").arg(size)))
            << QStringList{"diff", "good.vcfg", file} << 3 << words;
    }
    QTest::newRow("check clean") << QStringList{"check", "good.vcfg"} << 0 << "";
    QTest::newRow("check with warnings") << QStringList{"check", "warned.vcfg"} << 1 << "";
    QTest::newRow("check missing file") << QStringList{"check", "missing.vcfg"} << 3 << "cannot read";
    QTest::newRow("check broken file") << QStringList{"check", "magic.vcfg"} << 3 << "Wrong Header Type";
    QTest::newRow("check without file") << QStringList{"check"} << 2 << "check needs one FILE";
}

void TstVcfgTool::exitCodes()
{
    QFETCH(QStringList, args);
    QFETCH(int, code);
    QFETCH(QString, message);
    // Every argument after the command becomes a path in the temporary folder; the command itself,
    // --help included, stays as given.
    for (int i = 1; i < args.size(); ++i)
        args[i] = path(args[i]);
    const Run r = run(args);
    QCOMPARE(r.code, code);
    QVERIFY2(r.err.contains(message), qPrintable(r.err));
    // A usage error must fit one line: exactly one newline in stderr.
    if (code == 2)
        QCOMPARE(r.err.count('\n'), 1);
    // A successful dump must print a single JSON object on stdout.
    if (code == 0 && args.value(0) == "dump")
        QVERIFY(QJsonDocument::fromJson(r.out.toUtf8()).isObject());
}

void TstVcfgTool::infoDescribesRecords_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("out"); // %1: the file's path
    const QString icp = QStringLiteral("tag 0x56494253 (ICP/PROX settings), size 6640, image 6572 bytes, ");
    const QString rel = QStringLiteral("tag 0x51454273 (REL settings), size 6640, image 6572 bytes, ");
    // The image CRC-32 of a record of the saved file, as info appends it to a loaded type.
    const auto crcOf = [&](int record) {
        // The image starts 64 bytes into each 6640-byte record and runs 6572 bytes, so record 1's
        // image is bytes 6704 to 13275 of the file.
        return ", image CRC-32 " + ImageFingerprint::of(m_good.mid(6640 * record + 64, 6572));
    };
    // The three records of a saved file; only the first record's CRC and the ICP line vary.
    const auto threeRecords = [&](const QString& firstCrc, const QString& icpLine) {
        // Records 1 and 3 carry the ICP/PROX tag; info assigns them to ICP and PROX in file order
        // and record 2 to REL.
        return "%1: 19920 bytes, 3 record(s)\n"
               "record 1 at offset 0: " +
               icp + firstCrc + "\n" + "record 2 at offset 6640: " + rel + "CRC good\n" +
               "record 3 at offset 13280: " + icp + "CRC good\n" +
               "end of file after the last record\n"
               "ICP: " +
               icpLine + "\nREL: loaded from the file" + crcOf(1) + "\nPROX: loaded from the file" +
               crcOf(2) + "\n";
    };
    QTest::newRow("good") << "good.vcfg" << 0 << threeRecords("CRC good", "loaded from the file" + crcOf(0));
    // A bad CRC in record 1 still lists all three records, but ICP alone falls back to defaults
    // and the exit code is 3.
    QTest::newRow("bad CRC in the first record")
        << "crc.vcfg" << 3
        << threeRecords("CRC BAD", "the record is damaged: its CRC does not match, defaults");
    // The claimed size swallows the file: image 4294967227 is the size less 68, the same gap as
    // 6640 against 6572, so no type can be loaded and all three fall back to defaults.
    QTest::newRow("size 0xFFFFFFFF")
        << "huge.vcfg" << 3
        << "%1: 19920 bytes, 1 record(s)\n"
           "record 1 at offset 0: tag 0x56494253 (ICP/PROX settings), size 4294967295, image 4294967227 "
           "bytes, cut short by the end of the file\n"
           "end of file after the last record\n"
           "ICP: %2, defaults\nREL: %2, defaults\nPROX: %2, defaults\n";
}

void TstVcfgTool::infoDescribesRecords()
{
    QFETCH(QString, file);
    QFETCH(int, code);
    QFETCH(QString, out);
    const Run r = run({"info", path(file)});
    QCOMPARE(r.code, code);
    // %2 fills the size-0xFFFFFFFF row's reason; the other rows have no %2.
    QCOMPARE(r.out, out.arg(path(file), "the file is cut short before the end of this type's record"));
}

// A CRC-good record may still claim more logic elements than the configurator
// writes (31) or than the record has room for (45).
void TstVcfgTool::dumpShowsOnlyElementsTheRecordHolds_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("shown");
    QTest::newRow("31, the limit") << 31 << 31;
    QTest::newRow("45, the room") << 45 << 45;
    QTest::newRow("46") << 46 << 45;
    QTest::newRow("65535") << 65535 << 45;
}

void TstVcfgTool::dumpShowsOnlyElementsTheRecordHolds()
{
    QFETCH(int, count);
    QFETCH(int, shown);
    // Relay 2 of the REL record (the second record of the file), its CRC made good again.
    QByteArray file = m_good;
    // The second record starts at ConfigFileRecord::Size, and relay index 1's event sits after
    // that record's header.
    auto* record = reinterpret_cast<quint8*>(file.data()) + ConfigFileRecord::Size;
    quint8* event = record + ConfigFileRecord::HeaderSize + EventRecord::at(1);
    LittleEndian::setU16(event + EventRecord::LogicCount, quint16(count));
    // Puts a nonzero first byte, 2 to 6, into every element slot the record has room for, so each
    // slot holds something the dump could show.
    for (int i = 0; i < EventRecord::ElementCapacity * LogicElementRecord::Size;
         i += LogicElementRecord::Size)
        event[EventRecord::Elements + i] = quint8(2 + i % 5);
    const int crcAt = ConfigFileRecord::Size - ConfigFileRecord::CrcSize;
    // Recomputes the CRC over the record up to its CRC field, so the file loads and only the logic
    // count is out of range.
    LittleEndian::setU32(record + crcAt, ConfigRecordScan::crc(record, crcAt));
    write("logic.vcfg", file);

    const Run r = run({"dump", path("logic.vcfg")});
    QCOMPARE(r.code, 0);
    const QJsonObject relay =
        QJsonDocument::fromJson(r.out.toUtf8())["REL"]["Relays"].toArray().at(1).toObject();
    // The count is shown as stored, while the element list stops at the record's capacity of 45.
    QCOMPARE(relay["Logic count"].toInt(), count);
    QCOMPARE(relay["Logic elements"].toArray().size(), shown);
}

void TstVcfgTool::dumpOfConfiguratorFile()
{
    VIBSettings root;
    // Dots are dropped on store: the dump shows "Compressor2".
    root.icpSettings()->setCustomDeviceName("Compressor.2");
    measOf(*root.proxSettings(), 1, 2)->setType(MeasurementRecord::AccHarmonics);
    measOf(*root.proxSettings(), 1, 2)->setNX(200);
    EventSettings* event = relayOf(*root.relSettings(), 3)->event();
    event->setLogicCount(3);
    // Raw six-byte elements copied straight into the event; only the count goes through a setter,
    // and the expected JSON below gives each element's reading.
    const quint8 elements[3][6] = {{2, 0, 1, 4, 255, 0}, {3, 0, 0, 0, 7, 0}, {6, 0, 0, 0, 0, 0}};
    for (int i = 0; i < 3; ++i)
        std::copy(elements[i], elements[i] + 6, event->logicElement(i));
    QString error;
    QVERIFY(root.saveToFile(path("edited.vcfg"), error));

    const Run r = run({"dump", path("edited.vcfg")});
    QCOMPARE(r.code, 0);
    QVERIFY(r.err.isEmpty());
    const QJsonObject json = QJsonDocument::fromJson(r.out.toUtf8()).object();
    // QJsonObject keeps keys sorted, so this also requires exactly these three types and no
    // others.
    QCOMPARE(json.keys(), QStringList({"ICP", "PROX", "REL"}));
    QCOMPARE(json["ICP"]["Interface"]["Custom device name"].toString(), QString("Compressor2"));
    // Untouched defaults appear in the dump too, such as the Modbus scaled value 65535, the same
    // 0xFF bytes the image test expects at 192–193.
    QCOMPARE(json["ICP"]["General"]["Modbus: scaled value"].toInt(), 65535);
    const QJsonObject channel = json["PROX"]["Channels"].toArray().at(1).toObject();
    QCOMPARE(channel["Scale factor"].toString(), QString("100 mV/g"));
    QCOMPARE(channel["Phase Trigger Source Node"].toString(), QString("Timer"));
    const QJsonObject meas = channel["Measurements"].toArray().at(2).toObject();
    QCOMPARE(meas["Measurement"].toString(), QString("Amplitude of Acceleration"));
    // setNX(200) dumps as 2.0, in line with the contract test, where 250 reads back as 2.5.
    QCOMPARE(meas["nX"].toDouble(), 2.0);
    QCOMPARE(meas["Alert: Condition"].toString(), QString("Disabled"));
    QCOMPARE(meas["Low Pass"]["Frequency"].toString(), QString("0 Hz"));
    // REL lists five relays and no channel list.
    QCOMPARE(json["REL"]["Relays"].toArray().size(), 5);
    QVERIFY(!json["REL"].toObject().contains("Channels"));
    const QJsonObject relay = json["REL"]["Relays"].toArray().at(3).toObject();
    QCOMPARE(relay["Bounce(ms)"].toInt(), 0);
    QCOMPARE(relay["Event"].toString(), QString("Relay 4"));
    const QJsonArray logic = relay["Logic elements"].toArray();
    QCOMPARE(logic.size(), 3);
    QCOMPARE(logic.at(0).toObject(),
             QJsonObject({{"Element", "Alert"}, {"Channel", 2}, {"Measurement", 5}, {"Source", "Self"}}));
    QCOMPARE(logic.at(1)["Source"].toString(), QString("Node id = 7"));
    QCOMPARE(logic.at(2).toObject(), QJsonObject({{"Element", "OR"}}));
}

void TstVcfgTool::diffNamesOneSetpoint()
{
    VIBSettings a, b;
    // Both trees get the same setpoint type before their levels, so any level change that setType
    // makes happens in both and the diff is left with Upper alone.
    measOf(*b.proxSettings(), 2, 0)->danger()->setType(DRAL_SETPOINT_ABOVE);
    measOf(*a.proxSettings(), 2, 0)->danger()->setType(DRAL_SETPOINT_ABOVE);
    measOf(*a.proxSettings(), 2, 0)->danger()->setUpper(10);
    measOf(*b.proxSettings(), 2, 0)->danger()->setUpper(12.5);
    QString error;
    QVERIFY(a.saveToFile(path("a.vcfg"), error));
    QVERIFY(b.saveToFile(path("b.vcfg"), error));
    const Run r = run({"diff", path("a.vcfg"), path("b.vcfg")});
    QCOMPARE(r.code, 1);
    // Paths are one-based: channel index 2 prints as Channels[3] and measurement index 0 as
    // Measurements[1].
    QCOMPARE(r.out, QString::fromUtf8("PROX / Channels[3] / Measurements[1] / Danger: Upper: "
                                      "\"10 m/s²\" -> \"12.5 m/s²\"\n"));
}

void TstVcfgTool::checkListsWarnings()
{
    // A default file yields no warnings.
    QCOMPARE(run({"check", path("good.vcfg")}).out, QString("no warnings\n"));
    const Run r = run({"check", path("warned.vcfg")});
    // A default relay is switched off: its logic would never trip it.
    QCOMPARE(r.out,
             QString("REL relay 2: the relay is switched off but has logic: it never trips until it is "
                     "switched on\n"
                     "REL relay 2: Node 5 ch 1 meas 1 Alert alone trips the relay\n"
                     "REL relay 2: Node 6 ch 2 meas 3 Danger alone trips the relay\n"));
    QVERIFY(r.err.isEmpty());
}

void TstVcfgTool::newRefusesToOverwrite()
{
    const QString target = path("kept.vcfg");
    // An existing file blocks new without --force; its content must come through unchanged.
    write("kept.vcfg", "precious");
    Run r = run({"new", target});
    QCOMPARE(r.code, 3);
    QVERIFY(r.err.contains("exists"));
    QFile file(target);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("precious"));
    file.close();
    r = run({"new", "--force", target});
    QCOMPARE(r.code, 0);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // A forced new writes exactly the bytes of the default file saved in initTestCase.
    QCOMPARE(file.readAll(), m_good);
}

void TstVcfgTool::programWiring()
{
    QProcess process;
    // Runs the built executable, so its entry point must pass through the same exit code and
    // output as the in-process runs.
    process.start(DRAL_VCFG_PROGRAM, {"diff", path("good.vcfg"), path("other.vcfg")});
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitCode(), 1);
    // Relay index 0 prints as Relays[1], with both boolean values in the line.
    QCOMPARE(QString::fromUtf8(process.readAllStandardOutput()),
             QString("REL / Relays[1] / Inverse: false -> true\n"));

    // Run as cron runs it: no session, no runtime folder; nothing but the tool's own words.
    QProcessEnvironment bare = QProcessEnvironment::systemEnvironment();
    bare.remove("XDG_RUNTIME_DIR");
    bare.remove("QT_QPA_PLATFORM");
    process.setProcessEnvironment(bare);
    // The report must succeed and write nothing to stderr even with those variables removed.
    process.start(DRAL_VCFG_PROGRAM, {"report", path("good.vcfg"), "-o", path("cron.pdf")});
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitCode(), 0);
    QCOMPARE(QString::fromUtf8(process.readAllStandardError()), QString());
}

QTEST_GUILESS_MAIN(TstVcfgTool)
#include "tst_vcfgtool.moc"
