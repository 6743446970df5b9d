/*
 * Integration tests that drive Dral_ICPConnection against a ModuleSimulator on a loopback port.
 * Each test starts a simulator and opens a worker through openWorker, which then clears the
 * simulator's request log so later counts leave out the connect. The test then arms data or faults
 * on the simulator and runs one worker call, which has finished by the time it returns. The checks
 * cover the returned flag, the signals caught by QSignalSpy, the simulator's image or mode, and
 * the exact list of recorded requests. Each _data function fills rows that its test reads with
 * QFETCH.
 */
#include "defaultimage.h"
#include "dral_icpconnection.h"
#include "interfacerecord.h"
#include "moduleregisters.h"
#include "modulesimulator.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace MR = ModuleRegisters;
using Info = Dral_ICPConnection::ConnectionInfo;

namespace {
// Byte i becomes (i*7 + seed) cut to 8 bits, so images with different seeds differ and a misplaced
// chunk shows. For seed 42, byte 0 is 42 and byte 40 is 322 & 0xFF = 66.
QSharedPointer<t_dral_settings> patternImage(quint8 seed)
{
    auto image = QSharedPointer<t_dral_settings>::create();
    for (int i = 0; i < t_dral_settings::Size; ++i)
        image->bytes[i] = quint8(i * 7 + seed);
    return image;
}

// Copies the 16 bytes from the interface address field on. The written pattern then keeps the
// simulator's communication settings, and writeThenReadRoundTrips can expect commSettingsChanged
// to stay false.
void copyCommSettings(t_dral_settings& to, const t_dral_settings& from)
{
    std::copy_n(from.bytes.begin() + InterfaceRecord::IpAddress, 16,
                to.bytes.begin() + InterfaceRecord::IpAddress);
}

// Matches on both the function code and the start register; the register count is not compared.
int countRequests(const QVector<SimRequest>& reqs, int function, unsigned reg)
{
    return int(std::count_if(reqs.begin(), reqs.end(),
                             [&](const SimRequest& r) { return r.function == function && r.reg == reg; }));
}
} // namespace

class TestModuleTransfer : public QObject
{
    Q_OBJECT

private slots:
    // Runs after every test function, so the next one builds a new simulator with its default
    // image and no faults left armed.
    void cleanup() { m_sim.reset(); }

    void readReturnsModuleImage_data();
    void readReturnsModuleImage();
    void writeThenReadRoundTrips();
    void failedChunkCommitsNothing_data();
    void failedChunkCommitsNothing();
    void partialWriteOrWrongWordNeverCommits();
    void commSettingsChangedFlag_data();
    void commSettingsChangedFlag();
    void rebootReconnects();
    void rebootRefusedStaysConnected();
    void rebootToNewAddress();
    void enterBootEndsIdle();
    void enterTestModeKeepsLink();
    void waveformChunks_data();
    void waveformChunks();
    void spectrumUsesItsWindows();
    void badChunkEndsWithoutRecord_data();
    void badChunkEndsWithoutRecord();
    void headerRefusedWhileConnectedFails();
    void sampleCountBound_data();
    void sampleCountBound();
    void largeChannelAndIdAreCutToLowHalf();

private:
    // Replaces any earlier simulator with one emulating the given module type, and checks that it
    // starts listening.
    void startSim(t_DRAL_Type type = DRAL_TYPE_ICP)
    {
        m_sim = std::make_unique<ModuleSimulator>(type);
        QVERIFY(m_sim->start());
    }
    // The restart wait is set before open; the reboot tests give the simulator a 300 restart delay
    // against this 1500.
    std::unique_ptr<Dral_ICPConnection> openWorker()
    {
        auto worker = std::make_unique<Dral_ICPConnection>();
        worker->setRestartWaitForTesting(1500);
        worker->open(QSharedPointer<Info>::create(QStringLiteral("127.0.0.1"), m_sim->port()), false);
        // Cleared after open so each test counts only the requests made by the operation it runs.
        m_sim->clearRequests();
        return worker;
    }

    std::unique_ptr<ModuleSimulator> m_sim;
};

