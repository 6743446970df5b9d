// The status bridge under a full rack: 32 nodes x 50 datagrams/s (four
// channels of eight measurements each) for 30 s through a local mosquitto to
// an in-process subscriber. One measurement per node carries a counter, so the
// subscriber can time each value from the datagram's send to its arrival.
// Prints latency p50/p99 and the bridge's CPU and peak memory; last line
// "p99_ms X cpu_pct Y mem_mb Z".
// "bridge_bench stall [SECONDS]" stops the broker (SIGSTOP) for SECONDS (60)
// after a few seconds of the same load, so the path to it takes nothing, and
// follows the bridge's resident memory meanwhile; last line
// "stall_s S rss_before_mb X rss_peak_mb Y".
#include "simstatusmodel.h"
#include "statusproto.h"

#include "processsample.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <QTimer>
#include <QUdpSocket>

#include <mosquitto.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

namespace {

QTextStream out(stdout);

constexpr int Nodes = 32;
constexpr int RatePerNode = 50;
// With a 5 ms tick the timer fires four times per 20 ms period, and each firing sends about 32 x
// 50 x 0.005 = 8 datagrams instead of all 32 at once.
constexpr int TickMs = 5; // datagrams are spread over the 20 ms period, as modules are not in step

// Listening on port 0 lets the system pick a free loopback port; the probe closes when it goes out
// of scope, so the number is handed to mosquitto unbound.
quint16 freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// Send times by counter, and the latencies of the counters that arrived.
struct Timing
{
    // Guards sentNs, latencyMs and received, because onMessage runs on mosquitto's loop thread
    // while the tick handler writes sentNs on the main thread.
    QMutex mutex;
    // One clock read by both threads, so send and arrival times share the same base.
    QElapsedTimer clock;
    // Indexed by counter value, with 0 meaning not sent; main sizes it total + 1 because counters
    // start at 1.
    std::vector<qint64> sentNs;
    std::vector<double> latencyMs;
    // Counts every message under the subscription, not only the timed ones.
    quint64 received = 0;
};

void onMessage(mosquitto*, void* arg, const mosquitto_message* msg)
{
    auto* timing = static_cast<Timing*>(arg);
    // The arrival time is taken before locking and parsing, so JSON decoding is not counted in the
    // latency.
    const qint64 now = timing->clock.nsecsElapsed();
    {
        QMutexLocker lock(&timing->mutex);
        ++timing->received;
    }
    // Only messages on topics ending in /ch1/m1/value carry a counter; all others were already
    // counted above.
    if (!QByteArray(msg->topic).endsWith("/ch1/m1/value"))
        return;
    const QJsonObject o =
        QJsonDocument::fromJson(QByteArray(static_cast<const char*>(msg->payload), msg->payloadlen)).object();
    // A missing or non-numeric value gives -1, which the range check rejects; the counter travels
    // as a float, exact up to 16,777,216, far above the 51,200 counters of a 30 s run.
    const qint64 counter = qint64(o.value(QStringLiteral("value")).toDouble(-1));
    QMutexLocker lock(&timing->mutex);
    // Counters out of range, or whose send time is still 0, are ignored rather than timed.
    if (counter >= 0 && counter < qint64(timing->sentNs.size()) && timing->sentNs[size_t(counter)] > 0)
        timing->latencyMs.push_back((now - timing->sentNs[size_t(counter)]) / 1e6);
}

void onConnect(mosquitto* mosq, void*, int rc)
{
    // Subscribing on every successful connect also renews the subscription after a reconnect; QoS
    // 0.
    if (rc == 0)
        mosquitto_subscribe(mosq, nullptr, "bench/#", 0);
}

// Takes the vector by value so sorting leaves the caller's order alone; the index is floor(p x n)
// clamped to n - 1, e.g. n = 1000 and p = 0.99 gives element 990, and an empty vector gives 0.
double percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size())))];
}

