// The status viewer's costs: (b) one paced refresh of a node with four channels
// of eight measurements, (a) the whole handling of a datagram that changes
// nothing against its decoding alone, with and without the journal's
// transition search and the trend recording, and (c) the viewer program, its
// journal and trends on, fed by the simulator at 32 nodes x 50 datagrams/s,
// whose CPU and peak memory are printed last.
#include "nodegroup.h"
#include "nodestatustracker.h"
#include "processsample.h"
#include "simstatusmodel.h"
#include "statusdatagram.h"
#include "transitiondetector.h"
#include "trends.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <QUdpSocket>
#include <QVBoxLayout>
#include <QWidget>

#include <unistd.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

QTextStream out(stdout);

// Nanoseconds per call of `body`, run `count` times.
double nsPerCall(int count, const std::function<void()>& body)
{
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < count; ++i)
        body();
    return double(clock.nsecsElapsed()) / count;
}

// Median over rounds of the nanoseconds per call of `body`, run `count` times a round.
double nsPerCall(int rounds, int count, const std::function<void()>& body)
{
    std::vector<double> samples;
    for (int r = 0; r < rounds; ++r)
        samples.push_back(nsPerCall(count, body));
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

NodeStatus fullNode(int nodeId, double t)
{
    return SimStatusModel(SimStatusModel::Layout::Full).status(nodeId, t, false);
}

// (a) The three are measured in turns, round after round, and each is taken
// from its fastest round: the one least disturbed by other load on the machine.
void datagramHandling()
{
    const QByteArray datagram = StatusProto::encode(fullNode(5, 3.0));
    NodeStatusTracker tracker;
    tracker.handleDatagram(datagram.constData(), datagram.size()); // node 5 shown
    NodeStatus msg;
    // What the window adds per datagram: the journal's transition search and the trend sample.
    TransitionDetector detector;
    Trends trends;
    QVector<JournalEntry> entries;
    qint64 now = 0;
    const auto decode = [&] {
        StatusProto::decode(datagram.constData(), datagram.size(), msg);
    };
    const auto handle = [&] {
        tracker.handleDatagram(datagram.constData(), datagram.size());
    };
    const auto handleAndRecord = [&] {
        if (tracker.handleDatagram(datagram.constData(), datagram.size())) {
            entries.clear();
            detector.update(tracker.lastNode(), tracker.lastMessage(tracker.lastNode()), now, entries);
            trends.record(tracker.lastNode(), tracker.lastMessage(tracker.lastNode()), now += 20);
        }
    };
    // Short rounds: more of them pass undisturbed.
    const int rounds = 101;
    const int count = 2000;
    double decodeNs = 1e18;
    double handling = 1e18;
    double withHistory = 1e18;
    for (int r = 0; r < rounds; ++r) {
        decodeNs = std::min(decodeNs, nsPerCall(count, decode));
        handling = std::min(handling, nsPerCall(count, handle));
        withHistory = std::min(withHistory, nsPerCall(count, handleAndRecord));
    }
    const double ratioOff = handling / decodeNs;
    const double ratioOn = withHistory / decodeNs;
    out << "(a) datagram of " << datagram.size() << " bytes (4 channels x 8 measurements, relays): decode "
        << QString::number(decodeNs / 1000.0, 'f', 2) << " us, whole handling "
        << QString::number(handling / 1000.0, 'f', 2) << " us, with journal and trends "
        << QString::number(withHistory / 1000.0, 'f', 2) << " us (fastest of " << rounds << " rounds)"
        << Qt::endl;
    out << "(a) handling/decode: journal and trends off " << QString::number(ratioOff, 'f', 2) << ", on "
        << QString::number(ratioOn, 'f', 2) << "; on against off "
        << QString::number(100.0 * (ratioOn / ratioOff - 1.0), 'f', 1) << " % (target within 10 %)"
        << Qt::endl;
}

// (b)
void pacedRefresh()
{
    const NodeStatus msg = fullNode(5, 3.0);
    auto image = QSharedPointer<t_dral_settings>::create();
    StatusDatagram::deriveImage(msg, *image);
    QWidget contents;
    NodeGroup group(image, &contents, QStringLiteral("Module node id 5:"),
                    QStringLiteral("Relay node id 5:"));
    contents.setLayout(group.layout());
    contents.resize(800, 1100);
    contents.show();
    QApplication::processEvents();
    // Values move between refreshes, as they do on a live module.
    std::vector<NodeStatus> states;
    for (int i = 0; i < 64; ++i)
        states.push_back(fullNode(5, 3.0 + 0.37 * i));
    size_t next = 0;
    const double call = nsPerCall(9, 256, [&] { group.refresh(states[next++ % states.size()]); });
    const double painted = nsPerCall(9, 64, [&] {
        group.refresh(states[next++ % states.size()]);
        contents.repaint();
    });
    out << "(b) one paced refresh, 4 channels x 8 measurements + relays: "
        << QString::number(call / 1000.0, 'f', 1)
        << " us; with repainting the shown group: " << QString::number(painted / 1000.0, 'f', 1) << " us"
        << Qt::endl;
    contents.layout()->removeItem(group.layout()); // the group deletes its own layout
}

quint16 freeUdpPort()
{
    QUdpSocket probe;
    probe.bind(QHostAddress(QHostAddress::LocalHost), 0);
    return probe.localPort();
}

// (c) Returns the viewer's CPU in % of one core and its peak memory in MB.
QPair<double, double> fedBySimulator(int seconds)
{
    const QString bin = QCoreApplication::applicationDirPath();
    const quint16 port = freeUdpPort();
    QTemporaryDir config;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    env.insert(QStringLiteral("XDG_DATA_HOME"), config.path()); // the journal's file

    QProcess viewer;
    viewer.setProcessEnvironment(env);
    viewer.start(bin + QStringLiteral("/DRAL_RODUded"),
                 {QStringLiteral("--udp-port"), QString::number(port)});
    QProcess sim;
    sim.setProcessEnvironment(env);
    sim.start(bin + QStringLiteral("/dral-module-sim"),
              {"--port", "0", "--status-nodes", "1-32", "--status-rate", "50", "--status-layout", "full",
               "--status-port", QString::number(port)});
    if (!viewer.waitForStarted() || !sim.waitForStarted()) {
        out << "(c) cannot start DRAL_RODUded or dral-module-sim next to " << bin << Qt::endl;
        return {-1, -1};
    }
    // Every node's first datagram rebuilds all groups: wait until that is over.
    QElapsedTimer settling;
    settling.start();
    ProcessSample before = ProcessSample::of(viewer.processId());
    for (int s = 0; s < 30; ++s) {
        QThread::sleep(1);
        const ProcessSample now = ProcessSample::of(viewer.processId());
        const bool settled = s >= 2 && now.cpuSeconds - before.cpuSeconds < 0.5;
        before = now;
        if (settled)
            break;
    }
    out << "(c) groups of 32 nodes built after " << QString::number(settling.elapsed() / 1000.0, 'f', 1)
        << " s" << Qt::endl;
    const ProcessSample simBefore = ProcessSample::of(sim.processId());
    QThread::sleep(ulong(seconds));
    const ProcessSample after = ProcessSample::of(viewer.processId());
    const ProcessSample simAfter = ProcessSample::of(sim.processId());
    const bool running = viewer.state() == QProcess::Running;
    sim.kill();
    viewer.kill();
    sim.waitForFinished();
    viewer.waitForFinished();
    const QString journal = config.path() + QStringLiteral("/Dral/Dral_ICP View/journal.sqlite");
    // Most of a short run's rows are still in the write-ahead log.
    const qint64 journalBytes = QFile(journal).size() + QFile(journal + QStringLiteral("-wal")).size();
    out << "(c) journal file and its write-ahead log after the run: "
        << QString::number(journalBytes / 1024.0, 'f', 0) << " KiB" << Qt::endl;
    out << "(c) viewer with journal and trends fed by the simulator, 32 nodes x 50 datagrams/s (4 channels x "
           "8 measurements each), "
        << seconds << " s: CPU "
        << QString::number(100.0 * (after.cpuSeconds - before.cpuSeconds) / seconds, 'f', 1)
        << " % of one core, peak memory " << QString::number(after.peakKiB / 1024.0, 'f', 1) << " MB"
        << (running ? "" : " (the viewer had exited!)") << "; the simulator itself: CPU "
        << QString::number(100.0 * (simAfter.cpuSeconds - simBefore.cpuSeconds) / seconds, 'f', 1) << " %"
        << Qt::endl;
    return {100.0 * (after.cpuSeconds - before.cpuSeconds) / seconds, after.peakKiB / 1024.0};
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int seconds = argc > 1 ? QByteArray(argv[1]).toInt() : 30;
    pacedRefresh();
    datagramHandling();
    const QPair<double, double> viewer = fedBySimulator(seconds > 0 ? seconds : 30);
    out << "cpu_pct " << QString::number(viewer.first, 'f', 1) << " mem_mb "
        << QString::number(viewer.second, 'f', 1) << Qt::endl;
    return 0;
}