void TestModuleTransfer::readReturnsModuleImage_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("ICP") << int(DRAL_TYPE_ICP);
    QTest::newRow("REL") << int(DRAL_TYPE_REL);
    QTest::newRow("PROX") << int(DRAL_TYPE_PROX);
}

// The test expects one readSettingsDone holding the simulator's exact bytes for every module type.
// It also expects 27 requests, the same number as the settings chunks of a write.
void TestModuleTransfer::readReturnsModuleImage()
{
    QFETCH(int, type);
    startSim(t_DRAL_Type(type));
    const QSharedPointer<t_dral_settings> expected = patternImage(quint8(type));
    m_sim->setImage(*expected);
    auto worker = openWorker();
    QSignalSpy done(worker.get(), &Dral_ICPConnection::readSettingsDone);
    QSignalSpy finish(worker.get(), &Dral_ICPConnection::opFinish);
    QVERIFY(worker->readSettings());
    QCOMPARE(done.size(), 1);
    QVERIFY(done[0][0].value<QSharedPointer<t_dral_settings>>()->bytes == expected->bytes);
    QCOMPARE(finish.size(), 1);
    QCOMPARE(finish[0][1].toBool(), true);
    QCOMPARE(m_sim->requests().size(), 27);
}

// The 30 expected requests are 27 settings chunks, then two 32-bit commit words each written as 2
// registers to Commit, then one read of CommChanged as the last request.
void TestModuleTransfer::writeThenReadRoundTrips()
{
    startSim();
    auto worker = openWorker();
    const QSharedPointer<t_dral_settings> written = patternImage(42);
    copyCommSettings(*written, m_sim->image());
    QVERIFY(worker->writeSettings(written));
    QCOMPARE(worker->lastWriteBreak(), WriteBreak::None);
    QVERIFY(!worker->commSettingsChanged());
    const QVector<SimRequest> reqs = m_sim->requests();
    QCOMPARE(reqs.size(), 27 + 2 + 1);
    QCOMPARE(reqs[27], (SimRequest{MR::FnWriteRegisters, MR::Commit, 2}));
    QCOMPARE(reqs[28], (SimRequest{MR::FnWriteRegisters, MR::Commit, 2}));
    QCOMPARE(reqs[29], (SimRequest{MR::FnReadInputRegisters, MR::CommChanged, 1}));

    // The spy is made after the write, so it sees only the read's signal.
    QSignalSpy done(worker.get(), &Dral_ICPConnection::readSettingsDone);
    QVERIFY(worker->readSettings());
    QVERIFY(done[0][0].value<QSharedPointer<t_dral_settings>>()->bytes == written->bytes);
}

// Each row arms one simulator fault and names the WriteBreak stage the worker must report. The
// "last chunk short" row places the 27th chunk at SettingsWrite + 26*123. skip is the number of
// matching requests let through before the fault, so skip 1 on Commit hits the second commit word.
void TestModuleTransfer::failedChunkCommitsNothing_data()
{
    QTest::addColumn<int>("fault");
    QTest::addColumn<unsigned>("reg");
    QTest::addColumn<int>("skip");
    QTest::addColumn<int>("broke"); // WriteBreak::Stage the worker names
    const int before = WriteBreak::BeforeCommit;
    QTest::newRow("last chunk short")
        << int(SimFault::ShortReply) << MR::SettingsWrite + 26 * 123 << 0 << before;
    QTest::newRow("first chunk refused") << int(SimFault::Exception) << MR::SettingsWrite << 0 << before;
    QTest::newRow("first commit word refused") << int(SimFault::Exception) << MR::Commit << 0 << before;
    QTest::newRow("second commit word refused") << int(SimFault::Exception) << MR::Commit << 1 << before;
    // The module may have taken a commit word whose answer never came.
    QTest::newRow("second commit word unanswered")
        << int(SimFault::Drop) << MR::Commit << 1 << int(WriteBreak::AfterCommit);
}

