// Renders docs/viewer.png, docs/viewer-journal.png and docs/viewer-trend.png,
// each also as -ru: the viewer fed by the simulator's status datagrams of
// three nodes, its journal panel and a trend, in English and in Russian; and
// docs/viewer-alarms.png (and -ru): twelve nodes in worst-first order, with a
// first alarm, a danger that cleared unacknowledged, an acknowledged one, an
// alert, a failed channel and a silent node; docs/viewer-demo.png (and -ru):
// the rack `make run` shows, a minute after its start.
// Usage: dral-viewer-screenshots [OUT_DIR [TRANSLATIONS_DIR]]
#include "journalpanel.h"
#include "mainwindow.h"
#include "meascondledindicator.h"
#include "nodestatustracker.h"
#include "nodetile.h"
#include "qtlingo.h"
#include "rackoverview.h"
#include "simstatusmodel.h"
#include "statussender.h"
#include "trendwindow.h"
#include "vieweroptions.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QSettings>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QUdpSocket>

#include <map>

namespace {

void runFor(int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

bool litInBothColours(const MainWindow& window)
{
    bool green = false;
    bool red = false;
    for (const MeasCondLedIndicator* led : window.findChildren<MeasCondLedIndicator*>()) {
        green = green || (led->isLit() && led->state() == MeasCondLedIndicator::Green);
        red = red || (led->isLit() && led->state() == MeasCondLedIndicator::Red);
    }
    return green && red;
}

// Twelve nodes driven into known alarm states, one step at a time.
class AlarmRack
{
public:
    explicit AlarmRack(quint16 port) : m_port(port)
    {
        const SimStatusModel model;
        for (int id = 1; id <= 12; ++id) {
            NodeStatus msg = model.status(id, 2.0, false);
            for (int k = 0; k < StatusProto::ChannelCount; ++k)
                if (const ChannelStatus* ch = StatusProto::channel(msg, k))
                    for (int m = 0; m < StatusProto::MeasCount; ++m)
                        if (StatusProto::meas(*ch, m))
                            meas(msg, k, m).status = 0x100; // normal, baseline valid
            m_nodes[id] = msg;
        }
    }
    // Channel k and measurement m of node id, from 0.
    MeasStatus& meas(NodeStatus& msg, int k, int m)
    {
        return StatusProto::setMeas(StatusProto::setChannel(msg, k), m);
    }
    void set(int id, int k, int m, quint32 conditions)
    {
        meas(m_nodes[id], k, m).status = 0x100 | conditions;
    }
    void setChannelState(int id, int k, qint32 state)
    {
        StatusProto::setChannel(m_nodes[id], k).state = state;
    }
    void stop(int id) { m_nodes.erase(id); }
    // Enough datagrams of every node for its views to show them.
    void send(int rounds = 8)
    {
        for (int r = 0; r < rounds; ++r) {
            for (const auto& node : m_nodes) {
                const QByteArray datagram = StatusProto::encode(node.second);
                m_socket.writeDatagram(datagram, QHostAddress::LocalHost, m_port);
            }
            runFor(40);
        }
    }

private:
    quint16 m_port;
    QUdpSocket m_socket;
    std::map<int, NodeStatus> m_nodes;
};

constexpr quint32 Alert = 0x04;
constexpr quint32 Danger = 0x14;

void alarmShots(const QString& outDir, QtLingo* lingo)
{
    QTemporaryDir journalDir;
    MainWindow window(0, nullptr, journalDir.filePath(QStringLiteral("journal.sqlite")));
    window.setWindowState(Qt::WindowNoState);
    window.resize(1280, 640);
    window.worstFirstAction()->setChecked(true);
    window.show();
    AlarmRack rack(window.boundPort());
    rack.send();
    rack.set(7, 0, 1, Danger); // the first to enter danger
    rack.send();
    rack.set(3, 1, 0, Danger); // a danger that clears before anyone acknowledges it
    rack.send();
    rack.set(3, 1, 0, 0);
    rack.set(2, 0, 0, Danger); // a danger acknowledged
    rack.send();
    window.overview()->selectNode(1);
    window.acknowledgeNodeAction()->trigger();
    rack.set(10, 2, 1, Alert);
    rack.setChannelState(5, 1, 3); // open circuit
    rack.stop(12);
    for (int n = 0; n < 8; ++n) // node 12 falls silent meanwhile
        rack.send(4);
    window.overview()->selectNode(6);
    window.overview()->tile(6)->click(); // node 7's group in view: "DANGER, first"
    window.statusBar()->clearMessage();  // said in one language only
    for (const QString& lang : {QStringLiteral("en"), QStringLiteral("ru")}) {
        lingo->setLanguage(lang);
        rack.send(4);
        const QString suffix = lang == QLatin1String("en") ? QString() : QStringLiteral("-ru");
        window.grab().save(outDir + QStringLiteral("/viewer-alarms%1.png").arg(suffix));
    }
}

// The simulator's plant rack of twelve nodes as the viewer shows it a minute
// after the start: its first minute replayed ten times as fast.
void demoShots(const QString& outDir, QtLingo* lingo)
{
    QTemporaryDir journalDir;
    MainWindow window(0, nullptr, journalDir.filePath(QStringLiteral("journal.sqlite")));
    window.setWindowState(Qt::WindowNoState);
    window.resize(1280, 800);
    window.worstFirstAction()->setChecked(true);
    window.show();
    const SimStatusModel plant(SimStatusModel::Layout::Plant);
    QUdpSocket socket;
    constexpr double StepS = 0.1; // ten datagrams per node and second, as the simulator sends
    for (double t = 0; t <= 60.0; t += StepS) {
        for (int id = 1; id <= 12; ++id)
            if (!plant.isStopped(id, false, t))
                socket.writeDatagram(StatusProto::encode(plant.status(id, t, false)), QHostAddress::LocalHost,
                                     window.boundPort());
        runFor(int(StepS * 100));
    }
    window.statusBar()->clearMessage();
    for (const QString& lang : {QStringLiteral("en"), QStringLiteral("ru")}) {
        lingo->setLanguage(lang);
        for (int n = 0; n < 10; ++n) { // the rack keeps sending while the groups are rebuilt
            for (int id = 1; id <= 12; ++id)
                socket.writeDatagram(StatusProto::encode(plant.status(id, 60.0, false)),
                                     QHostAddress::LocalHost, window.boundPort());
            runFor(100);
        }
        const QString suffix = lang == QLatin1String("en") ? QString() : QStringLiteral("-ru");
        window.grab().save(outDir + QStringLiteral("/viewer-demo%1.png").arg(suffix));
    }
}

} // namespace

int main(int argc, char* argv[])
{
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QApplication app(argc, argv);
    Q_INIT_RESOURCE(icons);
    ViewerOptions::setIdentity();
    // The window only reads the settings; nothing is stored, as it is never closed.
    const QStringList args = QApplication::arguments().mid(1);
    const QString outDir = args.value(0, QStringLiteral("docs"));
    QtLingo* lingo = QtLingo::instance();
    if (args.size() > 1) {
        lingo->setTranslationsDirectory(args.at(1));
        lingo->addCatalog(QStringLiteral("dral_rodUded"));
    }

    QTemporaryDir journalDir; // the pictures show this run's journal only
    MainWindow window(0, nullptr, journalDir.filePath(QStringLiteral("journal.sqlite")));
    window.setWindowState(Qt::WindowNoState);
    window.resize(1100, 1800);
    window.show();
    StatusSender::Config datagrams;
    datagrams.nodes = {1, 2, 3};
    datagrams.port = window.boundPort();
    datagrams.faults.badStates.append({2, 3, 3}); // node 2, channel 3: open circuit
    StatusSender sender(datagrams);
    sender.start();
    QElapsedTimer clock;
    clock.start();
    do
        runFor(500);
    while (!litInBothColours(window) && clock.elapsed() < 20000);

    TrendWindow* trend = window.openTrend(1, 0, 0);
    trend->resize(800, 360);
    runFor(4000); // some history for the trend
    for (const QString& lang : {QStringLiteral("en"), QStringLiteral("ru")}) {
        const QString suffix = lang == QLatin1String("en") ? QString() : QStringLiteral("-ru");
        lingo->setLanguage(lang);
        window.journalPanel()->hide();
        runFor(1500); // the groups are rebuilt, then refreshed by the next datagrams
        window.grab().save(outDir + QStringLiteral("/viewer%1.png").arg(suffix));
        window.journalPanel()->show();
        runFor(1500);
        window.grab().save(outDir + QStringLiteral("/viewer-journal%1.png").arg(suffix));
        trend->refresh();
        trend->grab().save(outDir + QStringLiteral("/viewer-trend%1.png").arg(suffix));
    }
    const bool lit = litInBothColours(window);
    alarmShots(outDir, lingo);
    demoShots(outDir, lingo);
    return lit ? 0 : 2;
}
