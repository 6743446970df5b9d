/*
 * Runs the dral-module tool in process against ModuleSimulator instances on loopback addresses and
 * checks its exit codes, its standard output and error text, the files it leaves and the register
 * requests each simulator logged. Each test starts simulators through startSim, which keeps them
 * alive in m_sims until cleanup, and drives the tool through run, which supplies a prepared answer
 * string as standard input and collects both output streams. init gives every test function, and
 * every data row, a fresh temporary directory and points XDG_DATA_HOME at it, so the default write
 * history is created there. Request counts are mostly taken after clearRequests, so the read that
 * changedFile makes to build its input file is not counted.
 */
#include "acqsettings.h"
#include "channelsettings.h"
#include "configfilerecord.h"
#include "configrecords.h"
#include "interfacerecord.h"
#include "littleendian.h"
#include "meassettings.h"
#include "moduleaddress.h"
#include "moduleconfig.h"
#include "moduleexitcode.h"
#include "moduleregisters.h"
#include "modulesimulator.h"
#include "moduletool.h"
#include "namefield.h"
#include "networkrecord.h"
#include "setpointsettings.h"
#include "vib_icp_prox_settings.h"
#include "vibsettings.h"
#include "writesequencerows.h"

#include "writehistory.h"
#include "writerecord.h"
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <QtTest>

#include <memory>
#include <vector>

namespace MR = ModuleRegisters;
namespace Exit = ModuleExitCode;

namespace {
// Gives the file's first record (ICP) imageBytes image bytes, its size field and CRC made good.
bool resizeFirstRecord(const QString& path, int imageBytes)
{
    // The file is read whole, rewritten in memory and then reopened with Truncate, so the new
    // bytes replace the old ones even when the record became shorter.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // ConfigRecords::withFirstImageOf gives the whole file back with only the first record
    // resized; an image size other than 6572 makes that record damaged for the tool.
    const QByteArray bytes = ConfigRecords::withFirstImageOf(file.readAll(), imageBytes);
    file.close();
    // Fails when the file cannot be reopened for writing or when fewer bytes were written than the
    // rebuilt file holds.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}
} // namespace

// dral-module against in-process simulators: what it reports, what it leaves on
// disk and which requests reached the modules.
class TstModuleTool : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup() { m_sims.clear(); }

    void addresses_data();
    void addresses();
    void usageErrors_data();
    void usageErrors();
    void helpAndVersion();
    void infoLinesAndJson();
    void readThenDiffIsSame();
    void changedSetpointNamedWrittenVerified();
    void writeAsksFirst_data();
    void writeAsksFirst();
    void writeSequence_data();
    void writeSequence();
    void verifyNamesFirstDifference_data();
    void verifyNamesFirstDifference();
    void moduleErrors_data();
    void moduleErrors();
    void failedReadLeavesPreviousFile();
    void unwritableOutput_data();
    void unwritableOutput();
    void backupOfSixteenWithOneRefusing();
    void backupList();
    void scanLinesAndJson();
    void historyListsAndVerifies();
    void unwritableHistoryAsks_data();
    void unwritableHistoryAsks();

private:
    // Result of one in-process run of the tool: the exit code, then everything it printed to
    // standard output and to standard error.
    struct Run
    {
        int code;
        QString out;
        QString err;
    };
    // Runs one command line; input is what the tool reads as standard input, for example "y\n" to
    // answer a confirmation prompt or "" for end of input.
    Run run(const QStringList& args, const QString& input = QString());
    // Starts a simulator of the given module type and keeps it owned by m_sims, so the returned
    // reference stays valid until cleanup.
    ModuleSimulator& startSim(t_DRAL_Type type = DRAL_TYPE_ICP);
    static QString address(const ModuleSimulator& sim) { return QString("127.0.0.1:%1").arg(sim.port()); }
    // Files named here live in this test's temporary directory, which init renews for every test
    // function and data row.
    QString path(const QString& name) const { return m_dir->filePath(name); }
    // A file read from sim with the alert upper level of channel 1, measurement 1 changed.
    QString changedFile(ModuleSimulator& sim);
    // Counts logged requests with exactly this function code and this starting register.
    static int count(const QVector<SimRequest>& reqs, int function, unsigned reg);
    // Counts the image chunk writes: register writes whose start lies from SettingsWrite up to,
    // but not including, Commit.
    static int imageWrites(const QVector<SimRequest>& reqs);

    // Held through unique_ptr so that references handed out by startSim survive the vector
    // growing; clearing it in cleanup destroys every simulator of the test.
    std::vector<std::unique_ptr<ModuleSimulator>> m_sims;
    // Recreated in init for each test function and data row, so no file from an earlier row is
    // seen.
    std::unique_ptr<QTemporaryDir> m_dir;
};

TstModuleTool::Run TstModuleTool::run(const QStringList& args, const QString& input)
{
    // The answer text becomes the tool's input stream; out and err start empty and collect what
    // the tool prints.
    QString in = input, out, err;
    QTextStream inStream(&in), outStream(&out), errStream(&err);
    ModuleConsole console{inStream, outStream, errStream};
    // Shortens the tool's wait for a restarting module; the writeSequence rows give the simulator
    // a restart delay of 100, inside this wait.
    console.restartWaitMs = 300;
    // A new ModuleTool is built for each run, so no state passes from one command to the next
    // except through files and the simulators.
    const int code = ModuleTool(console).run(args);
    // The text streams buffer their writes; flushing here puts all output into out and err before
    // they are copied into the result.
    outStream.flush();
    errStream.flush();
    return {code, out, err};
}

void TstModuleTool::init()
{
    // A new directory for each test function and data row, removed with the QTemporaryDir when the
    // next init replaces it.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // The write history's default place, in the user's data folder, is this test's own.
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_dir->path()));
}

ModuleSimulator& TstModuleTool::startSim(t_DRAL_Type type)
{
    // The simulator is created on the heap and owned before start is called, so it is destroyed in
    // cleanup even when a later check fails.
    m_sims.push_back(std::make_unique<ModuleSimulator>(type));
    ModuleSimulator& sim = *m_sims.back();
    sim.start();
    return sim;
}

int TstModuleTool::count(const QVector<SimRequest>& reqs, int function, unsigned reg)
{
    // Both the function code and the starting register must match; a request that only touches the
    // register inside a larger range is not counted.
    return int(std::count_if(reqs.begin(), reqs.end(),
                             [&](const SimRequest& r) { return r.function == function && r.reg == reg; }));
}

