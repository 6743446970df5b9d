/*
 * Tests Dral_ICPConnection against a ModuleSimulator on loopback; init gives every test a fresh
 * simulator. SignalLog turns the worker's signals into strings, so a test can compare the exact
 * order of opStart, module_type_change, opened, closed, error and opFinish in one QCOMPARE. The
 * simulator records each request as a SimRequest of function, first register and register count,
 * and it can inject faults at a chosen register. The tests check which reads and writes the worker
 * sends and how it splits long transfers. They also check how it reports failed opens, lost links,
 * periodic link checks and reading the settings on open.
 */
#include "dral_icpconnection.h"
#include "moduleregisters.h"
#include "modulesimulator.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace MR = ModuleRegisters;

// Records the worker's signals in the order they arrive.
class SignalLog
{
public:
    // The lambdas are connected without a context object, so they stay connected for the worker's
    // lifetime.
    explicit SignalLog(Dral_ICPConnection& worker)
    {
        QObject::connect(&worker, &Dral_ICPConnection::module_type_change,
                         [this](t_DRAL_Type t) { m_log << QStringLiteral("type:%1").arg(int(t)); });
        QObject::connect(&worker, &Dral_ICPConnection::opened, [this] { m_log << QStringLiteral("opened"); });
        QObject::connect(&worker, &Dral_ICPConnection::closed, [this] { m_log << QStringLiteral("closed"); });
        QObject::connect(&worker, &Dral_ICPConnection::error,
                         [this](const QString& d) { m_log << QStringLiteral("error:") + d; });
        // The second opStart argument is dropped; only the operation name is logged.
        QObject::connect(&worker, &Dral_ICPConnection::opStart, [this](const QString& op, const QString&) {
            m_log << QStringLiteral("start:") + op;
        });
        QObject::connect(&worker, &Dral_ICPConnection::opFinish,
                         [this](const QString& op, bool ok, const QString& e) {
                             // An entry reads op, then ok or fail, then the error text. On success
                             // the text is empty, for example "finish:Open connection:ok:".
                             m_log << QStringLiteral("finish:%1:%2:%3").arg(op, ok ? "ok" : "fail", e);
                         });
    }
    // Clearing after each take means the next comparison sees only signals emitted since then.
    QStringList take()
    {
        QStringList l = m_log;
        m_log.clear();
        return l;
    }

private:
    QStringList m_log;
};

class TestDralIcpConnection : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void identifiesModuleType_data();
    void identifiesModuleType();
    void openFailures_data();
    void openFailures();
    void openWhileConnectedReopens();
    void closeWithNothingOpenStillReports();
    void readArrayIsChunked_data();
    void readArrayIsChunked();
    void writeArrayIsChunked();
    void shortChunkStopsTransfer_data();
    void shortChunkStopsTransfer();
    void primitivesWithoutContextFail();
    void lostLinkIsReportedAndReopenReconnects();
    void checkRunsEverySecond();
    void readInfoFinishFlag();
    void readSettingsOnOpen();

private:
    QSharedPointer<Dral_ICPConnection::ConnectionInfo> info() const
    {
        return QSharedPointer<Dral_ICPConnection::ConnectionInfo>::create(QStringLiteral("127.0.0.1"),
                                                                          m_sim->port());
    }
    // readCfg stays false except in readSettingsOnOpen, which asks the worker to read the settings
    // right after opening.
    bool openWorker(Dral_ICPConnection& worker, bool readCfg = false) { return worker.open(info(), readCfg); }

    std::unique_ptr<ModuleSimulator> m_sim;
};

void TestDralIcpConnection::init()
{
    // The simulator is an ICP module unless a test changes its type name. If it fails to start,
    // the test aborts with the simulator's error.
    m_sim = std::make_unique<ModuleSimulator>(DRAL_TYPE_ICP);
    QVERIFY2(m_sim->start(), qPrintable(m_sim->errorString()));
}

void TestDralIcpConnection::cleanup()
{
    m_sim.reset();
}

void TestDralIcpConnection::identifiesModuleType_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<int>("type");
    QTest::newRow("ICP") << QByteArray("DRAL_ICP") << int(DRAL_TYPE_ICP);
    QTest::newRow("REL") << QByteArray("DRAL_REL") << int(DRAL_TYPE_REL);
    QTest::newRow("PROX") << QByteArray("DRAL_PROX") << int(DRAL_TYPE_PROX);
}