// A failed write must leave the simulator's image as it was and keep the link. opFinish reports
// the operation name first, false second and the stage text third.
void TestModuleTransfer::failedChunkCommitsNothing()
{
    QFETCH(int, fault);
    QFETCH(unsigned, reg);
    QFETCH(int, skip);
    QFETCH(int, broke);
    startSim();
    auto worker = openWorker();
    const t_dral_settings before = m_sim->image();
    m_sim->addFault({SimFault(fault), 0, reg, skip});
    QSignalSpy finish(worker.get(), &Dral_ICPConnection::opFinish);

    QVERIFY(!worker->writeSettings(patternImage(9)));
    QCOMPARE(finish.size(), 1);
    QCOMPARE(finish[0][0].toString(), QStringLiteral("Write module configuration"));
    QCOMPARE(finish[0][1].toBool(), false); // still connected: a real failure
    QCOMPARE(int(worker->lastWriteBreak()), broke);
    QCOMPARE(finish[0][2].toString(), WriteBreak::text(WriteBreak::Stage(broke)));
    QVERIFY(worker->isConnected());
    QVERIFY(m_sim->image().bytes == before.bytes);
    const QVector<SimRequest> reqs = m_sim->requests();
    // The refused or dropped commit word is itself recorded, so skip 0 on Commit gives 1 commit
    // write. A chunk fault gives none.
    QCOMPARE(countRequests(reqs, MR::FnWriteRegisters, MR::Commit), reg == MR::Commit ? skip + 1 : 0);
    // No row reads CommChanged, not even the AfterCommit one.
    QCOMPARE(countRequests(reqs, MR::FnReadInputRegisters, MR::CommChanged), 0);
}

// Writes registers directly to test the simulator's commit rule: the image changes only after a
// full RegisterCount write followed by CommitWord1 and then CommitWord2.
void TestModuleTransfer::partialWriteOrWrongWordNeverCommits()
{
    startSim();
    auto worker = openWorker();
    const t_dral_settings before = m_sim->image();
    std::array<quint16, t_dral_settings::RegisterCount> regs{};
    patternImage(3)->toRegisters(regs.data());
    // Each 32-bit word goes out as two registers, low half first: 0x12345678 becomes {0x5678,
    // 0x1234}.
    const auto commitWith = [&](quint32 first, quint32 second) {
        const quint16 w1[2] = {quint16(first), quint16(first >> 16)};
        const quint16 w2[2] = {quint16(second), quint16(second >> 16)};
        QVERIFY(worker->regsWrite(MR::Commit, 2, w1));
        QVERIFY(worker->regsWrite(MR::Commit, 2, w2));
    };
    // One register short of the full image, so the correct commit after it must leave the image
    // unchanged.
    QVERIFY(worker->regsWriteArr(MR::SettingsWrite, t_dral_settings::RegisterCount - 1, regs.data()));
    commitWith(MR::CommitWord1, MR::CommitWord2);
    QVERIFY(m_sim->image().bytes == before.bytes);

    QVERIFY(worker->regsWriteArr(MR::SettingsWrite, t_dral_settings::RegisterCount, regs.data()));
    // A full write followed by the words in reverse order, and then by a second word differing in
    // its lowest bit, both leave the image as it was. The correct pair after them still commits
    // the full write made before.
    commitWith(MR::CommitWord2, MR::CommitWord1);
    commitWith(MR::CommitWord1, MR::CommitWord1 ^ 1);
    QVERIFY(m_sim->image().bytes == before.bytes);
    commitWith(MR::CommitWord1, MR::CommitWord2);
    QVERIFY(m_sim->image().bytes != before.bytes);
}

// changeAddress edits the second write, and unreadable makes its CommChanged read refused. before
// says whether a first write set the flag, and after is the flag expected once the second write is
// done.
void TestModuleTransfer::commSettingsChangedFlag_data()
{
    QTest::addColumn<bool>("changeAddress");
    QTest::addColumn<bool>("unreadable");
    QTest::addColumn<bool>("before");
    QTest::addColumn<bool>("after");
    QTest::newRow("module answers 0") << false << false << true << false;
    QTest::newRow("module answers non-zero") << true << false << false << true;
    QTest::newRow("unreadable keeps false") << true << true << false << false;
    QTest::newRow("unreadable keeps true") << false << true << true << true;
}

