/*
 * Tests ModuleScanner against simulated modules on loopback addresses 127.0.31.x that share one
 * port. SimulatedRack starts the simulators, and nameAndNode writes a device name and node id into
 * a simulator's settings image. range parses address text, and found collects the ModuleScanResult
 * from each moduleFound emission. Each test starts a scan over a range and waits for finished. It
 * then checks which addresses were reported, which identity and settings fields were read, that
 * only reads were sent, that a stalled module times out, and that cancel stops at once.
 */
#include "addressrange.h"
#include "interfacerecord.h"
#include "littleendian.h"
#include "moduleregisters.h"
#include "modulescanner.h"
#include "modulesimulator.h"
#include "namefield.h"
#include "networkrecord.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>
#include <vector>

namespace MR = ModuleRegisters;

namespace {
// Simulated modules on loopback addresses 127.0.31.x, all on one port.
class SimulatedRack
{
public:
    // The first call passes the initial port of 0, and the port that simulator reports is reused
    // for every later one, so all modules share the single port the scanner is given.
    ModuleSimulator& add(int lastPart, t_DRAL_Type type = DRAL_TYPE_ICP)
    {
        m_sims.push_back(std::make_unique<ModuleSimulator>(type));
        ModuleSimulator& sim = *m_sims.back();
        // A failed start only warns, so the test then fails on its own checks.
        if (!sim.start(QStringLiteral("127.0.31.%1").arg(lastPart), m_port))
            qWarning() << "simulator not started:" << sim.errorString();
        m_port = sim.port();
        return sim;
    }
    quint16 port() const { return m_port; }
    const std::vector<std::unique_ptr<ModuleSimulator>>& sims() const { return m_sims; }

private:
    std::vector<std::unique_ptr<ModuleSimulator>> m_sims;
    quint16 m_port = 0;
};

void nameAndNode(ModuleSimulator& sim, const QString& name, int nodeId)
{
    // Edits a copy of the image and writes it back. The node id is stored as a little-endian
    // 16-bit value at a fixed record offset.
    t_dral_settings image = sim.image();
    NameField::write(image.data() + InterfaceRecord::Offset + InterfaceRecord::DeviceName, name);
    LittleEndian::setU16(image.data() + NetworkRecord::Offset + NetworkRecord::NodeId, quint16(nodeId));
    sim.setImage(image);
}

AddressRange range(const QString& text)
{
    AddressRange r;
    QString error;
    // On a parse error this only warns and returns an empty range.
    if (!AddressRange::parse(text, r, error))
        qWarning() << error;
    return r;
}

QList<ModuleScanResult> found(const QSignalSpy& spy)
{
    QList<ModuleScanResult> modules;
    for (const QList<QVariant>& args : spy)
        modules << args.at(0).value<ModuleScanResult>();
    return modules;
}
} // namespace

class TestModuleScanner : public QObject
{
    Q_OBJECT

private slots:
    void findsModuleWithItsIdentity_data();
    void findsModuleWithItsIdentity();
    void findsEveryModuleAndNeverWrites();
    void silentModuleTimesOut();
    void cancelStopsAtOnce();
};

void TestModuleScanner::findsModuleWithItsIdentity_data()
{
    QTest::addColumn<t_DRAL_Type>("type");
    QTest::addColumn<QByteArray>("typeName"); // empty: the type's own
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("listed");
    QTest::addColumn<QString>("name"); // expected, as the scan reads it
    QTest::addColumn<int>("nodeId");   // expected; -1 not read

    QTest::newRow("ICP in work mode")
        << DRAL_TYPE_ICP << QByteArray() << 2 << true << "Pump 3 DE bearing" << 5;
    QTest::newRow("REL, name in Cyrillic") << DRAL_TYPE_REL << QByteArray() << 2 << true << "Насос 7" << 32;
    QTest::newRow("PROX in work mode") << DRAL_TYPE_PROX << QByteArray() << 2 << true << "" << 17;
    // In boot loader mode the module is listed, but its name stays empty and nodeId stays -1.
    QTest::newRow("boot loader: listed, settings not asked")
        << DRAL_TYPE_ICP << QByteArray() << 3 << true << "" << -1;
    QTest::newRow("another device type: not listed")
        << DRAL_TYPE_ICP << QByteArray("PLC_X200") << 2 << false << "" << -1;
    // A type name with an extra character is not taken as the ICP type.
    QTest::newRow("type name padded: not listed")
        << DRAL_TYPE_ICP << QByteArray("DRAL_ICPX") << 2 << false << "" << -1;
}