void TestDralIcpConnection::identifiesModuleType()
{
    QFETCH(QByteArray, name);
    QFETCH(int, type);
    m_sim->setTypeName(name);
    m_sim->setDeviceInfo("Rack 3 slot 5");
    m_sim->setFirmwareVersion("2.4.1");
    // Byte 0xC4 checks that the extra info is decoded as Latin-1, not UTF-8.
    m_sim->setExtraInfo("\xc4xtra"); // Latin-1

    Dral_ICPConnection worker;
    SignalLog log(worker);
    QVERIFY(openWorker(worker));
    // A successful open emits the type before opened, and opened before the finish.
    QCOMPARE(log.take(), QStringList({"start:Open connection", QStringLiteral("type:%1").arg(type), "opened",
                                      "finish:Open connection:ok:"}));
    QVERIFY(worker.isConnected());
    QCOMPARE(int(worker.moduleType()), type);
    QCOMPARE(worker.deviceName(), QString::fromLatin1(name));
    QCOMPARE(worker.deviceInfo(), QStringLiteral("Rack 3 slot 5"));
    QCOMPARE(worker.firmwareVersion(), QStringLiteral("2.4.1"));
    QCOMPARE(worker.extraInfo(), QString::fromLatin1("\xc4xtra"));
    QVERIFY(!worker.commSettingsChanged());
    QCOMPARE(worker.storedInfo()->port, m_sim->port());

    // Opening sends exactly two reads: IdentityCount registers from Identity, then one DeviceMode
    // register.
    const QVector<SimRequest> reqs = m_sim->requests();
    QCOMPARE(reqs.size(), 2);
    QCOMPARE(reqs[0], (SimRequest{MR::FnReadInputRegisters, MR::Identity, MR::IdentityCount}));
    QCOMPARE(reqs[1], (SimRequest{MR::FnReadInputRegisters, MR::DeviceMode, 1}));
    worker.close();
}

void TestDralIcpConnection::openFailures_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("fault"); // -1: none
    QTest::addColumn<int>("faultReg");
    QTest::addColumn<bool>("refuse");
    QTest::addColumn<QStringList>("expected");

    const QString start = "start:Open connection";
    const QString fail = "finish:Open connection:fail:";
    const int none = -1;
    // An exception reply from the simulator stands for a module refusing the request.
    const int refused = int(SimFault::Exception);
    // %1 stands for the simulator's address and port.
    const QString notInWork = fail + "The module at %1 is not in work mode (device mode 1).";
    const QString bootLoader = fail + "The module at %1 is in its boot loader, not in work mode: it does not "
                                      "protect the machine until its firmware is updated.";
    const QString otherType =
        fail + "%1 answers, but is not a module of this family: its device type is \"%2\".";
    const QString noIdentity = fail + "%1 answers, but is not a module of this family: it gives no identity.";
    const QString noMode = fail + "%1 answers, but is not a module of this family: it gives no device mode.";
    const QString noAnswer =
        fail + "No answer from %1: the module is switched off, not plugged in or at another address.";
    // Mode 1 is not WorkMode (2). The identity was read, so the type is still emitted before the
    // link closes.
    QTest::newRow("not in work mode") << QByteArray("DRAL_REL") << 1 << none << 0 << false
                                      << QStringList{start, "type:3", "closed", notInWork};
    // Mode 3, BootLoaderMode, has its own message.
    QTest::newRow("boot loader, PROX") << QByteArray("DRAL_PROX") << 3 << none << 0 << false
                                       << QStringList{start, "type:4", "closed", bootLoader};
    // The type name must match exactly. Trailing spaces, lower case or an empty name give the
    // other-type message with no type signal. otherType.arg keeps %1 for the endpoint.
    QTest::newRow("name padded before NUL")
        << QByteArray("DRAL_ICP  ") << 2 << none << 0 << false
        << QStringList{start, "closed", otherType.arg("%1", "DRAL_ICP  ")};
    QTest::newRow("name in other case") << QByteArray("dral_icp") << 2 << none << 0 << false
                                        << QStringList{start, "closed", otherType.arg("%1", "dral_icp")};
    QTest::newRow("empty name") << QByteArray() << 2 << none << 0 << false
                                << QStringList{start, "closed", otherType.arg("%1", "")};
    // A block of IdentityBytes with no NUL is quoted whole as the type name.
    QTest::newRow("no NUL in the whole block")
        << QByteArray(MR::IdentityBytes, 'X') << 2 << none << 0 << false
        << QStringList{start, "closed", otherType.arg("%1", QString(MR::IdentityBytes, 'X'))};
    // A refused or short identity reply means the device gives no identity. A stall instead yields
    // the no-answer message.
    QTest::newRow("identity refused") << QByteArray("DRAL_ICP") << 2 << refused << int(MR::Identity) << false
                                      << QStringList{start, "closed", noIdentity};
    QTest::newRow("identity answered short")
        << QByteArray("DRAL_ICP") << 2 << int(SimFault::ShortReply) << int(MR::Identity) << false
        << QStringList{start, "closed", noIdentity};
    QTest::newRow("identity never answered")
        << QByteArray("DRAL_ICP") << 2 << int(SimFault::Stall) << int(MR::Identity) << false
        << QStringList{start, "closed", noAnswer};
    // The mode read follows the identity read, so in these rows the type has already been emitted.
    QTest::newRow("mode refused") << QByteArray("DRAL_ICP") << 2 << refused << int(MR::DeviceMode) << false
                                  << QStringList{start, "type:2", "closed", noMode};
    QTest::newRow("dropped before mode")
        << QByteArray("DRAL_ICP") << 2 << int(SimFault::Drop) << int(MR::DeviceMode) << false
        << QStringList{start, "type:2", "closed", noMode};
    QTest::newRow("connection refused")
        << QByteArray("DRAL_ICP") << 2 << none << 0 << true
        << QStringList{start, "closed",
                       fail + "%1 refused the connection: nothing accepts Modbus TCP connections at this "
                              "address and port."};
}

