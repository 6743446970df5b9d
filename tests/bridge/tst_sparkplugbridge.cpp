/*
 * Tests the bridge's Sparkplug B profile, starting a fresh mosquitto for each test. init starts
 * the broker with subscription logging, a subscriber on spBv1.0/# and a rack1 bridge without a
 * primary host, then waits for its NBIRTH. cleanup tears everything down feeder first, so no timer
 * sends to a destroyed bridge. Tests decode the payloads with SparkplugProto and check seq, bdSeq,
 * declared metrics and the order of topics. Some tests also start their own bridge with primary
 * host scada to check that STATE gates births. keepSending and heldRebirthHoldsEveryNode keep
 * nodes alive through the m_feeder timer, which tests reset before asserting on exact counts.
 */
#include "bridgefixture.h"
#include "bridgeprocess.h"
#include "mosquittobroker.h"
#include "mqttsubscriber.h"
#include "sparkplugfixture.h"
#include "sparkplugproto.h"

#include <QScopeGuard>
#include <QTimer>
#include <QtTest>

using SparkplugProto::Metric;

// dral-status-bridge with the Sparkplug B profile against a private
// mosquitto: births, data, deaths, the sequence number and the Will; what it
// takes from the broker: Rebirth commands and its primary host's STATE.
class TestSparkplugBridge : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void birthDataDeath();
    void seqWrapsAfter255();
    void deathCertificates_data();
    void deathCertificates();
    void subscribesToItsCommandsOnly();
    void lateHostAsksForRebirth();
    void commandsChangeNothing_data();
    void commandsChangeNothing();
    void rebirthFloodBounded();
    void heldRebirthHoldsEveryNode();
    void changesWhileTheHostIsAwayFollowItsReturn();
    void primaryHostGatesBirths();

private:
    // Sends the nodes' datagrams every 100 ms, so none falls silent meanwhile.
    void keepSending(BridgeProcess& bridge, const QVector<NodeStatus>& nodes);

    // All four are rebuilt in init and released in cleanup in the reverse order of creation.
    std::unique_ptr<MosquittoBroker> m_broker;
    std::unique_ptr<MqttSubscriber> m_sub;
    std::unique_ptr<BridgeProcess> m_bridge;
    // Holds the repeating timer that sends datagrams. Replacing or resetting it destroys the
    // previous timer and its connection.
    std::unique_ptr<QTimer> m_feeder;
};