void TestModuleScanner::findsModuleWithItsIdentity()
{
    QFETCH(t_DRAL_Type, type);
    QFETCH(QByteArray, typeName);
    QFETCH(int, mode);
    QFETCH(bool, listed);
    QFETCH(QString, name);
    QFETCH(int, nodeId);

    SimulatedRack rack;
    ModuleSimulator& sim = rack.add(21, type);
    sim.setFirmwareVersion("2.4.1");
    sim.setDeviceMode(quint16(mode));
    if (!typeName.isEmpty())
        sim.setTypeName(typeName);
    // Rows expecting -1 still store node 9, so a result of -1 shows the scanner did not read it.
    nameAndNode(sim, name, nodeId < 0 ? 9 : nodeId);

    ModuleScanner scanner;
    scanner.setPort(rack.port());
    QSignalSpy foundSpy(&scanner, &ModuleScanner::moduleFound);
    QSignalSpy finishedSpy(&scanner, &ModuleScanner::finished);
    QSignalSpy progressSpy(&scanner, &ModuleScanner::progress);
    // Nothing listens at the other three addresses: refused at once.
    scanner.start(range(QStringLiteral("127.0.31.20-23")));
    QVERIFY(finishedSpy.wait(10000));
    QCOMPARE(finishedSpy.count(), 1);
    // false means the scan was not cancelled; cancelStopsAtOnce gets true.
    QCOMPARE(finishedSpy.at(0).at(0).toBool(), false);
    // The last progress report is 4 of 4: every address in .20-23 was handled.
    QCOMPARE(progressSpy.last(), (QList<QVariant>{4, 4}));

    const QList<ModuleScanResult> modules = found(foundSpy);
    QCOMPARE(modules.size(), listed ? 1 : 0);
    if (!listed)
        return;
    const ModuleScanResult& m = modules.at(0);
    QCOMPARE(m.address, QStringLiteral("127.0.31.21"));
    QCOMPARE(m.port, rack.port());
    QCOMPARE(m.type, type);
    // The expected type name is the identity block up to its first NUL.
    QCOMPARE(m.typeName, sim.identityBlock().left(int(qstrlen(sim.identityBlock().constData()))));
    QCOMPARE(m.firmware, QStringLiteral("2.4.1"));
    QCOMPARE(m.deviceMode, mode);
    // inWorkMode is true only for mode 2, WorkMode.
    QCOMPARE(m.inWorkMode(), mode == MR::WorkMode);
    QCOMPARE(m.deviceName, name);
    QCOMPARE(m.nodeId, nodeId);
}

void TestModuleScanner::findsEveryModuleAndNeverWrites()
{
    SimulatedRack rack;
    const QList<int> parts{41, 42, 45, 48, 49};
    for (int part : parts)
        nameAndNode(rack.add(part, part % 2 ? DRAL_TYPE_ICP : DRAL_TYPE_REL),
                    QStringLiteral("Module %1").arg(part), part - 40);

    ModuleScanner scanner;
    scanner.setPort(rack.port());
    scanner.setParallel(3); // fewer probes than addresses: the rest wait their turn
    QSignalSpy foundSpy(&scanner, &ModuleScanner::moduleFound);
    QSignalSpy finishedSpy(&scanner, &ModuleScanner::finished);
    scanner.start(range(QStringLiteral("127.0.31.40/28"))); // the hosts .33 to .46
    QVERIFY(finishedSpy.wait(10000));
    QCOMPARE(scanner.total(), 14);
    QCOMPARE(scanner.done(), 14);

    // .48 and .49 lie outside 127.0.31.32/28; the others are found once each.
    QMap<QString, ModuleScanResult> byAddress;
    for (const ModuleScanResult& m : found(foundSpy))
        byAddress.insert(m.address, m);
    QCOMPARE(byAddress.keys(), (QStringList{"127.0.31.41", "127.0.31.42", "127.0.31.45"}));
    QCOMPARE(foundSpy.count(), 3);
    QCOMPARE(byAddress.value("127.0.31.42").type, DRAL_TYPE_REL);
    QCOMPARE(byAddress.value("127.0.31.45").deviceName, QStringLiteral("Module 45"));
    // Node id is part - 40, so .45 has node 5.
    QCOMPARE(byAddress.value("127.0.31.45").nodeId, 5);

    // The scan only reads: every request any module saw is a read of input registers.
    for (const auto& sim : rack.sims()) {
        for (const SimRequest& request : sim->requests())
            QCOMPARE(request.function, MR::FnReadInputRegisters);
    }
    // This ensures the loop above checked real requests, not an empty list.
    QVERIFY(!rack.sims().front()->requests().isEmpty());
}