void TestDralIcpConnection::openFailures()
{
    QFETCH(QByteArray, name);
    QFETCH(int, mode);
    QFETCH(int, fault);
    QFETCH(int, faultReg);
    QFETCH(bool, refuse);
    QFETCH(QStringList, expected);
    // A name as long as the whole identity block is written raw, with no terminator added.
    if (name.size() == MR::IdentityBytes)
        m_sim->setIdentityBlock(name);
    else
        m_sim->setTypeName(name);
    m_sim->setDeviceMode(quint16(mode));
    if (fault >= 0)
        m_sim->addFault({SimFault(fault), 0, unsigned(faultReg)});
    m_sim->setRefuseConnections(refuse);
    if (refuse)
        QTest::qWait(200); // the simulator closes its listener on its next turn

    Dral_ICPConnection worker;
    SignalLog log(worker);
    QVERIFY(!openWorker(worker));
    // replaceInStrings changes expected in place and returns it, putting the endpoint into every
    // %1.
    QCOMPARE(log.take(), expected.replaceInStrings("%1", info()->endpoint()));
    QVERIFY(!worker.isConnected());
    // A failed open leaves no stored connection but records what was tried in attemptedInfo.
    QVERIFY(worker.storedInfo().isNull());
    QCOMPARE(worker.attemptedInfo()->endpoint(), info()->endpoint());
}

void TestDralIcpConnection::openWhileConnectedReopens()
{
    Dral_ICPConnection worker;
    QVERIFY(openWorker(worker));
    // The log is created after the first open, so only the second open's signals are recorded.
    SignalLog log(worker);
    QVERIFY(openWorker(worker));
    // Reopening closes the old link first, so "closed" comes before the new type and opened.
    QCOMPARE(log.take(), QStringList({"start:Open connection", "closed", "type:2", "opened",
                                      "finish:Open connection:ok:"}));
    QVERIFY(worker.isConnected());
    QCOMPARE(m_sim->acceptedConnections(), 2);
    // QTRY_COMPARE is used because the simulator notices the first connection closing only after
    // its event loop runs.
    QTRY_COMPARE(m_sim->openConnections(), 1);
}

void TestDralIcpConnection::closeWithNothingOpenStillReports()
{
    Dral_ICPConnection worker;
    SignalLog log(worker);
    worker.close();
    // With nothing open, close still reports its operation but emits no "closed".
    QCOMPARE(log.take(), QStringList({"start:Close connection", "finish:Close connection:ok:"}));

    QVERIFY(openWorker(worker));
    log.take();
    worker.close();
    QCOMPARE(log.take(), QStringList({"start:Close connection", "closed", "finish:Close connection:ok:"}));
    QVERIFY(!worker.isConnected());
    // Unlike a failed open, a close keeps storedInfo, which reopen relies on.
    QVERIFY(!worker.storedInfo().isNull());
}