namespace {

using SparkplugFixture::hostState;
using SparkplugFixture::rebirth;

const QByteArray kNBirth = "spBv1.0/plant/NBIRTH/rack1";
const QByteArray kNDeath = "spBv1.0/plant/NDEATH/rack1";
const QByteArray kNCmd = "spBv1.0/plant/NCMD/rack1";
const QByteArray kDBirth = "spBv1.0/plant/DBIRTH/rack1/node05";
const QByteArray kDBirth7 = "spBv1.0/plant/DBIRTH/rack1/node07";
const QByteArray kDData = "spBv1.0/plant/DDATA/rack1/node05";
const QByteArray kDDeath = "spBv1.0/plant/DDEATH/rack1/node05";
const QString kBridgeClient = "rack1-bridge";
constexpr int RebirthIntervalMs = 5000; // the bridge's limit: one rebirth per interval

// Returns the payload as decode left it even when decoding fails, after a warning. A bad payload
// then shows up as a missing metric or a wrong field in the caller's assertion.
SparkplugProto::Payload decoded(const QByteArray& bytes)
{
    SparkplugProto::Payload p;
    if (!SparkplugProto::decode(bytes, p))
        qWarning("undecodable Sparkplug payload");
    return p;
}

// Returns the first metric with that name, or nullptr when none matches. The pointer points into
// p.metrics, so it is valid only as long as p is.
const SparkplugProto::Metric* metric(const SparkplugProto::Payload& p, const QByteArray& name)
{
    for (const SparkplugProto::Metric& m : p.metrics)
        if (m.name == name)
            return &m;
    return nullptr;
}

// Every message of the edge node that carries a seq, in arrival order.
QVector<quint64> seqs(const MqttSubscriber& sub)
{
    QVector<quint64> out;
    // Filters by topic only. The one caller subscribes through m_sub, on which the test publishes
    // no STATE or NCMD.
    for (const MqttSubscriber::Message& m : sub.messages())
        if (!m.topic.contains("/NDEATH/"))
            out.append(decoded(m.payload).seq);
    return out;
}

// The names and data types a birth declares.
QVector<QPair<QByteArray, quint32>> declared(const SparkplugProto::Payload& p)
{
    // The pairs keep the birth's order, so comparing two births checks the order as well as the
    // names and types.
    QVector<QPair<QByteArray, quint32>> out;
    for (const Metric& m : p.metrics)
        out.append({m.name, m.type});
    return out;
}

// Encodes a command payload stamped with the current time. The commandsChangeNothing rows use it
// to build NCMD messages with chosen metrics.
QByteArray command(const QVector<Metric>& metrics)
{
    SparkplugProto::Payload p;
    p.timestamp = quint64(QDateTime::currentMSecsSinceEpoch());
    p.metrics = metrics;
    return SparkplugProto::encode(p);
}

NodeStatus otherLayout(quint32 nodeId)
{
    // node07 is built from the same fixture, plus what StatusFixture::meas adds on channel 2. That
    // gives its birth more metrics than node05's, as lateHostAsksForRebirth checks.
    NodeStatus msg = BridgeFixture::node(nodeId, true);
    StatusFixture::meas(StatusFixture::channel(msg, 2), 4, 7);
    return msg;
}

} // namespace

// The lambda holds the bridge by reference and the nodes by value. The timer must therefore stop
// before that bridge is destroyed, which cleanup and primaryHostGatesBirths's scope guard ensure.
void TestSparkplugBridge::keepSending(BridgeProcess& bridge, const QVector<NodeStatus>& nodes)
{
    m_feeder = std::make_unique<QTimer>();
    QObject::connect(m_feeder.get(), &QTimer::timeout, [&bridge, nodes] {
        for (const NodeStatus& n : nodes)
            bridge.send(n);
    });
    m_feeder->start(100);
    // Sends once right away, so the first births do not wait for the first 100 ms tick.
    for (const NodeStatus& n : nodes)
        bridge.send(n);
}

void TestSparkplugBridge::initTestCase()
{
    QVERIFY2(!MosquittoBroker::program().isEmpty(), "mosquitto is missing: run scripts/install-deps.sh");
}

void TestSparkplugBridge::init()
{
    m_broker = std::make_unique<MosquittoBroker>();
    // mosquitto's log_type subscribe option logs each subscription, and some tests compare the
    // bridge's subscriptions.
    m_broker->setExtraConfig("log_type subscribe\n");
    QVERIFY2(m_broker->start(), qPrintable(m_broker->log()));
    m_sub = std::make_unique<MqttSubscriber>(m_broker->port(), "spBv1.0/#");
    QTRY_VERIFY(m_sub->subscribed());
    m_bridge = std::make_unique<BridgeProcess>();
    // No --primary-host is given, so this bridge publishes its births without waiting for any
    // STATE.
    m_bridge->start({"--broker", QStringLiteral("127.0.0.1:%1").arg(m_broker->port()), "--client-id",
                     kBridgeClient, "--profile", "sparkplug", "--group-id", "plant", "--edge-node-id",
                     "rack1", "--max-rate", "0"});
    QTRY_VERIFY(!m_sub->last(kNBirth).isNull());
}

void TestSparkplugBridge::cleanup()
{
    // The feeder goes first because its lambda sends through the bridge that is released next.
    m_feeder.reset();
    m_bridge.reset();
    m_sub.reset();
    m_broker.reset();
}

