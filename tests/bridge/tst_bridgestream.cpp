/*
 * Checks that the bridge's MQTT output to the broker stays valid through an MqttStreamProxy placed
 * between them, which checks each byte and can pause forwarding. The broker starts first, because
 * the proxy and the host subscriber need its port. The host subscriber connects to the broker
 * directly, and the bridge is pointed at the proxy, so only the bridge's path is checked and
 * stalled. streamStaysValid runs a table of stall schedules under a UDP feeder at 50, then asserts
 * on the proxy's error, the broker log, sanitizer output, the PUBLISH count and recovery.
 * hostOfflineEndsDataWithinASecond times the NDEATH that follows an offline STATE published behind
 * a flood of Rebirth commands.
 */
#include "bridgeprocess.h"
#include "mosquittobroker.h"
#include "mqttstreamproxy.h"
#include "mqttsubscriber.h"
#include "rackfeeder.h"
#include "sparkplugfixture.h"
#include "sparkplugproto.h"

#include <QDateTime>
#include <QtTest>

// What dral-status-bridge sends to the broker, read byte by byte by a proxy
// that knows the protocol: under a full rack, while the network path stalls,
// while the host sends commands and STATE, and while the bridge is stopped.
// Besides the proxy's check, the broker must not have logged a bad packet.
class TestBridgeStream : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void streamStaysValid_data();
    void streamStaysValid();
    void hostOfflineEndsDataWithinASecond_data();
    void hostOfflineEndsDataWithinASecond();
};

namespace {

using SparkplugFixture::hostState;
using SparkplugFixture::rebirth;

const QByteArray kState = "spBv1.0/STATE/scada";
const QByteArray kNCmd = "spBv1.0/plant/NCMD/rack1";
const QByteArray kNBirth = "spBv1.0/plant/NBIRTH/rack1";
const QByteArray kNDeath = "spBv1.0/plant/NDEATH/rack1";

using Stalls = QVector<QPair<int, int>>; // start and length, ms from the start of the run

// The Sparkplug options are appended only when the profile is exactly "sparkplug". For example,
// ("plain", port, 30) gives eight arguments, and "sparkplug" gives fourteen, naming group plant,
// edge node rack1 and primary host scada.
QStringList bridgeArgs(const QString& profile, quint16 port, int keepalive)
{
    QStringList args{"--broker",    QStringLiteral("127.0.0.1:%1").arg(port),
                     "--client-id", "rack1-bridge",
                     "--keepalive", QString::number(keepalive),
                     "--profile",   profile};
    if (profile == QLatin1String("sparkplug"))
        args << "--group-id"
             << "plant"
             << "--edge-node-id"
             << "rack1"
             << "--primary-host"
             << "scada";
    return args;
}

// Keeps the broker log lines that contain "malformed" or "protocol error" in any letter case. An
// empty string means no complaint, which is what every caller asserts.
QString brokerComplaints(MosquittoBroker& broker)
{
    QStringList bad;
    for (const QString& line : broker.log().split(QLatin1Char('\n')))
        if (line.contains(QLatin1String("malformed"), Qt::CaseInsensitive) ||
            line.contains(QLatin1String("protocol error"), Qt::CaseInsensitive))
            bad << line;
    return bad.join(QLatin1Char('\n'));
}

// Counts the messages on one topic whose atMs is at or after sinceMs. Callers pass lastStallEndMs,
// which comes from QDateTime::currentMSecsSinceEpoch, so atMs is compared on that same
// epoch-millisecond scale.
int countSince(const MqttSubscriber& sub, const QByteArray& topic, qint64 sinceMs)
{
    int n = 0;
    for (const MqttSubscriber::Message& m : sub.on(topic))
        n += m.atMs >= sinceMs ? 1 : 0;
    return n;
}

} // namespace

void TestBridgeStream::initTestCase()
{
    // Fails the whole run at once when no mosquitto program is found, so no test starts without a
    // broker.
    QVERIFY2(!MosquittoBroker::program().isEmpty(), "mosquitto is missing: run scripts/install-deps.sh");
}