// The flag follows the module's answer to each write. In "module answers 0" the second write
// repeats the already written mask, so the answer clears a flag the first write set. When the read
// is refused, writeSettings still succeeds and the flag keeps its earlier value.
void TestModuleTransfer::commSettingsChangedFlag()
{
    QFETCH(bool, changeAddress);
    QFETCH(bool, unreadable);
    QFETCH(bool, before);
    QFETCH(bool, after);
    startSim();
    auto worker = openWorker();
    auto image = QSharedPointer<t_dral_settings>::create(m_sim->image());
    if (before) { // a first write that changes the mask sets the flag
        // Flips the top bit of the mask's fourth byte, a communication setting, so the module
        // answers with a change.
        image->bytes[InterfaceRecord::IpMask + 3] ^= 0x80;
        QVERIFY(worker->writeSettings(image));
        QVERIFY(worker->commSettingsChanged());
    }
    if (changeAddress)
        image->bytes[InterfaceRecord::IpAddress + 3] ^= 0x01;
    if (unreadable)
        m_sim->addFault({SimFault::Exception, 0, MR::CommChanged});
    QVERIFY(worker->writeSettings(image));
    QCOMPARE(worker->commSettingsChanged(), after);
}

// The test expects one simulator restart and one closed signal. It also expects three progress
// steps in the order close, wait, open, and a last opFinish that is true, with the worker
// connected again.
void TestModuleTransfer::rebootReconnects()
{
    startSim(DRAL_TYPE_PROX);
    m_sim->setRestartDelay(300);
    auto worker = openWorker();
    QSignalSpy progress(worker.get(), &Dral_ICPConnection::opProgress);
    QSignalSpy closed(worker.get(), &Dral_ICPConnection::closed);
    QSignalSpy finish(worker.get(), &Dral_ICPConnection::opFinish);
    QVERIFY(worker->reboot());
    QVERIFY(worker->isConnected());
    QCOMPARE(m_sim->restartCount(), 1);
    QCOMPARE(closed.size(), 1);
    QCOMPARE(progress.size(), 3);
    QCOMPARE(progress[0][2].toString(), QStringLiteral("Close connection"));
    QCOMPARE(progress[1][2].toString(), QStringLiteral("Wait..."));
    QCOMPARE(progress[2][2].toString(), QStringLiteral("Open connection"));
    QCOMPARE(finish.last()[0].toString(), QStringLiteral("Restart module"));
    QCOMPARE(finish.last()[1].toBool(), true);
}

// The restart command is refused at Command: reboot returns false, the link stays up, the
// simulator never restarts and opFinish carries false.
void TestModuleTransfer::rebootRefusedStaysConnected()
{
    startSim();
    auto worker = openWorker();
    m_sim->addFault({SimFault::Exception, 0, MR::Command});
    QSignalSpy finish(worker.get(), &Dral_ICPConnection::opFinish);
    QVERIFY(!worker->reboot());
    QVERIFY(worker->isConnected());
    QCOMPARE(finish.size(), 1);
    QCOMPARE(finish[0][1].toBool(), false);
    QCOMPARE(m_sim->restartCount(), 0);
}

void TestModuleTransfer::rebootToNewAddress()
{
    startSim();
    m_sim->setRestartDelay(300);
    auto worker = openWorker();
    auto image = QSharedPointer<t_dral_settings>::create(m_sim->image());
    const quint8 newAddress[4] = {127, 0, 0, 2};
    std::copy_n(newAddress, 4, image->bytes.begin() + InterfaceRecord::IpAddress);
    QVERIFY(worker->writeSettings(image));
    QVERIFY(worker->commSettingsChanged());

    QVERIFY(worker->reboot(QSharedPointer<Info>::create(QStringLiteral("127.0.0.2"), m_sim->port())));
    QVERIFY(worker->isConnected());
    QCOMPARE(worker->storedInfo()->address, QStringLiteral("127.0.0.2"));
    QCOMPARE(m_sim->address(), QStringLiteral("127.0.0.2"));
    QVERIFY(!worker->commSettingsChanged()); // cleared by the successful open
}