// Checks the whole life of node05: NBIRTH seq 0 with an Int64 bdSeq and a Rebirth control, a
// DBIRTH with seq 1, and a DDATA with seq 2 that repeats only the changed alert. After that no
// more datagrams are sent, so a DDEATH with seq 3 follows within 5 s.
void TestSparkplugBridge::birthDataDeath()
{
    const SparkplugProto::Payload nbirth = decoded(m_sub->last(kNBirth));
    QVERIFY(nbirth.hasSeq);
    QCOMPARE(nbirth.seq, 0u);
    const SparkplugProto::Metric* bdSeq = metric(nbirth, "bdSeq");
    QVERIFY(bdSeq);
    QCOMPARE(bdSeq->type, quint32(SparkplugProto::Int64));
    QVERIFY(metric(nbirth, "Node Control/Rebirth"));

    m_bridge->send(BridgeFixture::node(5, false, 0.5f, 777));
    QTRY_VERIFY(!m_sub->last(kDBirth).isNull());
    const SparkplugProto::Payload dbirth = decoded(m_sub->last(kDBirth));
    QCOMPARE(dbirth.seq, 1u);
    QVERIFY(dbirth.timestamp > 1600000000000ull);
    const SparkplugProto::Metric* alert = metric(dbirth, "ch1/m1/alert");
    QVERIFY(alert);
    QCOMPARE(alert->type, quint32(SparkplugProto::Boolean));
    QCOMPARE(alert->boolean, false);
    QCOMPARE(alert->timestamp, dbirth.timestamp);
    QVERIFY(metric(dbirth, "ch1/m1/value"));
    QCOMPARE(metric(dbirth, "ch1/m1/fs")->real, 0.5f);
    QCOMPARE(metric(dbirth, "ch1/state")->integer, 0u);
    QCOMPARE(metric(dbirth, "module_time")->integer, 777u);
    QVERIFY(metric(dbirth, "relay1/logic"));
    QVERIFY(!metric(dbirth, "relay2/logic")); // not enabled

    m_bridge->send(BridgeFixture::node(5, true, 0.5f, 877));
    QTRY_VERIFY(!m_sub->last(kDData).isNull());
    const SparkplugProto::Payload ddata = decoded(m_sub->last(kDData));
    QCOMPARE(ddata.seq, 2u);
    QVERIFY(metric(ddata, "ch1/m1/alert"));
    QCOMPARE(metric(ddata, "ch1/m1/alert")->boolean, true);
    QVERIFY(!metric(ddata, "ch1/m1/value")); // unchanged: not repeated

    QTRY_VERIFY_WITH_TIMEOUT(!m_sub->last(kDDeath).isNull(), 5000);
    QCOMPARE(decoded(m_sub->last(kDDeath)).seq, 3u);

    QVector<QByteArray> order;
    for (const MqttSubscriber::Message& m : m_sub->messages())
        order.append(m.topic);
    // Exactly these four topics and in this order, so nothing extra was published on spBv1.0/#.
    QCOMPARE(order, (QVector<QByteArray>{kNBirth, kDBirth, kDData, kDDeath}));
}

void TestSparkplugBridge::seqWrapsAfter255()
{
    // 300 datagrams plus the NBIRTH carry seq past 255. Entry 256 must read 0, and entry 300 must
    // read 300 % 256 = 44.
    const int datagrams = 300;
    for (int k = 0; k < datagrams; ++k) {
        m_bridge->send(BridgeFixture::node(5, k % 2 == 1)); // every one after the first is a DDATA
        // Every 50 datagrams it waits until they are all published. At k = 49, that is 50 messages
        // plus the NBIRTH, which is 51 = k + 2.
        if (k % 50 == 49)
            QTRY_COMPARE(m_sub->messages().size(), k + 2); // the NBIRTH and one message per datagram
    }
    const QVector<quint64> seq = seqs(*m_sub);
    QCOMPARE(seq.size(), datagrams + 1);
    for (int i = 0; i < seq.size(); ++i)
        QCOMPARE(seq[i], quint64(i % 256));
}