int TstModuleTool::imageWrites(const QVector<SimRequest>& reqs)
{
    return int(std::count_if(reqs.begin(), reqs.end(), [](const SimRequest& r) {
        // Commit is the upper bound, so the commit words written to MR::Commit are counted
        // separately by count.
        return r.function == MR::FnWriteRegisters && r.reg >= MR::SettingsWrite && r.reg < MR::Commit;
    }));
}

QString TstModuleTool::changedFile(ModuleSimulator& sim)
{
    // Always the same name, so a second call in one test overwrites the first file.
    const QString file = path("changed.vcfg");
    // An empty result tells the caller the read failed; callers either check it with QVERIFY or
    // rely on the later exit codes.
    if (run({"read", address(sim), "-o", file}).code != Exit::Ok)
        return QString();
    VIBSettings root;
    QString error;
    // The file just read is reloaded as a VIBSettings tree, one setting is changed, and the tree
    // is saved back over it.
    root.loadFromFile(file, error);
    // Index 0 of channel and measurement is the one the tool names "Channels[1] /
    // Measurements[1]": the names count from 1.
    root.icpSettings()->acqSettings()->channel(0)->measurement(0)->alert()->setUpper(42.5);
    root.saveToFile(file, error);
    return file;
}

void TstModuleTool::addresses_data()
{
    // text is the address as given; canonical and fileName are only checked for rows where valid
    // is true.
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("canonical");
    QTest::addColumn<QString>("fileName");
    // No port given: parse adds the default 502 passed in the test, and the file name leaves the
    // default port out.
    QTest::newRow("plain") << "192.168.0.10" << true << "192.168.0.10:502"
                           << "192.168.0.10-ICP.vcfg";
    QTest::newRow("with port") << "10.0.0.1:1502" << true << "10.0.0.1:1502"
                               << "10.0.0.1_1502-ICP.vcfg";
    QTest::newRow("leading zeros") << "010.000.0.1" << true << "10.0.0.1:502"
                                   << "10.0.0.1-ICP.vcfg";
    QTest::newRow("octet 256") << "10.0.0.256" << false << ""
                               << "";
    QTest::newRow("three octets") << "10.0.1" << false << ""
                                  << "";
    QTest::newRow("host name") << "module-7" << false << ""
                               << "";
    // A path before the address is refused, so no file name can be built from a directory part.
    QTest::newRow("path in it") << "../../etc/10.0.0.1" << false << ""
                                << "";
    QTest::newRow("port 0") << "10.0.0.1:0" << false << ""
                            << "";
    QTest::newRow("port 65536") << "10.0.0.1:65536" << false << ""
                                << "";
    // A sign in front of an octet is refused although the number itself would be in range.
    QTest::newRow("signed octet") << "10.0.+1.1" << false << ""
                                  << "";
    QTest::newRow("empty") << "" << false << ""
                           << "";
}

void TstModuleTool::addresses()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(QString, canonical);
    QFETCH(QString, fileName);
    ModuleAddress address;
    QString error;
    // 502 is the default port given to parse; rows without a port show it in the canonical text.
    QCOMPARE(ModuleAddress::parse(text, 502, address, error), valid);
    if (!valid) {
        // Every refused address must be quoted back in the error message, including the empty one.
        QVERIFY(error.contains(text));
        return;
    }
    QCOMPARE(address.text(), canonical);
    QCOMPARE(address.fileName("ICP"), fileName);
}

void TstModuleTool::usageErrors_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    // Each row is an argument list and a piece of the single error line the tool must print for
    // it.
    QTest::newRow("no command") << QStringList{} << "no command given";
    QTest::newRow("unknown command") << QStringList{"erase", "10.0.0.1"} << "unknown command \"erase\"";
    QTest::newRow("unknown option") << QStringList{"info", "--force", "10.0.0.1"} << "Unknown option 'force'";
    QTest::newRow("option of another command")
        << QStringList{"read", "10.0.0.1", "-o", "a.vcfg", "--yes"} << "read takes no --yes";
    QTest::newRow("bad address") << QStringList{"info", "10.0.0"} << "bad address \"10.0.0\"";
    QTest::newRow("read without -o") << QStringList{"read", "10.0.0.1"} << "read needs one ADDR and -o";
    QTest::newRow("write without file") << QStringList{"write", "10.0.0.1"} << "write needs ADDR FILE.vcfg";
    QTest::newRow("backup without --to") << QStringList{"backup", "10.0.0.1"} << "backup needs --to DIR";
    QTest::newRow("jobs 0") << QStringList{"backup", "--to", "d", "-j", "0", "10.0.0.1"} << "bad -j \"0\"";
    QTest::newRow("timeout text") << QStringList{"info", "--timeout", "soon", "10.0.0.1"} << "bad --timeout";
    QTest::newRow("timeout nan") << QStringList{"info", "--timeout", "nan", "10.0.0.1"} << "bad --timeout";
    QTest::newRow("timeout inf") << QStringList{"info", "--timeout", "inf", "10.0.0.1"} << "bad --timeout";
    QTest::newRow("port 70000") << QStringList{"info", "--port", "70000", "10.0.0.1"} << "bad --port";
    QTest::newRow("scan without range") << QStringList{"scan"} << "scan needs a RANGE";
    // A /16 spans 65536 addresses, minus network and broadcast gives the 65534 hosts quoted; the
    // limit a scan takes is 4096.
    QTest::newRow("scan of a /16") << QStringList{"scan", "10.0.0.0/16"}
                                   << "bad range: 10.0.0.0/16 holds 65534 addresses: at most 4096";
    QTest::newRow("scan of a malformed range")
        << QStringList{"scan", "10.0.0-9"} << "bad range: \"10.0.0\" is not an IPv4 address";
    QTest::newRow("scan takes no -j")
        << QStringList{"scan", "-j", "4", "10.0.0.1-9"} << "scan takes no --jobs";
    QTest::newRow("scan of a comma") << QStringList{"scan", ","} << "bad range: Nothing between two commas";
    QTest::newRow("scan with an empty entry")
        << QStringList{"scan", "10.0.0.1,"} << "bad range: Nothing between two commas";
    QTest::newRow("scan of 0.0.0.0") << QStringList{"scan", "0.0.0.0"} << "is no module's address";
    QTest::newRow("scan of the broadcast address")
        << QStringList{"scan", "255.255.255.255"} << "is no module's address";
    QTest::newRow("scan of .255 alone") << QStringList{"scan", "10.0.0.255-255"} << "holds no host";
    QTest::newRow("scan on two ports")
        << QStringList{"scan", "10.0.0.1:1502,10.0.0.2:1503"} << "one search probes one port";
    // A port in the range must match --port when both are given; 1502 against 502 is refused.
    QTest::newRow("scan port against --port")
        << QStringList{"scan", "--port", "502", "10.0.0.1:1502"} << "one search probes one port";
    QTest::newRow("scan port 70000") << QStringList{"scan", "10.0.0.1:70000"} << "a number from 1 to 65535";
    // The info check refuses the unspecified and broadcast addresses before contacting anything,
    // with the same wording as the scan.
    QTest::newRow("info 0.0.0.0") << QStringList{"info", "0.0.0.0"} << "are no module's address";
    QTest::newRow("info broadcast") << QStringList{"info", "255.255.255.255:1502"}
                                    << "are no module's address";
}