// Entering the boot loader closes the link once, emits no opStart and leaves the simulator in
// boot-loader mode.
void TestModuleTransfer::enterBootEndsIdle()
{
    startSim();
    auto worker = openWorker();
    QSignalSpy closed(worker.get(), &Dral_ICPConnection::closed);
    QSignalSpy start(worker.get(), &Dral_ICPConnection::opStart);
    QVERIFY(worker->enterBoot());
    QVERIFY(!worker->isConnected());
    QCOMPARE(closed.size(), 1);
    QCOMPARE(start.size(), 0);
    QCOMPARE(m_sim->deviceMode(), MR::BootLoaderMode);
}

// Test mode is entered with one 4-register write to TestModeCommand as the last request, and the
// worker stays connected.
void TestModuleTransfer::enterTestModeKeepsLink()
{
    startSim();
    auto worker = openWorker();
    QVERIFY(worker->enterTestMode());
    QVERIFY(worker->isConnected());
    QCOMPARE(m_sim->testModeCount(), 1);
    QCOMPARE(m_sim->requests().last(), (SimRequest{MR::FnWriteRegisters, MR::TestModeCommand, 4}));
}

// Chunks hold at most 60 samples: 150 = 60+60+30, 4096 = 68*60+16 and 70000 = 1166*60+40. No
// samples means no chunk requests at all.
void TestModuleTransfer::waveformChunks_data()
{
    QTest::addColumn<quint32>("count");
    QTest::addColumn<QVector<unsigned>>("chunks");
    QTest::newRow("no samples") << 0u << QVector<unsigned>{};
    QTest::newRow("150 samples") << 150u << QVector<unsigned>{60, 60, 30};
    QVector<unsigned> full(68, 60);
    full << 16;
    QTest::newRow("4096 samples") << 4096u << full;
    // Offsets past 65535 need the upper half of the offset words.
    QVector<unsigned> beyond(1166, 60);
    // Chunk 1093, counting from 0, starts at sample 1093*60 = 65580, the first offset above 65535.
    beyond << 40;
    QTest::newRow("70000 samples, offsets above 16 bits") << 70000u << beyond;
}

// Reads waveform 7 of channel 2. Every sample must equal the simulator's generator, and the
// request list is the header write, a 125-register information read, then one combined
// write-and-read per chunk.
void TestModuleTransfer::waveformChunks()
{
    QFETCH(quint32, count);
    QFETCH(QVector<unsigned>, chunks);
    startSim();
    m_sim->setWaveformCount(2, count);
    auto worker = openWorker();
    QSignalSpy received(worker.get(), &Dral_ICPConnection::waveformReceived);
    QSignalSpy finish(worker.get(), &Dral_ICPConnection::opFinish);
    QSignalSpy wfFinish(worker.get(), &Dral_ICPConnection::opWfReadFinish);
    QVERIFY(worker->readWaveform(2, 7));

    QCOMPARE(received.size(), 1);
    const auto wf = received[0][0].value<QSharedPointer<Dral_ICPConnection::Waveform>>();
    QCOMPARE(quint32(wf->samples.size()), count);
    for (quint32 i = 0; i < count; ++i)
        QCOMPARE(wf->samples[int(i)], m_sim->samples().waveformSample(2, 7, i));
    // Info bytes 4..7 hold the count least significant first, so 150 is stored as 0x96, 0, 0, 0.
    QCOMPARE(quint32(wf->info[4] | wf->info[5] << 8 | wf->info[6] << 16 | wf->info[7] << 24), count);
    QCOMPARE(finish.size(), 1);
    QCOMPARE(finish[0][1].toBool(), true);
    QCOMPARE(wfFinish.size(), 1);
    QCOMPARE(wfFinish[0][1].toUInt(), 2u);

    const QVector<SimRequest> reqs = m_sim->requests();
    QCOMPARE(reqs.size(), 2 + chunks.size());
    QCOMPARE(reqs[0], (SimRequest{MR::FnWriteRegisters, MR::WaveformRequest, 4}));
    QCOMPARE(reqs[1], (SimRequest{MR::FnReadInputRegisters, MR::WaveformInfo, 125}));
    for (int i = 0; i < chunks.size(); ++i) {
        // Each chunk writes 4 registers at WaveformRequest and reads back 2 registers per sample
        // plus 4, for example 124 registers for a 60-sample chunk.
        const SimRequest expected{MR::FnWriteAndReadRegisters, MR::WaveformRequest, 2 * chunks[i] + 4,
                                  MR::WaveformRequest, 4};
        QCOMPARE(reqs[2 + i], expected);
    }
}