void TestSparkplugBridge::deathCertificates_data()
{
    // kill sends SIGKILL, so the broker publishes the Will. Otherwise SIGTERM lets the bridge
    // publish the NDEATH itself.
    QTest::addColumn<bool>("kill");
    QTest::newRow("SIGKILL: the Will") << true;
    QTest::newRow("SIGTERM: said before leaving") << false;
}

void TestSparkplugBridge::deathCertificates()
{
    QFETCH(bool, kill);
    // Either way, the NDEATH must carry the bdSeq of this connection's NBIRTH, and exactly one
    // NDEATH may appear.
    const quint64 birthBdSeq = metric(decoded(m_sub->last(kNBirth)), "bdSeq")->integer;
    if (kill)
        m_bridge->kill();
    else
        m_bridge->terminate();
    QTRY_VERIFY(!m_sub->last(kNDeath).isNull());
    const SparkplugProto::Payload death = decoded(m_sub->last(kNDeath));
    QVERIFY(metric(death, "bdSeq"));
    QCOMPARE(metric(death, "bdSeq")->integer, birthBdSeq);
    QCOMPARE(m_sub->on(kNDeath).size(), 1);
}

void TestSparkplugBridge::subscribesToItsCommandsOnly()
{
    // Expects a single subscription, to its own NCMD topic, so nothing under DCMD, other edge
    // nodes or STATE reaches it without a primary host.
    QTRY_COMPARE(m_broker->subscriptions(kBridgeClient), QStringList{"1 " + kNCmd});
}

void TestSparkplugBridge::lateHostAsksForRebirth()
{
    // Both nodes are kept alive, so neither gets a DDEATH while the births are replayed.
    keepSending(*m_bridge, {BridgeFixture::node(5, false), otherLayout(7)});
    QTRY_VERIFY(!m_sub->last(kDBirth).isNull() && !m_sub->last(kDBirth7).isNull());
    const SparkplugProto::Payload nbirth = decoded(m_sub->last(kNBirth));
    const SparkplugProto::Payload dbirth5 = decoded(m_sub->last(kDBirth));
    const SparkplugProto::Payload dbirth7 = decoded(m_sub->last(kDBirth7));

    // A second subscriber joins late and asks for a Rebirth. It must get the NBIRTH and both
    // DBIRTHs again, with the same declarations.
    MqttSubscriber host(m_broker->port(), "spBv1.0/plant/#");
    QTRY_VERIFY(host.subscribed());
    host.publish(kNCmd, rebirth());
    QTRY_VERIFY(!host.last(kNBirth).isNull() && !host.last(kDBirth).isNull() &&
                !host.last(kDBirth7).isNull());
    QTRY_VERIFY(m_bridge->logged("answering 1 Rebirth request"));

    const SparkplugProto::Payload again = decoded(host.last(kNBirth));
    QCOMPARE(again.seq, 0u);
    // seq restarts at 0 but bdSeq stays the same, because a Rebirth does not open a new
    // connection.
    QCOMPARE(metric(again, "bdSeq")->integer, metric(nbirth, "bdSeq")->integer); // the same connection
    QCOMPARE(metric(again, "Node Control/Rebirth")->boolean, false);
    QCOMPARE(declared(again), declared(nbirth));
    QCOMPARE(declared(decoded(host.last(kDBirth))), declared(dbirth5));
    QCOMPARE(declared(decoded(host.last(kDBirth7))), declared(dbirth7));
    QCOMPARE(declared(dbirth7).size(), declared(dbirth5).size() + 11); // a channel and a measurement more
    // The births come first and in order, seq counting from the NBIRTH.
    QVector<QByteArray> order;
    QVector<quint64> seq;
    // The host's own NCMD and any NDEATH are skipped, so only the replayed births and later data
    // are counted.
    for (const MqttSubscriber::Message& m : host.messages()) {
        if (m.topic.contains("/NDEATH/") || m.topic.contains("/NCMD/"))
            continue; // its own command comes back to the host too
        order.append(m.topic);
        seq.append(decoded(m.payload).seq);
    }
    QCOMPARE(order.mid(0, 3), (QVector<QByteArray>{kNBirth, kDBirth, kDBirth7}));
    QCOMPARE(seq.mid(0, 3), (QVector<quint64>{0, 1, 2}));
}

