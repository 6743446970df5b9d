/*
 * For each test, starts a private mosquitto broker, a subscriber on spBv1.0/# and the bridge
 * process, then feeds node datagrams to the bridge and decodes what the subscriber records. init
 * waits until the NBIRTH has arrived, so every test begins after the edge node's birth. cleanup
 * tears down the bridge, the subscriber and the broker in that order. The checks cover metric
 * contents, the seq counter across messages and its wrap, and NDEATH after both a kill and an
 * orderly termination.
 */
#include "bridgefixture.h"
#include "bridgeprocess.h"
#include "mosquittobroker.h"
#include "mqttsubscriber.h"
#include "sparkplugproto.h"

#include <QtTest>

// dral-status-bridge with the Sparkplug B profile against a private
// mosquitto: births, data, deaths, the sequence number and the Will.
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

private:
    std::unique_ptr<MosquittoBroker> m_broker;
    std::unique_ptr<MqttSubscriber> m_sub;
    std::unique_ptr<BridgeProcess> m_bridge;
};

namespace {

// Topics for group plant, edge node rack1 and device node05, matching the arguments given to the
// bridge in init.
const QByteArray kNBirth = "spBv1.0/plant/NBIRTH/rack1";
const QByteArray kNDeath = "spBv1.0/plant/NDEATH/rack1";
const QByteArray kDBirth = "spBv1.0/plant/DBIRTH/rack1/node05";
const QByteArray kDData = "spBv1.0/plant/DDATA/rack1/node05";
const QByteArray kDDeath = "spBv1.0/plant/DDEATH/rack1/node05";

// A decode failure only warns; the default payload it returns then fails the caller's checks.
SparkplugProto::Payload decoded(const QByteArray& bytes)
{
    SparkplugProto::Payload p;
    if (!SparkplugProto::decode(bytes, p))
        qWarning("undecodable Sparkplug payload");
    return p;
}

// Returns a pointer into p that stays valid while p lives, or null when no metric has that name.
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
    for (const MqttSubscriber::Message& m : sub.messages())
        if (!m.topic.contains("/NDEATH/"))
            out.append(decoded(m.payload).seq);
    return out;
}

} // namespace

void TestSparkplugBridge::initTestCase()
{
    QVERIFY2(!MosquittoBroker::program().isEmpty(), "mosquitto is missing: run scripts/install-deps.sh");
}

void TestSparkplugBridge::init()
{
    m_broker = std::make_unique<MosquittoBroker>();
    QVERIFY2(m_broker->start(), qPrintable(m_broker->log()));
    m_sub = std::make_unique<MqttSubscriber>(m_broker->port(), "spBv1.0/#");
    QTRY_VERIFY(m_sub->subscribed());
    m_bridge = std::make_unique<BridgeProcess>();
    m_bridge->start({"--broker", QStringLiteral("127.0.0.1:%1").arg(m_broker->port()), "--profile",
                     "sparkplug", "--group-id", "plant", "--edge-node-id", "rack1", "--max-rate", "0"});
    // No test starts before the NBIRTH, whose seq is 0.
    QTRY_VERIFY(!m_sub->last(kNBirth).isNull());
}

void TestSparkplugBridge::cleanup()
{
    // Torn down in the reverse order of creation.
    m_bridge.reset();
    m_sub.reset();
    m_broker.reset();
}

void TestSparkplugBridge::birthDataDeath()
{
    const SparkplugProto::Payload nbirth = decoded(m_sub->last(kNBirth));
    QVERIFY(nbirth.hasSeq);
    QCOMPARE(nbirth.seq, 0u);
    const SparkplugProto::Metric* bdSeq = metric(nbirth, "bdSeq");
    QVERIFY(bdSeq);
    QCOMPARE(bdSeq->type, quint32(SparkplugProto::Int64));
    QVERIFY(metric(nbirth, "Node Control/Rebirth"));

    // The first datagram for node 5 produces the DBIRTH for node05, with seq 1 after the NBIRTH's
    // 0.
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
    // DDATA carries only changed metrics: the alert flipped, the value did not.
    QVERIFY(!metric(ddata, "ch1/m1/value")); // unchanged: not repeated

    // No further datagram is sent; the DDEATH must arrive on its own within five seconds, with seq
    // 3.
    QTRY_VERIFY_WITH_TIMEOUT(!m_sub->last(kDDeath).isNull(), 5000);
    QCOMPARE(decoded(m_sub->last(kDDeath)).seq, 3u);

    QVector<QByteArray> order;
    for (const MqttSubscriber::Message& m : m_sub->messages())
        order.append(m.topic);
    QCOMPARE(order, (QVector<QByteArray>{kNBirth, kDBirth, kDData, kDDeath}));
}

void TestSparkplugBridge::seqWrapsAfter255()
{
    const int datagrams = 300;
    for (int k = 0; k < datagrams; ++k) {
        m_bridge->send(BridgeFixture::node(5, k % 2 == 1)); // every one after the first is a DDATA
        if (k % 50 == 49)
            QTRY_COMPARE(m_sub->messages().size(), k + 2); // the NBIRTH and one message per datagram
    }
    // 301 values: the NBIRTH's 0, then one per datagram. Index 256 must read 0 again, so the
    // counter runs from 0 to 255 and wraps.
    const QVector<quint64> seq = seqs(*m_sub);
    QCOMPARE(seq.size(), datagrams + 1);
    for (int i = 0; i < seq.size(); ++i)
        QCOMPARE(seq[i], quint64(i % 256));
}

void TestSparkplugBridge::deathCertificates_data()
{
    QTest::addColumn<bool>("kill");
    QTest::newRow("SIGKILL: the Will") << true;
    QTest::newRow("SIGTERM: said before leaving") << false;
}

void TestSparkplugBridge::deathCertificates()
{
    QFETCH(bool, kill);
    // Read before the bridge stops, because the NDEATH must repeat this bdSeq.
    const quint64 birthBdSeq = metric(decoded(m_sub->last(kNBirth)), "bdSeq")->integer;
    if (kill)
        m_bridge->kill();
    else
        m_bridge->terminate();
    QTRY_VERIFY(!m_sub->last(kNDeath).isNull());
    const SparkplugProto::Payload death = decoded(m_sub->last(kNDeath));
    QVERIFY(metric(death, "bdSeq"));
    QCOMPARE(metric(death, "bdSeq")->integer, birthBdSeq);
    // Exactly one NDEATH arrives in either case.
    QCOMPARE(m_sub->on(kNDeath).size(), 1);
}

QTEST_GUILESS_MAIN(TestSparkplugBridge)
#include "tst_sparkplugbridge.moc"