void TstModuleTool::usageErrors()
{
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    const Run r = run(args);
    // Every usage error exits with Exit::Usage, prints exactly one line to standard error and
    // nothing to standard output.
    QCOMPARE(r.code, int(Exit::Usage));
    QVERIFY2(r.err.contains(message), qPrintable(r.err));
    QCOMPARE(r.err.count('\n'), 1);
    QVERIFY(r.out.isEmpty());
}

void TstModuleTool::helpAndVersion()
{
    // --help succeeds and writes the usage text to standard output, not to standard error.
    const Run help = run({"--help"});
    QCOMPARE(help.code, int(Exit::Ok));
    QVERIFY(help.out.startsWith("usage: dral-module info ADDR..."));
    QVERIFY(help.err.isEmpty());
    // The version the tool prints comes from QCoreApplication's application version, set here just
    // before asking for it.
    QCoreApplication::setApplicationVersion("1.1.3");
    const Run version = run({"--version"});
    QCOMPARE(version.code, int(Exit::Ok));
    QCOMPARE(version.out, QString("dral-module 1.1.3\n"));
}

void TstModuleTool::infoLinesAndJson()
{
    ModuleSimulator& icp = startSim(DRAL_TYPE_ICP);
    ModuleSimulator& rel = startSim(DRAL_TYPE_REL);
    // The REL simulator differs from the defaults in firmware and in device mode, so both values
    // must come from the module, not from defaults.
    rel.setFirmwareVersion("2.4.1");
    rel.setDeviceMode(MR::BootLoaderMode);
    // One line per address, in the order the addresses were given.
    const Run r = run({"info", address(icp), address(rel)});
    QCOMPARE(r.code, int(Exit::Ok));
    const QStringList lines = r.out.split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines.at(0),
             address(icp) + " ICP device \"Simulated module\" firmware \"1.0.0-sim\" mode 2 (work mode)");
    QCOMPARE(lines.at(1),
             address(rel) + " REL device \"Simulated module\" firmware \"2.4.1\" mode 3 (not in work mode)");

    // With the ICP simulator stopped, the second run shows how one unreachable module among
    // several is reported.
    icp.stop();
    const Run j = run({"info", "--json", address(icp), address(rel)});
    // One unreachable module makes the whole run exit with Unreachable although the REL module
    // answered.
    QCOMPARE(j.code, int(Exit::Unreachable));
    const QJsonArray modules = QJsonDocument::fromJson(j.out.toUtf8()).array();
    QCOMPARE(modules.size(), 2);
    // The unreachable module still gets its entry in the JSON array, with ok false and its own
    // exit code, while the reason goes to standard error.
    QCOMPARE(modules[0].toObject()["ok"].toBool(), false);
    QCOMPARE(modules[0].toObject()["exitCode"].toInt(), int(Exit::Unreachable));
    QCOMPARE(modules[1].toObject()["type"].toString(), QString("REL"));
    QCOMPARE(modules[1].toObject()["firmware"].toString(), QString("2.4.1"));
    QCOMPARE(modules[1].toObject()["mode"].toInt(), 3);
    QVERIFY(j.err.contains(address(icp) + ": unreachable"));
}

void TstModuleTool::readThenDiffIsSame()
{
    // A PROX module, so the read must put the module's image into the PROX record and leave the
    // other records alone.
    ModuleSimulator& sim = startSim(DRAL_TYPE_PROX);
    const QString file = path("prox.vcfg");
    const Run read = run({"read", address(sim), "-o", file});
    QCOMPARE(read.code, int(Exit::Ok));
    VIBSettings root;
    QString error;
    QVERIFY(root.loadFromFile(file, error));
    // The PROX record holds exactly the simulator's image, t_dral_settings::Size bytes of it.
    QVERIFY(root.imageBytes(DRAL_TYPE_PROX) ==
            QByteArray(reinterpret_cast<const char*>(sim.image().data()), t_dral_settings::Size));
    // The ICP record is unchanged from a default VIBSettings: a read fills only the record of the
    // module's own type.
    QVERIFY(root.imageBytes(DRAL_TYPE_ICP) == VIBSettings().imageBytes(DRAL_TYPE_ICP));

    // Requests of the read are dropped, so the counts below belong to the diff alone.
    sim.clearRequests();
    const Run diff = run({"diff", address(sim), file});
    QCOMPARE(diff.code, int(Exit::Ok));
    QCOMPARE(diff.out, QString("no differences\n"));
    // diff reads the module's image once, starting at SettingsRead, and writes no image chunk.
    QCOMPARE(count(sim.requests(), MR::FnReadInputRegisters, MR::SettingsRead), 1);
    QCOMPARE(imageWrites(sim.requests()), 0);
}

void TstModuleTool::changedSetpointNamedWrittenVerified()
{
    ModuleSimulator& sim = startSim();
    const QString file = changedFile(sim);
    QVERIFY(!file.isEmpty());
    // The change changedFile makes, named as the tool prints it: the alert upper level from 0 to
    // 42.5 m/s².
    const QString named = "ICP / Channels[1] / Measurements[1] / Alert: Upper: \"0 m/s²\" -> \"42.5 m/s²\"";

    const Run diff = run({"diff", address(sim), file});
    // diff exits with Differ when the file and the module disagree, and prints each difference on
    // its own line.
    QCOMPARE(diff.code, int(Exit::Differ));
    QCOMPARE(diff.out, named + "\n");

    sim.clearRequests();
    const Run write = run({"write", address(sim), file, "--yes"});
    QCOMPARE(write.code, int(Exit::Ok));
    // write lists the same difference before writing, indented by two spaces.
    QVERIFY2(write.out.contains("  " + named + "\n"), qPrintable(write.out));
    QVERIFY(write.out.contains("written and verified"));
    const QVector<SimRequest> reqs = sim.requests();
    // 27 chunk writes for the image, two commit words to MR::Commit, and two image reads: one to
    // compare before writing, one to verify after.
    QCOMPARE(imageWrites(reqs), 27);
    QCOMPARE(count(reqs, MR::FnWriteRegisters, MR::Commit), 2);
    QCOMPARE(count(reqs, MR::FnReadInputRegisters, MR::SettingsRead), 2); // before and to verify
    // A diff after the write finds nothing, so the module now holds the file's configuration.
    QCOMPARE(run({"diff", address(sim), file}).code, int(Exit::Ok));
}