void TestSparkplugBridge::commandsChangeNothing_data()
{
    QTest::addColumn<QByteArray>("topic");
    QTest::addColumn<QByteArray>("payload");
    // An empty string is used for the DCMD and the rack2 topics, which the bridge's only
    // subscription does not match.
    QTest::addColumn<QString>("logged"); // empty: the bridge does not even receive it
    QTest::newRow("not protobuf") << kNCmd << QByteArray("rebirth please")
                                  << "ignored an undecodable command";
    QTest::newRow("Rebirth false") << kNCmd << command({Metric::ofBool("Node Control/Rebirth", 0, false)})
                                   << "ignored Node Control/Rebirth = false";
    QTest::newRow("another node control")
        << kNCmd << command({Metric::ofBool("Node Control/Reboot", 0, true)})
        << "ignored the command metric \"Node Control/Reboot\"";
    QTest::newRow("a metric of a node") << kNCmd << command({Metric::ofFloat("ch1/m1/value", 0, 3)})
                                        << "ignored the command metric \"ch1/m1/value\"";
    QTest::newRow("device command") << QByteArray("spBv1.0/plant/DCMD/rack1/node05") << rebirth() << "";
    QTest::newRow("another edge node's command") << QByteArray("spBv1.0/plant/NCMD/rack2") << rebirth() << "";
}

void TestSparkplugBridge::commandsChangeNothing()
{
    QFETCH(QByteArray, topic);
    QFETCH(QByteArray, payload);
    QFETCH(QString, logged);
    keepSending(*m_bridge, {BridgeFixture::node(5, false)});
    QTRY_VERIFY(!m_sub->last(kDBirth).isNull());
    MqttSubscriber host(m_broker->port(), "spBv1.0/STATE/#");
    QTRY_VERIFY(host.subscribed());
    host.publish(topic, payload);
    // Waits for the log line that shows the command was read and ignored.
    if (!logged.isEmpty())
        QTRY_VERIFY2(m_bridge->logged(logged), qPrintable(m_bridge->log()));
    // A Rebirth after it, delivered in order, is answered alone.
    host.publish(kNCmd, rebirth());
    // The Rebirth that follows must add exactly one NBIRTH and one DBIRTH. The 500 ms wait gives a
    // second, unwanted answer time to appear.
    QTRY_COMPARE(m_sub->on(kNBirth).size(), 2);
    QTest::qWait(500);
    QCOMPARE(m_sub->on(kNBirth).size(), 2);
    QCOMPARE(m_sub->on(kDBirth).size(), 2);
    // The log must report a single request, so the ignored command was not counted as one.
    QTRY_VERIFY(m_bridge->logged("answering 1 Rebirth request"));
    QVERIFY(m_bridge->running());
}