void TestDralIcpConnection::readArrayIsChunked_data()
{
    QTest::addColumn<unsigned>("count");
    QTest::addColumn<QVector<unsigned>>("chunks");
    QTest::newRow("nothing") << 0u << QVector<unsigned>{};
    QTest::newRow("one register") << 1u << QVector<unsigned>{1};
    QTest::newRow("exactly one request") << 125u << QVector<unsigned>{125};
    // Reads are split into chunks of at most 125 registers (MaxReadCount).
    QTest::newRow("one over") << 126u << QVector<unsigned>{125, 1};
    QVector<unsigned> image(26, 125);
    image << 36;
    // 3286 registers = 26 × 125 + 36, so 27 reads.
    QTest::newRow("settings image") << 3286u << image;
}

void TestDralIcpConnection::readArrayIsChunked()
{
    QFETCH(unsigned, count);
    QFETCH(QVector<unsigned>, chunks);
    Dral_ICPConnection worker;
    QVERIFY(openWorker(worker));
    m_sim->clearRequests();

    // One spare element keeps data() valid for the count of 0.
    QVector<quint16> regs(int(count) + 1);
    QVERIFY(worker.regsReadArr(MR::SettingsRead, count, regs.data()));
    const QVector<SimRequest> reqs = m_sim->requests();
    QCOMPARE(reqs.size(), chunks.size());
    unsigned reg = MR::SettingsRead;
    for (int i = 0; i < chunks.size(); ++i) {
        QCOMPARE(reqs[i], (SimRequest{MR::FnReadInputRegisters, reg, chunks[i]}));
        // Each chunk starts at the register where the previous one ended.
        reg += chunks[i];
    }
}

void TestDralIcpConnection::writeArrayIsChunked()
{
    Dral_ICPConnection worker;
    QVERIFY(openWorker(worker));
    m_sim->clearRequests();

    QVector<quint16> regs(3286, 0x1234);
    // Writes are split into chunks of at most 123 registers (MaxWriteCount): 3286 = 26 × 123 + 88.
    QVERIFY(worker.regsWriteArr(MR::SettingsWrite, 3286, regs.data()));
    const QVector<SimRequest> reqs = m_sim->requests();
    QCOMPARE(reqs.size(), 27);
    for (int i = 0; i < 26; ++i)
        QCOMPARE(reqs[i], (SimRequest{MR::FnWriteRegisters, MR::SettingsWrite + 123u * i, 123}));
    QCOMPARE(reqs[26], (SimRequest{MR::FnWriteRegisters, MR::SettingsWrite + 123u * 26, 88}));
}

void TestDralIcpConnection::shortChunkStopsTransfer_data()
{
    QTest::addColumn<bool>("write");
    QTest::addColumn<int>("fault");
    QTest::newRow("read answered short") << false << int(SimFault::ShortReply);
    QTest::newRow("write answered short") << true << int(SimFault::ShortReply);
    QTest::newRow("read refused") << false << int(SimFault::Exception);
    QTest::newRow("read answered with garbage") << false << int(SimFault::Garbage);
    QTest::newRow("link closed mid-read") << false << int(SimFault::Drop);
    QTest::newRow("write never answered") << true << int(SimFault::Stall);
}

void TestDralIcpConnection::shortChunkStopsTransfer()
{
    QFETCH(bool, write);
    QFETCH(int, fault);
    Dral_ICPConnection worker;
    QVERIFY(openWorker(worker));
    m_sim->clearRequests();
    const unsigned base = write ? MR::SettingsWrite : MR::SettingsRead;
    const unsigned chunk = write ? 123 : 125;
    // The fault sits at the first register of the fourth chunk, so three chunks succeed and the
    // fourth fails.
    m_sim->addFault({SimFault(fault), 0, base + 3 * chunk});

    QVector<quint16> regs(3286);
    const bool ok =
        write ? worker.regsWriteArr(base, 3286, regs.data()) : worker.regsReadArr(base, 3286, regs.data());
    QVERIFY(!ok);
    const QVector<SimRequest> reqs = m_sim->requests();
    QCOMPARE(reqs.size(), 4); // chunks after the failing one are never sent
    QCOMPARE(reqs.last().reg, base + 3 * chunk);
}