bool waitForTcp(quint16 port)
{
    // At most 100 attempts of a 100 ms connect plus a 50 ms pause, about 15 s, before giving up.
    for (int i = 0; i < 100; ++i) {
        QTcpSocket probe;
        probe.connectToHost(QHostAddress::LocalHost, port);
        if (probe.waitForConnected(100))
            return true;
        QThread::msleep(50);
    }
    return false;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments().mid(1);
    // "stall" is only recognised as the first argument.
    const bool stallMode = !args.isEmpty() && args.first() == QLatin1String("stall");
    if (stallMode)
        args.removeFirst();
    // SECONDS is taken from the next argument only if it is a positive integer, otherwise 60 in
    // stall mode and 30 otherwise; "stall 20 --max-rate 10" gives 20 and leaves "--max-rate 10".
    const int seconds = !args.isEmpty() && args.first().toInt() > 0 ? args.first().toInt()
                        : stallMode                                 ? 60
                                                                    : 30;
    // The argument is dropped only when it was used as SECONDS, so everything left goes to the
    // bridge.
    if (!args.isEmpty() && args.first().toInt() > 0)
        args.removeFirst();
    constexpr int StallWarmupS = 5;
    // The warm-up is added so the broker stays stopped for the full SECONDS after it.
    const int runSeconds = stallMode ? seconds + StallWarmupS : seconds;
    const QString bin = QCoreApplication::applicationDirPath();
    // Only /usr/sbin and /usr/bin are searched, not PATH.
    const QString mosquittoBin = QStandardPaths::findExecutable(
        QStringLiteral("mosquitto"), {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin")});
    if (mosquittoBin.isEmpty()) {
        out << "mosquitto is missing: run scripts/install-deps.sh" << Qt::endl;
        return 1;
    }

    QTemporaryDir dir;
    const quint16 mqttPort = freePort();
    QFile conf(dir.filePath(QStringLiteral("mosquitto.conf")));
    conf.open(QIODevice::WriteOnly);
    // Loopback-only listener on the chosen port, anonymous access, no persistence, and Nagle
    // disabled so small publishes are not held back.
    conf.write(QStringLiteral(
                   "listener %1 127.0.0.1\nallow_anonymous true\npersistence false\nset_tcp_nodelay true\n")
                   .arg(mqttPort)
                   .toUtf8());
    conf.close();
    QProcess broker;
    broker.start(mosquittoBin, {QStringLiteral("-c"), conf.fileName()});
    // waitForStarted only shows the process launched; waitForTcp confirms the listener accepts
    // connections.
    if (!broker.waitForStarted() || !waitForTcp(mqttPort)) {
        out << "cannot start mosquitto" << Qt::endl;
        return 1;
    }

    // The same free-port trick for UDP; the probe is closed so the bridge can bind the port it is
    // given with --udp-port.
    QUdpSocket probe;
    probe.bind(QHostAddress(QHostAddress::LocalHost), 0);
    const quint16 udpPort = probe.localPort();
    probe.close();
    QProcess bridge;
    // The bridge's stderr goes to this program's stderr; its stdout stays captured and unread.
    bridge.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Options after SECONDS go to the bridge, e.g. "--max-rate 10".
    const QStringList bridgeArgs =
        QStringList{QStringLiteral("--broker"),   QStringLiteral("127.0.0.1:%1").arg(mqttPort),
                    QStringLiteral("--udp-port"), QString::number(udpPort),
                    QStringLiteral("--prefix"),   QStringLiteral("bench")} +
        args;
    bridge.start(bin + QStringLiteral("/dral-status-bridge"), bridgeArgs);
    if (!bridge.waitForStarted()) {
        out << "cannot start dral-status-bridge next to " << bin << Qt::endl;
        return 1;
    }

    Timing timing;
    timing.clock.start();
    // Upper bound on counters, with two seconds of slack; a 30 s run gives 32 x 50 x 32 = 51,200.
    const int total = Nodes * RatePerNode * (runSeconds + 2);
    timing.sentNs.assign(size_t(total) + 1, 0);
    mosquitto_lib_init();
    // The Timing object becomes the userdata passed as arg to both callbacks.
    mosquitto* sub = mosquitto_new(nullptr, true, &timing);
    mosquitto_connect_callback_set(sub, onConnect);
    mosquitto_message_callback_set(sub, onMessage);
    mosquitto_connect(sub, "127.0.0.1", mqttPort, 30);
    // Runs the network loop on its own thread, which is why Timing needs its mutex.
    mosquitto_loop_start(sub);
    QThread::msleep(1000); // the bridge connects and the subscription is in place

    const SimStatusModel model(SimStatusModel::Layout::Full);
    QUdpSocket sender;
    qint64 counter = 0;
    int nextNode = 0;
    QElapsedTimer run;
    ProcessSample before;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        // Seconds since the run started, passed to the model for each node's status.
        const double t = run.elapsed() / 1000.0;
        // What is due by now, so a late tick on a busy machine does not lower the rate.
        const qint64 due = qMin(qint64(total), run.elapsed() * Nodes * RatePerNode / 1000);
        // At 1000 ms elapsed, due is 1000 x 32 x 50 / 1000 = 1600, so a late tick sends every
        // datagram it missed.
        while (counter < due) {
            // Round robin over node ids 1..32, so each node gets every 32nd counter.
            const int nodeId = nextNode + 1;
            nextNode = (nextNode + 1) % Nodes;
            NodeStatus msg = model.status(nodeId, t, false);
            ChannelStatus& ch = StatusProto::setChannel(msg, 0);
            MeasStatus& m = StatusProto::setMeas(ch, 0);
            ++counter;
            m.value = float(counter);
            // counter / Nodes steps by one for each full pass over the nodes, so one node's
            // consecutive datagrams switch between 0.2 and 0.8.
            m.value_fs =
                (counter / Nodes) % 2 ? 0.2f : 0.8f; // each node alternates: always beyond the deadband
            const QByteArray datagram = StatusProto::encode(msg);
            {
                QMutexLocker lock(&timing.mutex);
                // The send time is stored under the mutex before the datagram goes out, so it is
                // always in place when the value arrives.
                timing.sentNs[size_t(counter)] = timing.clock.nsecsElapsed();
            }
            sender.writeDatagram(datagram, QHostAddress::LocalHost, udpPort);
        }
        // The event loop ends once runSeconds have passed.
        if (run.elapsed() >= runSeconds * 1000)
            app.quit();
    });
    qint64 rssBeforeKiB = 0;
    qint64 rssPeakKiB = 0;
    QTimer stallWatch;
    if (stallMode) {
        // Every 500 ms: during warm-up each sample overwrites rssBeforeKiB; the first sample after
        // it, while rssPeakKiB is still 0, stops the broker; after that only the peak is tracked.
        QObject::connect(&stallWatch, &QTimer::timeout, [&] {
            const qint64 t = run.elapsed();
            const qint64 rss = ProcessSample::of(bridge.processId()).rssKiB;
            if (t < StallWarmupS * 1000) {
                rssBeforeKiB = rss;
                return;
            }
            if (rssPeakKiB == 0)
                ::kill(pid_t(broker.processId()), SIGSTOP);
            rssPeakKiB = qMax(rssPeakKiB, rss);
        });
        stallWatch.start(500);
    }
    // Sampled before the run clock starts, so the CPU difference covers the whole run.
    before = ProcessSample::of(bridge.processId());
    run.start();
    tick.start(TickMs);
    app.exec();
    const double elapsed = run.elapsed() / 1000.0;
    const ProcessSample after = ProcessSample::of(bridge.processId());
    // The broker is resumed before the drain pause and before it is terminated.
    if (stallMode)
        ::kill(pid_t(broker.processId()), SIGCONT);
    QThread::msleep(500); // the last values arrive

    mosquitto_disconnect(sub);
    // With force false this waits for the loop thread to end after the disconnect.
    mosquitto_loop_stop(sub, false);
    mosquitto_destroy(sub);
    // Recorded before terminate, so the report shows whether the bridge survived the load.
    const bool running = bridge.state() == QProcess::Running;
    bridge.terminate();
    bridge.waitForFinished(5000);
    broker.terminate();
    broker.waitForFinished(5000);

    if (stallMode) {
        out << "bridge fed " << Nodes << " nodes x " << RatePerNode << "/s; broker stopped for " << seconds
            << " s" << (running ? "" : "; the bridge had exited!") << Qt::endl;
        out << "bridge resident memory before the stall " << QString::number(rssBeforeKiB / 1024.0, 'f', 1)
            << " MB, at most " << QString::number(rssPeakKiB / 1024.0, 'f', 1) << " MB during it" << Qt::endl;
        out << "stall_s " << seconds << " rss_before_mb " << QString::number(rssBeforeKiB / 1024.0, 'f', 1)
            << " rss_peak_mb " << QString::number(rssPeakKiB / 1024.0, 'f', 1) << Qt::endl;
        return 0;
    }
    QMutexLocker lock(&timing.mutex);
    // Share of one core over the run, e.g. 3 s of CPU in 30 s gives 10 %.
    const double cpu = 100.0 * (after.cpuSeconds - before.cpuSeconds) / elapsed;
    // VmHWM is the bridge's lifetime peak, including its start-up.
    const double mem = after.peakKiB / 1024.0;
    out << "bridge fed " << counter << " datagrams in " << QString::number(elapsed, 'f', 1) << " s (" << Nodes
        << " nodes x " << RatePerNode << "/s, 4 channels x 8 measurements)"
        << (running ? "" : "; the bridge had exited!") << Qt::endl;
    out << "messages published by the bridge: " << QString::number(timing.received / elapsed, 'f', 0)
        << "/s; counter values timed at the subscriber: " << timing.latencyMs.size() << Qt::endl;
    out << "datagram-to-subscriber latency p50 "
        << QString::number(percentile(timing.latencyMs, 0.50), 'f', 2) << " ms, p99 "
        << QString::number(percentile(timing.latencyMs, 0.99), 'f', 2) << " ms" << Qt::endl;
    out << "bridge CPU " << QString::number(cpu, 'f', 1) << " % of one core, peak memory "
        << QString::number(mem, 'f', 1) << " MB" << Qt::endl;
    out << "p99_ms " << QString::number(percentile(timing.latencyMs, 0.99), 'f', 2) << " cpu_pct "
        << QString::number(cpu, 'f', 1) << " mem_mb " << QString::number(mem, 'f', 1) << Qt::endl;
    return 0;
}