void TestSparkplugBridge::rebirthFloodBounded()
{
    // 200 Rebirth commands arrive within one rebirth interval.
    keepSending(*m_bridge, {BridgeFixture::node(5, false)});
    QTRY_VERIFY(!m_sub->last(kDBirth).isNull());
    MqttSubscriber host(m_broker->port(), "spBv1.0/STATE/#");
    QTRY_VERIFY(host.subscribed());
    for (int i = 0; i < 200; ++i)
        host.publish(kNCmd, rebirth());
    // One answer at once, one for all the rest after the interval, and no more.
    QTRY_COMPARE(m_sub->on(kNBirth).size(), 2);
    QTRY_COMPARE_WITH_TIMEOUT(m_sub->on(kNBirth).size(), 3, RebirthIntervalMs + 3000);
    QTest::qWait(RebirthIntervalMs + 1000);
    QCOMPARE(m_sub->on(kNBirth).size(), 3);
    QCOMPARE(m_sub->on(kDBirth).size(), 3);
    // Every answered NBIRTH restarts seq at 0.
    for (const MqttSubscriber::Message& m : m_sub->on(kNBirth))
        QCOMPARE(decoded(m.payload).seq, 0u);
    QTRY_VERIFY(m_bridge->logged("holding the data until the births"));
    // Data flows again after the held births.
    const int ddata = m_sub->on(kDData).size();
    // The feeder stops so that the DDATA count rises only through the one change sent next.
    m_feeder.reset();
    m_bridge->send(BridgeFixture::node(5, true));
    QTRY_COMPARE(m_sub->on(kDData).size(), ddata + 1);
}

// Each 100 ms round flips both alerts in opposite phase, so both node05 and node07 would emit a
// DDATA every round unless held.
void TestSparkplugBridge::heldRebirthHoldsEveryNode()
{
    // Two nodes whose alert toggles with every datagram: each one is a DDATA.
    auto round = std::make_shared<int>(0);
    m_feeder = std::make_unique<QTimer>();
    QObject::connect(m_feeder.get(), &QTimer::timeout, [this, round] {
        ++*round;
        m_bridge->send(BridgeFixture::node(5, *round % 2 == 1));
        m_bridge->send(BridgeFixture::node(7, *round % 2 == 0));
    });
    m_feeder->start(100);
    QTRY_VERIFY(!m_sub->last(kDBirth).isNull() && !m_sub->last(kDBirth7).isNull());
    MqttSubscriber host(m_broker->port(), "spBv1.0/STATE/#");
    QTRY_VERIFY(host.subscribed());
    // The first Rebirth is answered at once. The one sent 500 ms after those births falls within
    // the interval and is held.
    host.publish(kNCmd, rebirth()); // answered at once
    QTRY_COMPARE(m_sub->on(kNBirth).size(), 2);
    QTest::qWait(500);
    const qint64 heldAt = QDateTime::currentMSecsSinceEpoch();
    host.publish(kNCmd, rebirth()); // within the interval: held
    QTRY_VERIFY(m_bridge->logged("holding the data until the births"));
    QTRY_COMPARE_WITH_TIMEOUT(m_sub->on(kNBirth).size(), 3, RebirthIntervalMs + 3000);
    const qint64 birthsAt = m_sub->on(kNBirth).last().atMs;
    // With the 5000 ms interval, the held births must come more than 2500 ms after the request.
    QVERIFY(birthsAt - heldAt > RebirthIntervalMs / 2);
    QStringList between;
    for (const MqttSubscriber::Message& m : m_sub->messages())
        if (m.topic.contains("/DDATA/") && m.atMs > heldAt + 300 && m.atMs < birthsAt)
            between << QString::fromUtf8(m.topic);
    QVERIFY2(between.isEmpty(), qPrintable(between.join(", ")));
    // The held changes follow the births, and data flows again.
    QTRY_VERIFY(m_sub->messages().last().atMs > birthsAt &&
                m_sub->messages().last().topic.contains("/DDATA/"));
    m_feeder.reset();
}

