// Settings image transfer through the connection worker, driven exactly as the
// configurator drives it (worker thread, queued signals), against a bare
// libmodbus loop making the same requests, both against the in-process
// simulator on loopback.
#include "dral_icpconnection.h"
#include "moduleregisters.h"
#include "modulesimulator.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTextStream>
#include <QThread>

#include <modbus.h>

#include <algorithm>
#include <vector>

namespace MR = ModuleRegisters;
using Info = Dral_ICPConnection::ConnectionInfo;

namespace {
// An odd count, so median picks a single middle sample; the order in each round alternates, which
// starts the raw path first in 151 rounds and the worker first in 150.
constexpr int kRounds = 301;

// With the odd counts used here, v[size / 2] is the exact middle: 301 samples give index 150.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Sends requests to the worker thread and waits for their opFinish, like the main window.
class WorkerDriver : public QObject
{
    Q_OBJECT

public:
    // The worker is moved to its thread before this runs, so these connections are queued:
    // requests run in the worker's thread and its signals reach this object only while the main
    // thread's event loop runs.
    explicit WorkerDriver(Dral_ICPConnection& worker)
    {
        connect(this, &WorkerDriver::openReq, &worker, &Dral_ICPConnection::open);
        connect(this, &WorkerDriver::readReq, &worker, &Dral_ICPConnection::readSettings);
        connect(this, &WorkerDriver::writeReq, &worker, &Dral_ICPConnection::writeSettings);
        connect(this, &WorkerDriver::waveformReq, &worker, &Dral_ICPConnection::readWaveform);
        connect(&worker, &Dral_ICPConnection::opFinish, this, &WorkerDriver::onFinish);
        connect(&worker, &Dral_ICPConnection::readSettingsDone, this,
                [this](QSharedPointer<t_dral_settings> s) { lastImage = s; });
        connect(&worker, &Dral_ICPConnection::waveformReceived, this,
                [this](QSharedPointer<Dral_ICPConnection::Waveform> w) { lastWaveform = w; });
    }

    // Runs `request` and returns the milliseconds until its opFinish arrived here.
    template <typename F> double timed(F request)
    {
        // The flag is cleared before the request is emitted; the loop runs until onFinish sets it,
        // and exec is entered again if it returns for another reason.
        QElapsedTimer clock;
        clock.start();
        m_finished = false;
        request();
        while (!m_finished)
            m_loop.exec();
        return clock.nsecsElapsed() / 1e6;
    }

    QSharedPointer<t_dral_settings> lastImage;
    QSharedPointer<Dral_ICPConnection::Waveform> lastWaveform;
    // Result of the most recent opFinish, read by main after each timed request.
    bool lastOk = false;

signals:
    void openReq(QSharedPointer<Dral_ICPConnection::ConnectionInfo> info, bool readCfg);
    void readReq();
    void writeReq(QSharedPointer<t_dral_settings> settings);
    void waveformReq(int ch, unsigned id);

private:
    void onFinish(const QString&, bool ok)
    {
        lastOk = ok;
        m_finished = true;
        m_loop.quit();
    }

    QEventLoop m_loop;
    bool m_finished = false;
};

// The same requests through libmodbus alone.
class RawLink
{
public:
    // Connects once here; m_ok stays false if that fails, and each later request ANDs its own
    // success into it.
    explicit RawLink(quint16 port) : m_ctx(modbus_new_tcp("127.0.0.1", port))
    {
        modbus_set_response_timeout(m_ctx, MR::ResponseTimeoutSec, 0);
        m_ok = modbus_connect(m_ctx) == 0;
    }
    ~RawLink()
    {
        modbus_close(m_ctx);
        modbus_free(m_ctx);
    }
    bool ok() const { return m_ok; }

    double read(quint16* regs)
    {
        QElapsedTimer clock;
        clock.start();
        // Reads in chunks of MaxReadCount with a shorter last chunk: for a count of 250 and chunks
        // of 100 that is 100, 100 and 50. The addresses passed are one lower than the MR
        // constants.
        for (int done = 0; done < t_dral_settings::RegisterCount; done += MR::MaxReadCount) {
            const int n = std::min(MR::MaxReadCount, t_dral_settings::RegisterCount - done);
            m_ok &= modbus_read_input_registers(m_ctx, int(MR::SettingsRead - 1) + done, n, regs + done) == n;
        }
        return clock.nsecsElapsed() / 1e6;
    }