void TestDralIcpConnection::primitivesWithoutContextFail()
{
    Dral_ICPConnection worker;
    quint16 regs[4] = {};
    QVERIFY(!worker.regsRead(1, 1, regs));
    QVERIFY(!worker.regsWrite(1, 1, regs));
    // Without an open link every primitive fails and sends nothing.
    QVERIFY(!worker.regsRW(1, 1, regs, 1, 1, regs));
    QVERIFY(!worker.regsReadArr(1, 4, regs));
    // A read of zero registers succeeds even without a link, since there is nothing to transfer.
    QVERIFY(worker.regsReadArr(1, 0, regs));
    QVERIFY(!worker.checkConnection());
    QVERIFY(m_sim->requests().isEmpty());
}

void TestDralIcpConnection::lostLinkIsReportedAndReopenReconnects()
{
    Dral_ICPConnection worker;
    QVERIFY(openWorker(worker));
    SignalLog log(worker);
    QSignalSpy errors(&worker, &Dral_ICPConnection::error);
    const quint16 port = m_sim->port();

    QElapsedTimer clock;
    clock.start();
    m_sim->stop();
    QVERIFY(errors.wait(3000));
    // The loss must be seen within 2500 ms of stopping the simulator, not just within the 3000 ms
    // wait.
    QVERIFY2(clock.elapsed() < 2500, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(log.take(),
             QStringList({"error:Module connection lost (" + info()->endpoint() + ")", "closed"}));
    QVERIFY(!worker.isConnected());
    QVERIFY(!worker.storedInfo().isNull());

    // The simulator restarts on the same port, because reopen uses the stored ConnectionInfo.
    QVERIFY(m_sim->start(QStringLiteral("127.0.0.1"), port));
    worker.reopen();
    QVERIFY(worker.isConnected());
    QCOMPARE(log.take(),
             QStringList({"start:Open connection", "type:2", "opened", "finish:Open connection:ok:"}));
}

void TestDralIcpConnection::checkRunsEverySecond()
{
    Dral_ICPConnection worker;
    QVERIFY(openWorker(worker));
    m_sim->clearRequests();
    // Over 2300 ms the link check runs twice. Each check reads LinkCheckCount registers from
    // Identity.
    QTest::qWait(2300);
    const QVector<SimRequest> reqs = m_sim->requests();
    QCOMPARE(reqs.size(), 2);
    for (const SimRequest& r : reqs)
        QCOMPARE(r, (SimRequest{MR::FnReadInputRegisters, MR::Identity, MR::LinkCheckCount}));
}

void TestDralIcpConnection::readInfoFinishFlag()
{
    Dral_ICPConnection worker;
    QVERIFY(openWorker(worker));
    SignalLog log(worker);
    QVERIFY(worker.readInfo());
    QCOMPARE(log.take(), QStringList({"start:Read device info", "type:2", "finish:Read device info:ok:"}));

    // An exception at Identity makes the next identity read fail while the link stays up.
    m_sim->addFault({SimFault::Exception, 0, MR::Identity, 0, 1});
    QVERIFY(!worker.readInfo());
    // With the link up, the failure is reported as fail with its message.
    QCOMPARE(log.take(), QStringList({"start:Read device info",
                                      "finish:Read device info:fail:Cannot read device information"}));

    // Without a link the failure is not reported as one: the loss is reported elsewhere.
    worker.close();
    log.take();
    QVERIFY(!worker.readInfo());
    QCOMPARE(log.take(), QStringList({"start:Read device info",
                                      "finish:Read device info:ok:Cannot read device information"}));
}

void TestDralIcpConnection::readSettingsOnOpen()
{
    Dral_ICPConnection worker;
    QSignalSpy done(&worker, &Dral_ICPConnection::readSettingsDone);
    QSignalSpy openFinished(&worker, &Dral_ICPConnection::openOpFinished);
    SignalLog log(worker);
    // With readCfg set, reading the module configuration starts only after the open operation has
    // finished.
    QVERIFY(openWorker(worker, true));
    // readSettingsDone and openOpFinished are each emitted exactly once.
    QCOMPARE(done.size(), 1);
    QCOMPARE(openFinished.size(), 1);
    QCOMPARE(log.take(), QStringList({"start:Open connection", "type:2", "opened",
                                      "finish:Open connection:ok:", "start:Read module configuration",
                                      "finish:Read module configuration:ok:"}));
    // The settings image arrives as a QSharedPointer<t_dral_settings> in readSettingsDone's first
    // argument.
    const auto image = done.first().first().value<QSharedPointer<t_dral_settings>>();
    QVERIFY(!image.isNull());
}

QTEST_GUILESS_MAIN(TestDralIcpConnection)
#include "tst_dral_icpconnection.moc"