void TestSparkplugBridge::changesWhileTheHostIsAwayFollowItsReturn()
{
    const QByteArray nbirth = "spBv1.0/plant/NBIRTH/rack3";
    const QByteArray ddata = "spBv1.0/plant/DDATA/rack3/node05";
    const QByteArray stateTopic = "spBv1.0/STATE/scada";
    // A rack3 bridge with primary host scada, alongside init's rack1 bridge. The topics are
    // filtered to "/rack3" later so rack1's traffic does not count.
    BridgeProcess bridge;
    bridge.start({"--broker", QStringLiteral("127.0.0.1:%1").arg(m_broker->port()), "--client-id",
                  "rack3-bridge", "--profile", "sparkplug", "--group-id", "plant", "--edge-node-id", "rack3",
                  "--primary-host", "scada"});
    MqttSubscriber host(m_broker->port(), "spBv1.0/STATE/#");
    QTRY_VERIFY(host.subscribed());
    const qint64 session = QDateTime::currentMSecsSinceEpoch();
    host.publish(stateTopic, hostState(true, session), true);
    QTRY_VERIFY(bridge.logged("publishing the births"));
    bridge.send(BridgeFixture::node(5, false));
    QTRY_VERIFY(!m_sub->last("spBv1.0/plant/DBIRTH/rack3/node05").isNull());

    // The host goes offline with the same session. The bridge is then expected to reconnect and
    // wait again, so both log lines appear a second time.
    host.publish(stateTopic, hostState(false, session), true);
    QTRY_COMPARE(bridge.log().count("waiting for the primary host scada"), 2); // connected again
    QTRY_COMPARE(bridge.log().count("subscribed to spBv1.0/STATE/scada"), 2);
    // 50 changes of the alert while the host is away, each at its own time.
    QVector<qint64> sentAt;
    // 50 alert changes 20 ms apart while the host is away, each send time recorded. Change i sets
    // the alert true when i is odd.
    for (int i = 1; i <= 50; ++i) {
        sentAt.append(QDateTime::currentMSecsSinceEpoch());
        bridge.send(BridgeFixture::node(5, i % 2 == 1));
        QTest::qWait(20);
    }
    QTest::qWait(300);
    // Clears the subscriber so only what follows the host's return is counted.
    m_sub->clear();
    // The host returns with a newer session, which must bring the births and then the held
    // changes.
    host.publish(stateTopic, hostState(true, session + 1), true);
    QTRY_VERIFY(!m_sub->last(nbirth).isNull());
    QTRY_COMPARE_WITH_TIMEOUT(m_sub->on(ddata).size(), 50, 10000);
    QTest::qWait(300);

    QVector<QByteArray> order;
    for (const MqttSubscriber::Message& m : m_sub->messages())
        if (m.topic.contains("/rack3"))
            order.append(m.topic);
    QCOMPARE(order.mid(0, 2), (QVector<QByteArray>{nbirth, "spBv1.0/plant/DBIRTH/rack3/node05"}));
    // 52 messages: the NBIRTH, the DBIRTH and one DDATA per change.
    QCOMPARE(order.size(), 52);
    const QVector<MqttSubscriber::Message> history = m_sub->on(ddata);
    quint64 lastTime = 0;
    for (int i = 0; i < history.size(); ++i) {
        const SparkplugProto::Payload p = decoded(history[i].payload);
        const Metric* alert = metric(p, "ch1/m1/alert");
        QVERIFY2(alert, qPrintable(QString::number(i)));
        // Each held change is marked historical. The value alternates starting with true:
        // history[0] is (0 + 1) % 2 == 1, which is true.
        QVERIFY(alert->isHistorical);
        QCOMPARE(alert->boolean, (i + 1) % 2 == 1);
        // Its own time, as the datagram arrived, in order.
        QVERIFY(qAbs(qint64(alert->timestamp) - sentAt[i]) < 1000);
        QVERIFY(alert->timestamp >= lastTime);
        lastTime = alert->timestamp;
    }
}