void TestBridgeStream::streamStaysValid_data()
{
    // Each row gives a profile, a keepalive in seconds, a stall schedule and a total run length in
    // milliseconds, plus three flags for what happens during the first stall.
    QTest::addColumn<QString>("profile");
    QTest::addColumn<int>("keepalive");
    QTest::addColumn<Stalls>("stalls");
    QTest::addColumn<int>("runMs");
    QTest::addColumn<bool>("hostDuringStall"); // a Rebirth and a newer STATE arrive in the first stall
    QTest::addColumn<bool>("stopDuringStall"); // SIGTERM in the middle of the first stall
    QTest::addColumn<bool>("reconnects");      // the stall outlasts the keepalive
    QTest::newRow("plain, 32 x 50 Hz, toggling alarms")
        << "plain" << 30 << Stalls{} << 12000 << false << false << false;
    QTest::newRow("sparkplug, 8 s stall with a Rebirth and a STATE")
        << "sparkplug" << 30 << Stalls{{2000, 8000}} << 14000 << true << false << false;
    // libmosquitto's shortest keepalive is 5 s: pings fall into stalls of 4 and 6 s.
    QTest::newRow("keepalive 5 s, stalls of 4, 6 and 4 s")
        << "plain" << 5 << Stalls{{1000, 4000}, {7000, 6000}, {15000, 4000}} << 21000 << false << false
        << false;
    // A 12 s stall from 2 s with a 5 s keepalive: the bridge is expected to open a second
    // connection, and under Sparkplug to send a new NBIRTH after the stall.
    QTest::newRow("stall longer than the keepalive")
        << "sparkplug" << 5 << Stalls{{2000, 12000}} << 22000 << false << false << true;
    QTest::newRow("default options, 22 s stall")
        << "plain" << 30 << Stalls{{2000, 22000}} << 30000 << false << false << false;
    // runMs of 6000 ends before the stall does. The loop terminates the bridge at 2000 + 20000/4 =
    // 7000 ms and breaks, so the final wait is clamped to zero.
    QTest::newRow("shutdown during a stall")
        << "plain" << 30 << Stalls{{2000, 20000}} << 6000 << false << true << false;
}

void TestBridgeStream::streamStaysValid()
{
    QFETCH(QString, profile);
    QFETCH(int, keepalive);
    QFETCH(Stalls, stalls);
    QFETCH(int, runMs);
    QFETCH(bool, hostDuringStall);
    QFETCH(bool, stopDuringStall);
    QFETCH(bool, reconnects);

    MosquittoBroker broker;
    QVERIFY2(broker.start(), qPrintable(broker.log()));
    MqttStreamProxy proxy(broker.port());
    MqttSubscriber host(broker.port(), "#");
    // The subscriber to "#" must be in place before anything is published, so it sees every
    // message from the start.
    QTRY_VERIFY(host.subscribed());
    const bool sparkplug = profile == QLatin1String("sparkplug");
    // The host session is a wall-clock time. Adding 1 later makes a newer session for the STATE
    // published during a stall.
    const qint64 hostSession = QDateTime::currentMSecsSinceEpoch();
    // The STATE is published before the bridge starts, so a Sparkplug bridge finds its primary
    // host online when it connects.
    if (sparkplug)
        host.publish(kState, hostState(true, hostSession), true);

    BridgeProcess bridge;
    bridge.start(bridgeArgs(profile, proxy.port(), keepalive));
    QTRY_VERIFY2(bridge.logged("connected to the broker"), qPrintable(bridge.log()));
    // Feeding starts only after the NBIRTH, so the first data follows the births.
    if (sparkplug)
        QTRY_VERIFY(!host.last(kNBirth).isNull());
    RackFeeder feeder(bridge.udpPort(), 50);

    QElapsedTimer run;
    run.start();
    qint64 lastStallEndMs = 0;
    for (int i = 0; i < stalls.size(); ++i) {
        // Waits until the stall's start, measured from run. qMax clamps the wait to zero when that
        // time has passed: a stall at 7000 ms with 7100 ms elapsed starts at once.
        QTest::qWait(int(qMax<qint64>(0, stalls[i].first - run.elapsed())));
        proxy.stall(true);
        // The Rebirth and the newer STATE reach the broker 1 s into the first stall, because the
        // host does not go through the proxy.
        if (i == 0 && hostDuringStall) {
            QTest::qWait(1000);
            host.publish(kNCmd, rebirth(), false, 0);
            host.publish(kState, hostState(true, hostSession + 1), true); // a newer host session
        }
        if (i == 0 && stopDuringStall) {
            // Stops the bridge a quarter of the way into the stall: 20000 / 4 = 5000 ms after the
            // stall began.
            QTest::qWait(stalls[i].second / 4);
            QElapsedTimer stopping;
            stopping.start();
            bridge.terminate();
            QVERIFY2(!bridge.running(), "the bridge did not end while the path was stalled");
            // The goodbye's two seconds and the last flush's one, with room.
            QVERIFY2(stopping.elapsed() < 6000, qPrintable(QString::number(stopping.elapsed())));
            QCOMPARE(bridge.process().exitStatus(), QProcess::NormalExit);
            QCOMPARE(bridge.process().exitCode(), 0);
            // The proxy is released, and the loop stops so no later stall runs against a stopped
            // bridge.
            proxy.stall(false);
            break;
        }
        // Waits until the stall ends at start + length: for the 8 s stall from 2000 ms, that is
        // 10000 ms into the run.
        QTest::qWait(int(qMax<qint64>(0, stalls[i].first + stalls[i].second - run.elapsed())));
        proxy.stall(false);
        // Stays 0 when there are no stalls, so countSince then counts every message.
        lastStallEndMs = QDateTime::currentMSecsSinceEpoch();
    }
    // Pads the run to runMs. With a 22 s stall from 2 s and a 30 s run, 6 s of unstalled flow
    // remain.
    QTest::qWait(int(qMax<qint64>(0, runMs - run.elapsed())));

    QVERIFY2(proxy.error().isEmpty(), qPrintable(proxy.error()));
    QVERIFY2(brokerComplaints(broker).isEmpty(), qPrintable(brokerComplaints(broker)));
    const QString log = bridge.log();
    QVERIFY2(!log.contains(QLatin1String("AddressSanitizer")) &&
                 !log.contains(QLatin1String("runtime error")),
             qPrintable(log));
    // More than 100 PUBLISH packets must have passed the proxy's check, so the run actually
    // carried data.
    QVERIFY(proxy.count(MqttStreamCheck::PublishType) > 100);
    qInfo("%lld bytes in %d PUBLISH packets", proxy.bytes(), proxy.count(MqttStreamCheck::PublishType));
    // The remaining checks need a running bridge.
    if (stopDuringStall)
        return;
    QVERIFY2(bridge.running(), qPrintable(log));
    if (!stalls.isEmpty()) {
        // The stall reached the bridge: its socket filled up.
        QVERIFY2(log.contains(QLatin1String("the broker takes less than the bridge sends")), qPrintable(log));
        // Data flows again after the last stall.
        const int before = host.messages().size();
        QTRY_VERIFY_WITH_TIMEOUT(host.messages().size() > before + 100, 15000);
    }
    // A second connection through the proxy shows the bridge reconnected. Under Sparkplug, that
    // reconnect must also bring a new NBIRTH after the last stall.
    if (reconnects) {
        QVERIFY2(proxy.connections() >= 2, qPrintable(log));
        if (sparkplug)
            QTRY_VERIFY_WITH_TIMEOUT(countSince(host, kNBirth, lastStallEndMs) >= 1, 15000);
    }
    if (hostDuringStall)
        QTRY_VERIFY_WITH_TIMEOUT(countSince(host, kNBirth, lastStallEndMs) >= 1, 10000);
    // These checks repeat the earlier ones because the waits above added traffic that the first
    // check did not cover.
    QVERIFY2(proxy.error().isEmpty(), qPrintable(proxy.error()));
    QVERIFY2(brokerComplaints(broker).isEmpty(), qPrintable(brokerComplaints(broker)));
}