void TstModuleTool::writeAsksFirst_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("code");
    // Only "yes" or "y" confirms; "n", an empty line and end of input all end with NotConfirmed.
    QTest::newRow("yes") << "yes\n" << int(Exit::Ok);
    QTest::newRow("y") << "y\n" << int(Exit::Ok);
    QTest::newRow("no") << "n\n" << int(Exit::NotConfirmed);
    QTest::newRow("empty line") << "\n" << int(Exit::NotConfirmed);
    QTest::newRow("end of input") << "" << int(Exit::NotConfirmed);
}

void TstModuleTool::writeAsksFirst()
{
    QFETCH(QString, answer);
    QFETCH(int, code);
    ModuleSimulator& sim = startSim();
    const QString file = changedFile(sim);
    sim.clearRequests();
    // No --yes, so the tool asks and reads the answer from the input string.
    const Run r = run({"write", address(sim), file}, answer);
    QCOMPARE(r.code, code);
    // The prompt is printed to standard output in every row, whatever the answer.
    QVERIFY(r.out.contains("[y/N]"));
    // A confirmed write sends all 27 image chunks; a refused one sends none.
    QCOMPARE(imageWrites(sim.requests()), code == Exit::Ok ? 27 : 0);
}

// What a failed verification names: a setting, else a byte no setting covers, however far in.
void TstModuleTool::verifyNamesFirstDifference_data()
{
    // Each value is an offset into the 6572-byte image whose bit 0 is flipped in the copy the
    // module holds.
    QTest::addColumn<QVector<int>>("changed"); // image bytes the module holds with bit 0 flipped
    QTest::addColumn<QString>("named");
    // Offset of the node id setting in the whole image: the network record's own offset plus the
    // field's place in it.
    const int nodeId = NetworkRecord::Offset + NetworkRecord::NodeId;
    // 6571 is the image's last byte; no setting covers it, so it is named by offset, and flipping
    // bit 0 of 0x00 gives 0x01.
    QTest::newRow("reserved last byte 6571") << QVector<int>{6571} << "image byte 6571: 0x00 -> 0x01";
    QTest::newRow("setting before reserved byte")
        << QVector<int>{nodeId, 6571} << "ICP / Interface / node id: 17 -> 16";
}

void TstModuleTool::verifyNamesFirstDifference()
{
    QFETCH(QVector<int>, changed);
    QFETCH(QString, named);
    // A default ICP configuration stands for what was written; held is a copy that differs only at
    // the given offsets.
    const VIB_icp_prox_Settings written(DRAL_TYPE_ICP);
    t_dral_settings held = *written.image();
    for (int offset : changed)
        held.bytes[size_t(offset)] ^= 0x01;
    // firstDifference compares written with held and names only the first difference, as a setting
    // when one covers the byte.
    QCOMPARE(ModuleConfig::firstDifference(*written.image(), held, DRAL_TYPE_ICP), named);
}

// Each failure ends with its own exit code and one line naming it; nothing is written.
void TstModuleTool::moduleErrors_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("setup");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");
    // Four rows for each of read, diff and write: a refused connection, boot loader mode, an
    // unknown type name and a refused read chunk.
    for (const QString command : {"read", "diff", "write"}) {
        const QByteArray c = command.toLatin1();
        QTest::newRow(c + ": refused")
            << command << "refuse" << int(Exit::Unreachable) << "unreachable: connection refused";
        QTest::newRow(c + ": not in work mode")
            << command << "boot" << int(Exit::NotInWorkMode) << "not in work mode (device mode 3)";
        QTest::newRow(c + ": unsupported type") << command << "type name" << int(Exit::UnsupportedType)
                                                << "unsupported module type \"DRAL_ICPX\"";
        // 0xB0FA is SettingsRead plus 2 × 125 = 250, the register where the exception fault is
        // placed in moduleErrors.
        QTest::newRow(c + ": chunk refused")
            << command << "exception" << int(Exit::TransferFailed) << "transfer failed at register 0xB0FA";
    }
    // 0xB271 is SettingsRead plus 625 = 5 × 125: after 2 + 5 answered requests the connection
    // drops at the next read chunk.
    QTest::newRow("read: drops mid-transfer")
        << "read"
        << "drop" << int(Exit::TransferFailed) << "transfer failed at register 0xB271";
    // The stall is placed at SettingsRead + 125 = 0xB07D, and --timeout 0.3 ends the wait with a
    // transfer failure.
    QTest::newRow("read: stalls past --timeout")
        << "read"
        << "stall" << int(Exit::TransferFailed) << "transfer failed at register 0xB07D";
    // The garbage fault hits the first read chunk, at SettingsRead itself; the message shows that
    // register as 0xB000.
    QTest::newRow("read: garbage") << "read"
                                   << "garbage" << int(Exit::TransferFailed)
                                   << "transfer failed at register 0xB000";
    // The file's ICP record was read from an ICP simulator, but the write goes to a REL simulator
    // whose REL record in the file holds only defaults.
    QTest::newRow("write: type mismatch") << "write"
                                          << "REL module" << int(Exit::TypeMismatch)
                                          << "the module is a REL module, but %1 holds a configuration for "
                                             "ICP, its REL record holds only defaults";
    // The exception at SettingsWrite + 2 × 123 gives 0xD0F6 and comes before any commit word, so
    // the module keeps its old configuration.
    QTest::newRow("write: image chunk refused") << "write"
                                                << "write exception" << int(Exit::TransferFailed)
                                                << "write failed: transfer failed at register 0xD0F6. The "
                                                   "write broke off before the commit: the module "
                                                   "keeps its previous configuration.";
    // The second commit word may have reached the module although its answer did not come back.
    QTest::newRow("write: second commit word unanswered")
        << "write"
        << "commit drop" << int(Exit::TransferFailed)
        << "write failed: transfer failed at register 0xF000. The write broke off after the commit, "
           "before it was verified: the new configuration may be active.";
    // An empty file is a file error for write and diff; read writes a file rather than reading
    // one, so it has no such row.
    for (const QString command : {"write", "diff"})
        QTest::newRow(qPrintable(command + ": empty file"))
            << command << "empty file" << int(Exit::FileError) << "%1: the file is empty";
    // A record of the wrong size is damaged, in the words and with the exit code of dral-vcfg.
    for (int imageBytes : {100, t_dral_settings::Size - 1, t_dral_settings::Size + 1, 7000}) {
        // Four wrong image sizes, one byte short, one byte over and two far off, each reported as
        // damaged with the expected 6572.
        const QString size = QString::number(imageBytes);
        for (const QString command : {"write", "diff"})
            QTest::newRow(qPrintable(command + ": record of " + size + " image bytes"))
                << command << "record of " + size << int(Exit::FileError)
                << "%1: ICP: the record is damaged: it holds " + size + " bytes of settings instead of 6572";
    }
}