// A rack2 bridge with primary host scada is fed before any STATE exists. It must subscribe to its
// NCMD topic and the STATE topic, and publish nothing for a second.
void TestSparkplugBridge::primaryHostGatesBirths()
{
    const QByteArray nbirth = "spBv1.0/plant/NBIRTH/rack2";
    const QByteArray ndeath = "spBv1.0/plant/NDEATH/rack2";
    const QByteArray dbirth = "spBv1.0/plant/DBIRTH/rack2/node05";
    const QByteArray stateTopic = "spBv1.0/STATE/scada";
    BridgeProcess bridge;
    bridge.start({"--broker", QStringLiteral("127.0.0.1:%1").arg(m_broker->port()), "--client-id",
                  "rack2-bridge", "--profile", "sparkplug", "--group-id", "plant", "--edge-node-id", "rack2",
                  "--primary-host", "scada"});
    // The guard is declared after the bridge, so it runs first and stops the timer that holds the
    // bridge by reference.
    const auto stopSending = qScopeGuard([this] { m_feeder.reset(); }); // before the bridge goes
    keepSending(bridge, {BridgeFixture::node(5, false)});
    QTRY_VERIFY(bridge.logged("waiting for the primary host scada"));
    QTRY_COMPARE(m_broker->subscriptions("rack2-bridge"),
                 (QStringList{"1 spBv1.0/plant/NCMD/rack2", "1 " + stateTopic}));
    QTest::qWait(1000);
    // Counts messages on m_sub whose topic contains "/rack2", which separates this bridge from
    // init's rack1 bridge.
    const auto fromRack2 = [this] {
        int n = 0;
        for (const MqttSubscriber::Message& m : m_sub->messages())
            n += m.topic.contains("/rack2") ? 1 : 0;
        return n;
    };
    QCOMPARE(fromRack2(), 0); // nothing before the host is online

    MqttSubscriber host(m_broker->port(), "spBv1.0/STATE/#");
    QTRY_VERIFY(host.subscribed());
    const qint64 t1 = QDateTime::currentMSecsSinceEpoch();
    host.publish(stateTopic, hostState(true, t1), true);
    QTRY_VERIFY(!m_sub->last(nbirth).isNull() && !m_sub->last(dbirth).isNull());
    const quint64 firstBdSeq = metric(decoded(m_sub->last(nbirth)), "bdSeq")->integer;

    // A STATE with a session 1000 ms older than the current one must only be logged as outdated.
    host.publish(stateTopic, hostState(false, t1 - 1000), true); // outdated: changes nothing
    QTRY_VERIFY(bridge.logged("ignored an outdated STATE"));
    // The offline STATE of the current session makes the bridge publish an NDEATH with its first
    // bdSeq, reconnect and wait for the host again.
    host.publish(stateTopic, hostState(false, t1), true); // the host's Will
    QTRY_VERIFY(!m_sub->last(ndeath).isNull());
    QCOMPARE(metric(decoded(m_sub->last(ndeath)), "bdSeq")->integer, firstBdSeq);
    QTRY_VERIFY(bridge.logged("reconnecting to the broker"));
    QTRY_COMPARE(bridge.log().count("waiting for the primary host scada"), 2);
    QTest::qWait(1000);
    QCOMPARE(m_sub->on(nbirth).size(), 1); // still away: no births

    // The newer session brings the births back. bdSeq advances by one modulo 256, so 255 would
    // become 0, and seq restarts at 0. The single NDEATH confirms no second death was sent.
    host.publish(stateTopic, hostState(true, t1 + 1), true);
    QTRY_COMPARE(m_sub->on(nbirth).size(), 2);
    QTRY_COMPARE(m_sub->on(dbirth).size(), 2);
    const SparkplugProto::Payload again = decoded(m_sub->last(nbirth));
    QCOMPARE(metric(again, "bdSeq")->integer, (firstBdSeq + 1) % 256); // a new connection
    QCOMPARE(again.seq, 0u);
    QCOMPARE(m_sub->on(ndeath).size(), 1);
}

QTEST_GUILESS_MAIN(TestSparkplugBridge)
#include "tst_sparkplugbridge.moc"