void TestBridgeStream::hostOfflineEndsDataWithinASecond_data()
{
    QTest::addColumn<int>("run");
    // Four identical rows repeat the timing, so a single lucky run cannot pass the test.
    for (int i = 1; i <= 4; ++i)
        QTest::addRow("run %d", i) << i;
}

// Runs the Sparkplug profile through the proxy with primary host scada, a 30 s keepalive and the
// feeder at 10. It waits for the NBIRTH, then lets data flow for 1 s before the flood.
void TestBridgeStream::hostOfflineEndsDataWithinASecond()
{
    MosquittoBroker broker;
    QVERIFY2(broker.start(), qPrintable(broker.log()));
    MqttStreamProxy proxy(broker.port());
    MqttSubscriber host(broker.port(), "spBv1.0/#");
    QTRY_VERIFY(host.subscribed());
    const qint64 hostSession = QDateTime::currentMSecsSinceEpoch();
    host.publish(kState, hostState(true, hostSession), true);
    BridgeProcess bridge;
    bridge.start(bridgeArgs("sparkplug", proxy.port(), 30));
    RackFeeder feeder(bridge.udpPort(), 10);
    QTRY_VERIFY_WITH_TIMEOUT(!host.last(kNBirth).isNull(), 10000);
    QTest::qWait(1000);

    // A thousand Rebirth commands are published ahead of the offline STATE, so the STATE arrives
    // behind them.
    for (int i = 0; i < 1000; ++i)
        host.publish(kNCmd, rebirth(), false, 0);
    // Taken just before the STATE is published, so the measured delay includes working through the
    // queued commands.
    const qint64 offlineAt = QDateTime::currentMSecsSinceEpoch();
    host.publish(kState, hostState(false, hostSession), true); // the host's Will
    QTRY_VERIFY_WITH_TIMEOUT(!host.last(kNDeath).isNull(), 10000);
    // The first NDEATH's arrival time is the one measured against the one-second limit.
    const qint64 deathAt = host.on(kNDeath).first().atMs;
    qInfo("NDEATH %lld ms after the STATE", deathAt - offlineAt);
    QVERIFY2(deathAt - offlineAt < 1000,
             qPrintable(QStringLiteral("NDEATH %1 ms after the STATE").arg(deathAt - offlineAt)));
    // Nothing but the NDEATH after it until the host is back.
    QTest::qWait(1000);
    // After a 1 s wait, any message newer than the NDEATH fails the test unless it is an NCMD or
    // STATE, and the failure reports the topic and the bridge log.
    for (const MqttSubscriber::Message& m : host.messages())
        if (m.atMs > deathAt && !m.topic.contains("/NCMD/") && !m.topic.contains("/STATE/"))
            QFAIL(qPrintable("published after the NDEATH: " + m.topic + "\n" + bridge.log()));
    QVERIFY2(proxy.error().isEmpty(), qPrintable(proxy.error()));
    QVERIFY2(brokerComplaints(broker).isEmpty(), qPrintable(brokerComplaints(broker)));
}

QTEST_GUILESS_MAIN(TestBridgeStream)
#include "tst_bridgestream.moc"