void TestModuleScanner::silentModuleTimesOut()
{
    SimulatedRack rack;
    // .51 accepts the connection but stalls on the identity read, while .52 answers normally.
    rack.add(51).addFault({SimFault::Stall, MR::FnReadInputRegisters, MR::Identity});
    nameAndNode(rack.add(52), QStringLiteral("Answers"), 3);

    ModuleScanner scanner;
    scanner.setPort(rack.port());
    // The stalled probe must give up well inside the 10000 ms wait for finished to arrive.
    scanner.setResponseTimeout(300);
    QSignalSpy foundSpy(&scanner, &ModuleScanner::moduleFound);
    QSignalSpy finishedSpy(&scanner, &ModuleScanner::finished);
    scanner.start(range(QStringLiteral("127.0.31.51-52")));
    QVERIFY(finishedSpy.wait(10000));
    // A timed-out probe does not make the scan count as cancelled.
    QCOMPARE(finishedSpy.at(0).at(0).toBool(), false);
    const QList<ModuleScanResult> modules = found(foundSpy);
    QCOMPARE(modules.size(), 1);
    QCOMPARE(modules.at(0).address, QStringLiteral("127.0.31.52"));
}

void TestModuleScanner::cancelStopsAtOnce()
{
    // Modules that accept and never answer hold their probes for the whole response time.
    SimulatedRack rack;
    for (int part = 61; part <= 66; ++part)
        rack.add(part).addFault({SimFault::Stall, 0, 0});

    ModuleScanner scanner;
    scanner.setPort(rack.port());
    scanner.setParallel(3);
    // The huge timeout keeps the first three probes waiting, so the other three addresses are
    // still queued when cancel runs.
    scanner.setResponseTimeout(600000);
    QSignalSpy foundSpy(&scanner, &ModuleScanner::moduleFound);
    QSignalSpy finishedSpy(&scanner, &ModuleScanner::finished);
    scanner.start(range(QStringLiteral("127.0.31.61-66")));
    const auto& sims = rack.sims();
    // Waits until each of the three probes has connected and the first has sent a request.
    QTRY_VERIFY(sims[0]->acceptedConnections() == 1 && sims[1]->acceptedConnections() == 1 &&
                sims[2]->acceptedConnections() == 1);
    QTRY_VERIFY(!sims[0]->requests().isEmpty());

    scanner.cancel();
    // Cancel is synchronous: the scan has stopped and finished(true) was emitted before it
    // returns.
    QVERIFY(!scanner.isRunning());
    QCOMPARE(finishedSpy.count(), 1);
    QCOMPARE(finishedSpy.at(0).at(0).toBool(), true);
    // The connections close and the addresses not yet probed are never tried.
    QTRY_VERIFY(sims[0]->openConnections() == 0 && sims[1]->openConnections() == 0 &&
                sims[2]->openConnections() == 0);
    // A short pause gives any probe still pending a chance to connect before the queued addresses
    // are checked.
    QTest::qWait(100);
    for (int k = 3; k < 6; ++k)
        QCOMPARE(sims[k]->acceptedConnections(), 0);
    QCOMPARE(foundSpy.count(), 0);
    // Closing the probes after cancel must not emit finished a second time.
    QCOMPARE(finishedSpy.count(), 1);
}

QTEST_GUILESS_MAIN(TestModuleScanner)
#include "tst_modulescanner.moc"