void TstModuleTool::moduleErrors()
{
    QFETCH(QString, command);
    QFETCH(QString, setup);
    QFETCH(int, code);
    QFETCH(QString, message);
    // source always supplies the changed file; its reads happen before the request log is cleared
    // below.
    ModuleSimulator& source = startSim();
    const QString file = changedFile(source);
    // Only the type mismatch row writes to a second, REL, simulator; every other row uses the
    // module the file was read from.
    ModuleSimulator& sim = setup == "REL module" ? startSim(DRAL_TYPE_REL) : source;
    // Snapshot of the module's image, compared at the end to show no row changed what the module
    // holds.
    const t_dral_settings before = sim.image();
    if (setup == "refuse")
        sim.stop(); // nothing listens on its port any more
    else if (setup == "boot")
        sim.setDeviceMode(MR::BootLoaderMode);
    else if (setup == "type name")
        sim.setTypeName("DRAL_ICPX");
    else if (setup == "exception")
        sim.addFault({SimFault::Exception, 0, MR::SettingsRead + 2 * 125});
    else if (setup == "write exception")
        sim.addFault({SimFault::Exception, 0, MR::SettingsWrite + 2 * 123});
    else if (setup == "drop")
        sim.dropAfter(2 + 5);
    else if (setup == "stall")
        sim.addFault({SimFault::Stall, 0, MR::SettingsRead + 125});
    else if (setup == "garbage")
        sim.addFault({SimFault::Garbage, 0, MR::SettingsRead});
    else if (setup == "commit drop")
        sim.addFault({SimFault::Drop, MR::FnWriteRegisters, MR::Commit, 1, 1});
    else if (setup.startsWith("record of "))
        QVERIFY(resizeFirstRecord(file, setup.mid(10).toInt()));
    else if (setup == "empty file")
        QVERIFY(QFile(file).resize(0));
    // Only this row's command is logged; changedFile's read came before.
    sim.clearRequests();

    const QString output = path("out.vcfg");
    // The short timeout keeps the stall and drop rows quick; other rows finish before it runs out.
    QStringList args{command, address(sim), "--timeout", "0.3"};
    // read writes to a file that must not exist afterwards; diff and write take the changed file,
    // write with --yes so no prompt is needed.
    args << (command == "read"   ? QStringList{"-o", output}
             : command == "diff" ? QStringList{file}
                                 : QStringList{file, "--yes"});
    const Run r = run(args);
    QCOMPARE(r.code, code);
    // Messages with %1 name the file path, which is only known once changedFile has run.
    if (message.contains("%1"))
        message = message.arg(file);
    // Module failures are prefixed with the address; a file error, such as an empty or damaged
    // record, is reported without it.
    if (code != Exit::FileError) // a file error is the file's, not the module's
        message = address(sim) + ": " + message;
    QVERIFY2(r.err.contains(message), qPrintable(r.err));
    // Every failure is reported on exactly one line of standard error.
    QCOMPARE(r.err.count('\n'), 1);
    // A failed read leaves no output file behind.
    QVERIFY(!QFile::exists(output));
    const bool committing = setup == "commit drop";
    // The refused write chunk is the third, so three image writes are logged; the commit drop row
    // sent all 27 chunks and both commit words.
    QCOMPARE(imageWrites(sim.requests()), setup == "write exception" ? 3 : committing ? 27 : 0);
    QCOMPARE(count(sim.requests(), MR::FnWriteRegisters, MR::Commit), committing ? 2 : 0);
    // In every row the simulator still holds the image it had before the command.
    QVERIFY(sim.image().bytes == before.bytes);
}

void TstModuleTool::failedReadLeavesPreviousFile()
{
    ModuleSimulator& sim = startSim();
    const QString file = path("nightly.vcfg");
    QString error;
    // A default configuration stands for the previous night's file, which the failed read must
    // leave untouched.
    QVERIFY(VIBSettings().saveToFile(file, error));
    QFile before(file);
    QVERIFY(before.open(QIODevice::ReadOnly));
    const QByteArray old = before.readAll();
    // The drop comes after 2 + 20 answered requests, in the middle of the image read.
    sim.dropAfter(2 + 20);
    QCOMPARE(run({"read", address(sim), "-o", file}).code, int(Exit::TransferFailed));
    QFile after(file);
    QVERIFY(after.open(QIODevice::ReadOnly));
    // Same bytes as before the failed read: the file is not truncated or partly written.
    QCOMPARE(after.readAll(), old);
    // The only file left in the directory is the old one, so nothing written during the read is
    // left beside it.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList{"nightly.vcfg"});
}

void TstModuleTool::unwritableOutput_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("read") << "read";
    QTest::newRow("backup") << "backup";
}

void TstModuleTool::unwritableOutput()
{
    QFETCH(QString, command);
    ModuleSimulator& sim = startSim();
    // An empty regular file, used below as if it were a directory, so nothing beneath it can be
    // created.
    QFile plain(path("plain-file"));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();
    sim.clearRequests();
    // A path under a regular file, so neither the output file nor the backup directory can be made
    // there.
    const QString target = path("plain-file/sub");
    const Run r = command == "read" ? run({"read", address(sim), "-o", target + "/a.vcfg"})
                                    : run({"backup", "--to", target, address(sim)});
    QCOMPARE(r.code, int(Exit::FileError));
    // The error names the path that could not be used.
    QVERIFY2(r.err.contains(target), qPrintable(r.err));
    // No request reached the module: the output place is checked before the module is contacted.
    QVERIFY(sim.requests().isEmpty());
}

void TstModuleTool::writeSequence_data()
{
    // The columns change, confirm, fault, outcome and broke come from WriteSequenceRows, which
    // also supplies the image and the fault for each row.
    WriteSequenceRows::addRows();
}