    double write(const quint16* regs)
    {
        QElapsedTimer clock;
        clock.start();
        for (int done = 0; done < t_dral_settings::RegisterCount; done += MR::MaxWriteCount) {
            const int n = std::min(MR::MaxWriteCount, t_dral_settings::RegisterCount - done);
            m_ok &= modbus_write_registers(m_ctx, int(MR::SettingsWrite - 1) + done, n, regs + done) == n;
        }
        // Each 32-bit commit word is written low half first into the two registers at Commit, then
        // CommChanged is read; this time counts in the write.
        for (quint32 word : {MR::CommitWord1, MR::CommitWord2}) {
            const quint16 w[2] = {quint16(word & 0xFFFF), quint16(word >> 16)};
            m_ok &= modbus_write_registers(m_ctx, int(MR::Commit - 1), 2, w) == 2;
        }
        quint16 changed = 0;
        m_ok &= modbus_read_input_registers(m_ctx, int(MR::CommChanged - 1), 1, &changed) == 1;
        return clock.nsecsElapsed() / 1e6;
    }

private:
    modbus_t* m_ctx;
    bool m_ok = false;
};
} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    ModuleSimulator sim(DRAL_TYPE_ICP);
    // start without arguments picks the port, which sim.port() then reports.
    if (!sim.start()) {
        out << "cannot start the simulator: " << sim.errorString() << Qt::endl;
        return 1;
    }

    QThread thread;
    Dral_ICPConnection worker;
    thread.start();
    worker.moveToThread(&thread);
    WorkerDriver driver(worker);
    // The open is waited for but not timed; false is passed as readCfg.
    driver.timed([&] { emit driver.openReq(QSharedPointer<Info>::create("127.0.0.1", sim.port()), false); });
    RawLink raw(sim.port());
    if (!worker.isConnected() || !raw.ok()) {
        out << "cannot connect" << Qt::endl;
        return 1;
    }

    // The simulator's image is converted once into registers, so the raw path writes the same data
    // as the worker path.
    auto image = QSharedPointer<t_dral_settings>::create(sim.image());
    std::vector<quint16> regs(t_dral_settings::RegisterCount);
    image->toRegisters(regs.data());
    std::vector<double> workerRead, workerWrite, rawRead, rawWrite;
    bool ok = true;
    for (int round = 0; round < kRounds; ++round) {
        // Alternate which path goes first so that neither always runs on a warmer cache.
        const auto workerRound = [&] {
            workerRead.push_back(driver.timed([&] { emit driver.readReq(); }));
            ok &= driver.lastOk;
            workerWrite.push_back(driver.timed([&] { emit driver.writeReq(image); }));
            ok &= driver.lastOk;
        };
        const auto rawRound = [&] {
            rawRead.push_back(raw.read(regs.data()));
            rawWrite.push_back(raw.write(regs.data()));
        };
        if (round % 2) {
            workerRound();
            rawRound();
        } else {
            rawRound();
            workerRound();
        }
        // Clearing the request record each round keeps it from growing over the 301 rounds.
        sim.clearRequests();
    }
    ok &= raw.ok();

    constexpr quint32 kWaveformSamples = 65536;
    sim.setWaveformCount(0, kWaveformSamples);
    // Cleared again so requests().size() afterwards counts only the waveform's requests.
    sim.clearRequests();
    const double waveformMs = driver.timed([&] { emit driver.waveformReq(0, 1); });
    const int waveformRequests = sim.requests().size();
    // A waveform counts as good only with exactly 65536 samples for channel 0.
    ok &= driver.lastWaveform && quint32(driver.lastWaveform->samples.size()) == kWaveformSamples;

    // Runs close in the worker's thread and blocks until it has returned, which must happen before
    // that thread's event loop is stopped.
    QMetaObject::invokeMethod(&worker, "close", Qt::BlockingQueuedConnection);
    thread.quit();
    thread.wait();

    const double wr = median(workerRead), ww = median(workerWrite), rr = median(rawRead),
                 rw = median(rawWrite);
    out << "rounds " << kRounds << (ok ? "" : " (SOME TRANSFERS FAILED)") << Qt::endl;
    out << QString("image read  (27 requests): worker %1 ms, raw libmodbus %2 ms (medians)")
               .arg(wr, 0, 'f', 3)
               .arg(rr, 0, 'f', 3)
        << Qt::endl;
    out << QString("image write (30 requests): worker %1 ms, raw libmodbus %2 ms (medians)")
               .arg(ww, 0, 'f', 3)
               .arg(rw, 0, 'f', 3)
        << Qt::endl;
    out << QString("waveform of %1 samples: %2 ms, %3 requests")
               .arg(kWaveformSamples)
               .arg(waveformMs, 0, 'f', 1)
               .arg(waveformRequests)
        << Qt::endl;
    // Ratios above 1 give how much longer the worker path takes than bare libmodbus.
    out << QString("worker/raw read %1 write %2").arg(wr / rr, 0, 'f', 3).arg(ww / rw, 0, 'f', 3) << Qt::endl;
    return ok ? 0 : 1;
}

#include "transfer_bench.moc"