// Spectrum reads follow the same header, information block and chunk pattern, but on SpectrRequest
// and SpectrInfo. opSpectrReadFinish carries the spectrum id as its third argument, while
// opWfReadFinish carries the channel as its second.
void TestModuleTransfer::spectrumUsesItsWindows()
{
    startSim();
    m_sim->setSpectrumCount(1, 100);
    auto worker = openWorker();
    QSignalSpy received(worker.get(), &Dral_ICPConnection::spectrReceived);
    QSignalSpy spFinish(worker.get(), &Dral_ICPConnection::opSpectrReadFinish);
    QVERIFY(worker->readSpectr(1, 3));
    QCOMPARE(received.size(), 1);
    const auto sp = received[0][0].value<QSharedPointer<Dral_ICPConnection::Spectr>>();
    QCOMPARE(sp->samples.size(), 100);
    QCOMPARE(sp->samples[25], m_sim->samples().spectrumSample(1, 3, 25));
    QCOMPARE(spFinish.size(), 1);
    QCOMPARE(spFinish[0][0].toString(), QStringLiteral("Read spectr"));
    QCOMPARE(spFinish[0][2].toUInt(), 3u);
    const QVector<SimRequest> reqs = m_sim->requests();
    QCOMPARE(reqs[0].reg, MR::SpectrRequest);
    QCOMPARE(reqs[1].reg, MR::SpectrInfo);
    QCOMPARE(reqs[2].writeReg, MR::SpectrRequest);
}

// 300 samples make five chunks. A chunk fault with skip 1 hits the second chunk, so the header,
// the information block and two chunks give 4 requests; a refused information block stops after 2.
void TestModuleTransfer::badChunkEndsWithoutRecord_data()
{
    QTest::addColumn<int>("fault");
    QTest::addColumn<unsigned>("reg");
    QTest::addColumn<int>("requests");
    QTest::newRow("wrong echo at chunk 2") << int(SimFault::WrongEcho) << MR::WaveformRequest << 4;
    QTest::newRow("short chunk 2") << int(SimFault::ShortReply) << MR::WaveformRequest << 4;
    QTest::newRow("chunk 2 refused") << int(SimFault::Exception) << MR::WaveformRequest << 4;
    QTest::newRow("information block refused") << int(SimFault::Exception) << MR::WaveformInfo << 2;
}

// A transfer broken after the header still returns true. No record is emitted, opFinish carries
// true, opWfReadFinish fires once and the link stays up.
void TestModuleTransfer::badChunkEndsWithoutRecord()
{
    QFETCH(int, fault);
    QFETCH(unsigned, reg);
    QFETCH(int, requests);
    startSim();
    m_sim->setWaveformCount(0, 300);
    const bool chunkFault = reg == MR::WaveformRequest;
    // Chunk faults are tied to the combined write-and-read function, so the header's plain
    // FnWriteRegisters write to the same register passes.
    m_sim->addFault(
        {SimFault(fault), chunkFault ? MR::FnWriteAndReadRegisters : 0, reg, chunkFault ? 1 : 0, 1});
    auto worker = openWorker();
    QSignalSpy received(worker.get(), &Dral_ICPConnection::waveformReceived);
    QSignalSpy finish(worker.get(), &Dral_ICPConnection::opFinish);
    QSignalSpy wfFinish(worker.get(), &Dral_ICPConnection::opWfReadFinish);
    QVERIFY(worker->readWaveform(0, 1));
    QCOMPARE(received.size(), 0);
    QCOMPARE(finish.size(), 1);
    QCOMPARE(finish[0][1].toBool(), true);
    QCOMPARE(wfFinish.size(), 1);
    QCOMPARE(m_sim->requests().size(), requests);
    QVERIFY(worker->isConnected());
}