// The write sequence with the prompt as its confirmation; the configurator's
// window runs the same rows. A restart is asked for where the window's
// question comes, after a change of the module's address.
void TstModuleTool::writeSequence()
{
    QFETCH(int, change);
    QFETCH(bool, confirm);
    QFETCH(QString, fault);
    QFETCH(int, outcome);
    QFETCH(int, broke);
    using O = WriteSequence::Outcome;
    // The row's outcome as a WriteSequence::Outcome, used to choose which output and exit code to
    // expect.
    const auto expected = O(outcome);
    ModuleSimulator& sim = startSim();
    // The simulator answers again 100 ms after a restart, within the tool's wait of 300 ms set in
    // run.
    sim.setRestartDelay(100);
    const t_dral_settings before = sim.image();
    // The image the row writes: the module's current image with the row's change applied.
    const t_dral_settings image = WriteSequenceRows::imageFor(before, change);
    VIBSettings root;
    *root.icpSettings()->image() = image;
    const QString file = path("row.vcfg");
    QString error;
    QVERIFY2(root.saveToFile(file, error), qPrintable(error));
    // The fault is set after the file is built, so it only hits the write command below.
    WriteSequenceRows::applyFault(sim, fault);

    QStringList args{"write", address(sim), file};
    // Only an address change takes --restart, so only that row can end with the module restarted.
    if (change == WriteSequenceRows::Address)
        args << "--restart";
    // The confirmation comes from the prompt: "y" goes on with the write, "n" cancels it.
    const Run r = run(args, confirm ? "y\n" : "n\n");
    const QString at = address(sim) + ": ";
    const QString movedTo = QString("127.0.0.2:%1").arg(sim.port());
    switch (expected) {
    case O::Verified:
        QCOMPARE(r.code, int(Exit::Ok));
        QVERIFY2(r.out.endsWith(at + "written and verified\n"), qPrintable(r.out));
        break;
    case O::Cancelled:
        QCOMPARE(r.code, int(Exit::NotConfirmed));
        QCOMPARE(r.err, QString("dral-module: not confirmed; nothing written\n"));
        break;
    case O::NothingToWrite:
        QCOMPARE(r.code, int(Exit::Ok));
        // A file equal to what the module holds is reported on standard output and exits Ok, with
        // no prompt answer needed.
        QCOMPARE(r.out, at + "the module already holds this ICP configuration; nothing written\n");
        break;
    case O::WriteFailed:
        QCOMPARE(r.code, int(Exit::TransferFailed));
        QVERIFY2(r.err.startsWith("dral-module: " + at + "write failed: transfer failed at register 0x"),
                 qPrintable(r.err));
        // The end of the message says where the write broke off, in the text WriteBreak gives for
        // the row's stage.
        QVERIFY2(r.err.endsWith(". " + WriteBreak::text(WriteBreak::Stage(broke)) + "\n"), qPrintable(r.err));
        break;
    case O::ReadBackFailed:
        QCOMPARE(r.code, int(Exit::VerifyFailed));
        QVERIFY2(r.err.startsWith("dral-module: " + at +
                                  "written, but the image cannot be read back to verify it: transfer failed"),
                 qPrintable(r.err));
        // A failed read-back also names the stage, after the address, at the end of the single
        // error line.
        QVERIFY2(r.err.endsWith(at + WriteBreak::text(WriteBreak::Stage(broke)) + "\n"), qPrintable(r.err));
        break;
    case O::VerifyFailed:
        QCOMPARE(r.code, int(Exit::VerifyFailed));
        // The verification failure names the node id setting, which the row's fault leaves holding
        // 16 where 17 was written.
        QCOMPARE(r.err, "dral-module: " + at +
                            "verify failed: the module holds ICP / Interface / node id: 17 -> 16\n");
        QVERIFY(!r.out.contains("verified"));
        break;
    case O::Restarted:
        QVERIFY2(r.code == Exit::Ok, qPrintable(r.err));
        QVERIFY2(r.out.contains(at + "written and verified\n" + at +
                                "the communication settings changed; they take effect after a restart\n" +
                                at + "restarting, to answer at " + movedTo + "\n"),
                 qPrintable(r.out));
        // The last line confirms the module answered at the new address after its restart, with
        // type and firmware.
        QVERIFY2(r.out.endsWith(movedTo + ": answers after the restart (ICP, firmware \"1.0.0-sim\")\n"),
                 qPrintable(r.out));
        QCOMPARE(sim.address(), QString("127.0.0.2"));
        break;
    default:
        QFAIL("no dral-module outcome for this row");
    }
    if (expected == O::VerifyFailed)
        QVERIFY(sim.image().bytes != image.bytes && sim.image().bytes != before.bytes);
    else
        QVERIFY(sim.image().bytes == (WriteSequenceRows::holdsWritten(outcome) ? image : before).bytes);
    // Only the address-change row restarts the module, exactly once.
    QCOMPARE(sim.restartCount(), expected == O::Restarted ? 1 : 0);
    if (expected == O::Cancelled || expected == O::NothingToWrite)
        QCOMPARE(count(sim.requests(), MR::FnWriteRegisters, MR::Commit), 0);

    // The history: one entry for every write that reached the module, none for the others.
    const WriteHistory history(path("dral-tools/write-history.jsonl"));
    WriteHistory::Reading reading;
    QVERIFY2(history.read(reading, error), qPrintable(error));
    // A cancelled write, one with nothing to write and a failed first read never reach the module,
    // so they add no history entry.
    const bool reached =
        expected != O::Cancelled && expected != O::NothingToWrite && expected != O::ReadFailed;
    QCOMPARE(reading.entries.size(), reached ? 1 : 0);
    if (!reached)
        return;
    const WriteRecord entry = WriteRecord::fromJson(reading.entries.first().entry);
    // Each outcome is recorded with its own text; failures carry their reason after the colon.
    const QMap<O, QString> said{{O::Verified, "verified"},
                                {O::Restarted, "verified, restarted"},
                                {O::WriteFailed, "write failed: "},
                                {O::ReadBackFailed, "written, not read back: "},
                                {O::VerifyFailed, "verification failed"}};
    // Only the start of the outcome text is compared; "?" makes any outcome missing from the map
    // fail the check.
    QVERIFY2(entry.outcome.startsWith(said.value(expected, "?")), qPrintable(entry.outcome));
    QCOMPARE(entry.module, address(sim));
    QCOMPARE(entry.program, QString("dral-module"));
    // The entry keeps the module's image from before the write, through WriteRecord::imageOf.
    QCOMPARE(entry.before, WriteRecord::imageOf(QByteArray(reinterpret_cast<const char*>(before.data()),
                                                           t_dral_settings::Size)));
    QVERIFY(!entry.changes.isEmpty());
    QCOMPARE(entry.sourceFile, QFileInfo(file).absoluteFilePath());
    // The source file is recorded by its absolute path and its SHA-256 digest, 64 hexadecimal
    // characters.
    QCOMPARE(entry.sourceSha256.size(), 64);
    if (expected == O::Verified || expected == O::Restarted)
        QCOMPARE(entry.after, WriteRecord::imageOf(QByteArray(reinterpret_cast<const char*>(image.data()),
                                                              t_dral_settings::Size)));
    // The chain over the single entry is intact.
    QVERIFY(history.verify(reading).intact);
}

void TstModuleTool::historyListsAndVerifies()
{
    ModuleSimulator& sim = startSim();
    const QString original = path("original.vcfg");
    // The unchanged configuration is kept, so the second write below can restore it.
    QCOMPARE(run({"read", address(sim), "-o", original}).code, int(Exit::Ok));
    const QString file = changedFile(sim);
    // A history file of its own, given with --history, instead of the default place.
    const QString history = path("team/history.jsonl");
    QVERIFY(QDir().mkpath(path("team")));
    const Run write =
        run({"write", address(sim), file, "--yes", "--reason", "bearing replaced", "--history", history});
    QCOMPARE(write.code, int(Exit::Ok));

    const Run list = run({"history", "--history", history});
    QCOMPARE(list.code, int(Exit::Ok));
    const QStringList lines = list.out.split('\n', Qt::SkipEmptyParts);
    // One line for the write, then one indented line for each change, named without the "ICP / "
    // that diff prints.
    QCOMPARE(lines.size(), 2);
    QVERIFY2(lines[0].contains(address(sim) + " ") &&
                 lines[0].contains("dral-module write: verified (bearing replaced)"),
             qPrintable(lines[0]));
    QVERIFY2(lines[1].startsWith("  Channels[1] / Measurements[1] / Alert: Upper: "), qPrintable(lines[1]));

    // Filtering by the module's address with --json gives one entry.
    const Run json = run({"history", address(sim), "--json", "--history", history});
    QCOMPARE(QJsonDocument::fromJson(json.out.toUtf8()).array().size(), 1);
    // Another address has no entries: nothing is printed.
    QCOMPARE(run({"history", "127.0.0.9", "--history", history}).out, QString());
    // Two days ahead is after any entry written today, so --since prints nothing.
    const QString tomorrow = QDate::currentDate().addDays(2).toString(Qt::ISODate);
    QCOMPARE(run({"history", "--since", tomorrow, "--history", history}).out, QString());

    const Run verified = run({"history", "--verify", "--history", history});
    QCOMPARE(verified.code, int(Exit::Ok));
    QVERIFY2(verified.out.endsWith(": 1 entries, the chain is intact\n"), qPrintable(verified.out));
    // A second write, then the first entry edited by hand: found, named.
    QCOMPARE(run({"write", address(sim), original, "--yes", "--history", history}).code, int(Exit::Ok));
    QFile f(history);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QByteArray text = f.readAll();
    f.close();
    // Editing the reason in the first entry breaks the link the second entry holds to it.
    text.replace("bearing replaced", "routine check");
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
    f.close();
    const Run broken = run({"history", "--verify", "--history", history});
    QCOMPARE(broken.code, int(Exit::FileError));
    // The verification names the first line whose link does not match the line before it.
    QVERIFY2(broken.err.contains("line 2 does not follow line 1"), qPrintable(broken.err));
    // --verify does not combine with --json; the combination is a usage error.
    QCOMPARE(run({"history", "--verify", "--json"}).code, int(Exit::Usage));
}

void TstModuleTool::unwritableHistoryAsks_data()
{
    QTest::addColumn<QStringList>("extra");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("code");
    // "n" at the first question stops before anything is written.
    QTest::newRow("refused: nothing written") << QStringList{} << "n\n" << int(Exit::NotConfirmed);
    // Two answers: one to go on without the history, one to confirm the write itself.
    QTest::newRow("written anyway") << QStringList{} << "y\ny\n" << int(Exit::Ok);
    // --yes answers every question and goes on, and the tool still prints the warning.
    QTest::newRow("--yes writes, and says so") << QStringList{"--yes"} << "" << int(Exit::Ok);
}

void TstModuleTool::unwritableHistoryAsks()
{
    QFETCH(QStringList, extra);
    QFETCH(QString, answer);
    QFETCH(int, code);
    ModuleSimulator& sim = startSim();
    const QString file = changedFile(sim);
    QFile plain(path("plain-file"));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();
    // The history's directory would have to be a regular file, so the history file can never be
    // created.
    const QString history = path("plain-file/history.jsonl"); // under a file: never writable
    sim.clearRequests();
    const Run r = run(QStringList{"write", address(sim), file, "--history", history} + extra, answer);
    QCOMPARE(r.code, code);
    // The warning naming the history path comes in every row, before any answer is read.
    QVERIFY2(r.err.contains("warning: cannot write the write history " + history), qPrintable(r.err));
    // A full write sends 27 image chunks; a refused one sends none.
    QCOMPARE(imageWrites(sim.requests()), code == Exit::Ok ? 27 : 0);
    if (code == Exit::Ok)
        QVERIFY2(r.err.contains("the write is not in the history"), qPrintable(r.err));
}

void TstModuleTool::backupOfSixteenWithOneRefusing()
{
    // -j 8 asks for eight modules at once among the sixteen given.
    QStringList args{"backup", "--to", path("racks"), "-j", "8"};
    for (int i = 0; i < 16; ++i) {
        // Every third simulator, i = 0, 3, 6, 9, 12 and 15, is a REL module; the others are ICP.
        ModuleSimulator& sim = startSim(i % 3 == 0 ? DRAL_TYPE_REL : DRAL_TYPE_ICP);
        // The sixth address has nothing listening, so exactly one backup fails.
        if (i == 5)
            sim.stop();
        args << address(sim);
    }
    const Run r = run(args);
    // One unreachable module sets the exit code of the whole backup.
    QCOMPARE(r.code, int(Exit::Unreachable));
    const QStringList files = QDir(path("racks")).entryList(QDir::Files);
    QCOMPARE(files.size(), 15);
    for (int i = 0; i < 16; ++i) {
        const ModuleSimulator& sim = *m_sims.at(size_t(i));
        // Backup files are named by address, port and type, as the address test shows for ports
        // other than 502.
        const QString name = QString("127.0.0.1_%1-%2.vcfg").arg(sim.port()).arg(i % 3 == 0 ? "REL" : "ICP");
        QCOMPARE(files.contains(name), i != 5);
        // Each module that answered had its image read once; the stopped one got no request.
        QCOMPARE(count(sim.requests(), MR::FnReadInputRegisters, MR::SettingsRead), i != 5 ? 1 : 0);
    }
    const QStringList lines = r.out.split('\n', Qt::SkipEmptyParts);
    // A header line, one line per module in the order given, and a summary line.
    QCOMPARE(lines.size(), 1 + 16 + 1);
    QVERIFY(lines.first().startsWith("address"));
    QVERIFY(lines.at(1 + 5).contains("FAILED: unreachable"));
    QCOMPARE(lines.last(), "15 of 16 modules backed up to " + path("racks"));
}