// With the link up, a refused header write makes readWaveform return false and opFinish carry
// false. After close, the call fails again but opFinish carries true.
void TestModuleTransfer::headerRefusedWhileConnectedFails()
{
    startSim();
    m_sim->addFault({SimFault::Exception, MR::FnWriteRegisters, MR::WaveformRequest});
    auto worker = openWorker();
    QSignalSpy finish(worker.get(), &Dral_ICPConnection::opFinish);
    QSignalSpy wfFinish(worker.get(), &Dral_ICPConnection::opWfReadFinish);
    QVERIFY(!worker->readWaveform(0, 1));
    QCOMPARE(finish[0][1].toBool(), false);
    QCOMPARE(wfFinish.size(), 1);

    worker->close(); // without a link the failure is reported through the loss instead
    finish.clear();
    QVERIFY(!worker->readWaveform(0, 1));
    QCOMPARE(finish[0][1].toBool(), true);
}

// The largest allowed waveform count is read in full. One more, or a spectrum count of 0xFFFFFFFF,
// is refused after the information block.
void TestModuleTransfer::sampleCountBound_data()
{
    QTest::addColumn<bool>("spectrum");
    QTest::addColumn<quint32>("count");
    QTest::addColumn<bool>("read");
    const quint32 bound = Dral_ICPConnection::MaxSampleCount;
    QTest::newRow("waveform of the largest count") << false << bound << true;
    QTest::newRow("waveform of one more") << false << bound + 1 << false;
    QTest::newRow("spectrum of 0xFFFFFFFF") << true << 0xFFFFFFFFu << false;
}

void TestModuleTransfer::sampleCountBound()
{
    QFETCH(bool, spectrum);
    QFETCH(quint32, count);
    QFETCH(bool, read);
    startSim();
    if (spectrum)
        m_sim->setSpectrumCount(0, count);
    else
        m_sim->setWaveformCount(0, count);
    auto worker = openWorker();
    QSignalSpy wf(worker.get(), &Dral_ICPConnection::waveformReceived);
    QSignalSpy sp(worker.get(), &Dral_ICPConnection::spectrReceived);
    QVERIFY(spectrum ? worker->readSpectr(0, 0) : worker->readWaveform(0, 0));
    QCOMPARE(wf.size() + sp.size(), read ? 1 : 0);
    // With 60 samples per request, a count of 150 gives 2 + (150 + 59) / 60 = 5 requests.
    int requests = 2; // header and information block; chunks only for a count that is read
    if (read)
        requests +=
            int((count + Dral_ICPConnection::SamplesPerRequest - 1) / Dral_ICPConnection::SamplesPerRequest);
    QCOMPARE(m_sim->requests().size(), requests);
    if (read) {
        const auto record = wf[0][0].value<QSharedPointer<Dral_ICPConnection::Waveform>>();
        QCOMPARE(quint32(record->samples.size()), count);
        QCOMPARE(record->samples.last(), m_sim->samples().waveformSample(0, 0, count - 1));
    }
}

// Channel 0x10001 and id 0x10005 are read as channel 1, waveform 5, so the samples match the
// generator for (1, 5). opWfReadFinish still reports the full 0x10001 it was given.
void TestModuleTransfer::largeChannelAndIdAreCutToLowHalf()
{
    startSim();
    m_sim->setWaveformCount(1, 10);
    auto worker = openWorker();
    QSignalSpy received(worker.get(), &Dral_ICPConnection::waveformReceived);
    QSignalSpy wfFinish(worker.get(), &Dral_ICPConnection::opWfReadFinish);
    QVERIFY(worker->readWaveform(0x10001, 0x10005));
    QCOMPARE(received.size(), 1);
    QCOMPARE(received[0][0].value<QSharedPointer<Dral_ICPConnection::Waveform>>()->samples[3],
             m_sim->samples().waveformSample(1, 5, 3));
    QCOMPARE(wfFinish[0][1].toUInt(), 0x10001u);
}

QTEST_GUILESS_MAIN(TestModuleTransfer)
#include "tst_moduletransfer.moc"