void TstModuleTool::backupList()
{
    ModuleSimulator& a = startSim();
    ModuleSimulator& b = startSim(DRAL_TYPE_PROX);
    QFile list(path("racks.txt"));
    QVERIFY(list.open(QIODevice::WriteOnly));
    // The list holds a comment line, a blank line, spaces around an address, a trailing comment
    // and address a twice.
    list.write(QString("# hall 2\n%1\n\n  %2   # spare\n%1\n").arg(address(a), address(b)).toUtf8());
    list.close();
    const Run r = run({"backup", "--to", path("out"), "--list", list.fileName()});
    QCOMPARE(r.code, int(Exit::Ok));
    // The repeated address is reported on standard error but is backed up once, and the backup
    // still exits Ok.
    QVERIFY(r.err.contains(address(a) + " is listed twice"));
    QCOMPARE(QDir(path("out")).entryList(QDir::Files).size(), 2);

    QVERIFY(list.open(QIODevice::WriteOnly | QIODevice::Append));
    // Octet 300 is out of range; the appended line is the sixth of the file.
    list.write("10.0.0.300\n");
    list.close();
    const Run bad = run({"backup", "--to", path("out"), "--list", list.fileName()});
    QCOMPARE(bad.code, int(Exit::FileError));
    // A bad list entry is a file error naming the list file and its line.
    QVERIFY2(bad.err.contains("racks.txt line 6: bad address \"10.0.0.300\""), qPrintable(bad.err));
}

void TstModuleTool::scanLinesAndJson()
{
    // Three modules on loopback addresses of their own, one port for all.
    quint16 port = 0;
    const QList<int> parts{12, 15, 17};
    for (int part : parts) {
        m_sims.push_back(std::make_unique<ModuleSimulator>(part == 15 ? DRAL_TYPE_REL : DRAL_TYPE_ICP));
        ModuleSimulator& sim = *m_sims.back();
        t_dral_settings image = sim.image();
        // Each image is given its own device name and node id, so the scan output shows that the
        // values come from each module.
        NameField::write(image.data() + InterfaceRecord::DeviceName, QString("Pump %1").arg(part));
        LittleEndian::setU16(image.data() + NetworkRecord::Offset + NetworkRecord::NodeId, quint16(part));
        sim.setImage(image);
        // The first start gets port 0 passed; the later ones use the port the first reports, so
        // one scan port reaches all three.
        QVERIFY2(sim.start(QString("127.0.32.%1").arg(part), port), qPrintable(sim.errorString()));
        port = sim.port();
    }
    // The module at .17 is in boot loader mode, and its line shows node "?" and an empty name
    // instead of its image values.
    m_sims.back()->setDeviceMode(MR::BootLoaderMode);
    const QString portText = QString::number(port);

    const Run r = run({"scan", "127.0.32.10-19", "--port", portText});
    QCOMPARE(r.code, int(Exit::Ok));
    QStringList lines = r.out.split('\n', Qt::SkipEmptyParts);
    // Lines are sorted before comparison, since the plain listing is not checked for order.
    lines.sort();
    const QString at = "127.0.32.%1:" + portText;
    QCOMPARE(
        lines,
        (QStringList{at.arg(12) + " ICP node 12 name \"Pump 12\" firmware \"1.0.0-sim\" mode 2 (work mode)",
                     at.arg(15) + " REL node 15 name \"Pump 15\" firmware \"1.0.0-sim\" mode 2 (work mode)",
                     at.arg(17) + " ICP node ? name \"\" firmware \"1.0.0-sim\" mode 3 (not in work mode)"}));
    QVERIFY(r.err.isEmpty());

    // Several ranges, JSON in address order.
    const Run j = run({"scan", "--json", "127.0.32.17-19,127.0.32.10-15", "--port", portText});
    QCOMPARE(j.code, int(Exit::Ok));
    const QJsonArray modules = QJsonDocument::fromJson(j.out.toUtf8()).array();
    QCOMPARE(modules.size(), 3);
    QCOMPARE(modules[0].toObject()["address"].toString(), QString("127.0.32.12"));
    QCOMPARE(modules[0].toObject()["port"].toInt(), int(port));
    QCOMPARE(modules[0].toObject()["deviceName"].toString(), QString("Pump 12"));
    QCOMPARE(modules[0].toObject()["nodeId"].toInt(), 12);
    QCOMPARE(modules[1].toObject()["type"].toString(), QString("REL"));
    QCOMPARE(modules[1].toObject()["typeName"].toString(), QString("DRAL_REL"));
    QCOMPARE(modules[2].toObject()["workMode"].toBool(), false);
    // A module not in work mode has a null node id in JSON, as the "?" in the plain listing.
    QVERIFY(modules[2].toObject()["nodeId"].isNull());

    // ADDR:PORT as every other command takes it.
    const Run one = run({"scan", "127.0.32.12:" + portText});
    QCOMPARE(one.code, int(Exit::Ok));
    QVERIFY2(one.out.startsWith(at.arg(12) + " ICP node 12"), qPrintable(one.out + one.err));

    // Nothing answers: the tool says so and exits as for an unreachable module.
    const Run none = run({"scan", "127.0.32.20-29", "--port", portText, "--timeout", "0.5"});
    QCOMPARE(none.code, int(Exit::Unreachable));
    QVERIFY(none.out.isEmpty());
    QVERIFY2(none.err.contains("no module answered at the 10 addresses of 127.0.32.20-29"),
             qPrintable(none.err));
    // Across all three scans every logged request was a register read: a scan never writes.
    for (const auto& sim : m_sims) {
        for (const SimRequest& request : sim->requests())
            QCOMPARE(request.function, MR::FnReadInputRegisters);
    }
}

QTEST_GUILESS_MAIN(TstModuleTool)
#include "tst_moduletool.moc"
