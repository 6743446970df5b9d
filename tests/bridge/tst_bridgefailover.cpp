#include "bridgefixture.h"
#include "bridgeprocess.h"
#include "mosquittobroker.h"
#include "mqttsubscriber.h"
#include "sparkplugfixture.h"
#include "sparkplugproto.h"

#include <QtTest>

// dral-status-bridge with two brokers: it is on one at a time, moves to the
// other when its broker is gone for longer than the bound, and comes back;
// in the Sparkplug profile a primary host offline on one broker sends it to
// the next.
class TestBridgeFailover : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void movesToTheNextBrokerAndBack();
    void hostOfflineOnOneBrokerMovesOn();
};

namespace {

using SparkplugFixture::hostState;

// The bridge tries a lost broker for ten seconds, then the next one; with the
// back-off and the connection itself, well within this.
constexpr int MoveBoundMs = 20000;

QString brokerList(const MosquittoBroker& a, const MosquittoBroker& b)
{
    return QStringLiteral("127.0.0.1:%1,127.0.0.1:%2").arg(a.port()).arg(b.port());
}

QString connectedTo(const MosquittoBroker& broker)
{
    return QStringLiteral("connected to the broker 127.0.0.1:%1").arg(broker.port());
}

quint64 bdSeq(const QByteArray& payload)
{
    SparkplugProto::Payload p;
    SparkplugProto::decode(payload, p);
    for (const SparkplugProto::Metric& m : p.metrics)
        if (m.name == "bdSeq")
            return m.integer;
    return 999;
}

} // namespace

void TestBridgeFailover::initTestCase()
{
    QVERIFY2(!MosquittoBroker::program().isEmpty(), "mosquitto is missing: run scripts/install-deps.sh");
}

void TestBridgeFailover::movesToTheNextBrokerAndBack()
{
    MosquittoBroker a;
    MosquittoBroker b;
    QVERIFY2(a.start(), qPrintable(a.log()));
    QVERIFY2(b.start(), qPrintable(b.log()));
    auto subA = std::make_unique<MqttSubscriber>(a.port(), "dral/#");
    MqttSubscriber subB(b.port(), "dral/#");
    QTRY_VERIFY(subA->subscribed() && subB.subscribed());
    BridgeProcess bridge;
    bridge.start({"--broker", brokerList(a, b), "--client-id", "failover-bridge", "--keepalive", "5"});
    QTRY_VERIFY2(bridge.logged(connectedTo(a)), qPrintable(bridge.log()));
    bridge.send(BridgeFixture::node(4, false, 0.5f, 100));
    QTRY_COMPARE(subA->last("dral/node04/ch1/m1/state").isNull(), false);
    QCOMPARE(subB.messages().size(), 0); // never on two at once

    // The first broker goes; changes made meanwhile are kept for the second.
    subA.reset();
    a.stop();
    QElapsedTimer gone;
    gone.start();
    for (int i = 1; i <= 6; ++i) {
        bridge.send(BridgeFixture::node(4, i % 2 == 1, 0.5f, quint32(100 + i)));
        QTest::qWait(300);
    }
    QTRY_VERIFY2_WITH_TIMEOUT(bridge.logged(connectedTo(b)), qPrintable(bridge.log()), MoveBoundMs);
    qInfo("on the second broker %lld ms after the first stopped", gone.elapsed());
    QVERIFY(bridge.logged("moving to the broker 127.0.0.1:" + QString::number(b.port())));
    QTRY_COMPARE(subB.last("dral/bridge/online"), QByteArray("online")); // its birth there
    QVector<quint32> times;
    QTRY_VERIFY_WITH_TIMEOUT(subB.on("dral/node04/ch1/m1/state").size() >= 6, 5000);
    for (const MqttSubscriber::Message& m : subB.on("dral/node04/ch1/m1/state"))
        times.append(quint32(BridgeFixture::json(m.payload).value("module_time").toInt()));
    // Every change, in order; the retained state of a reassertion may follow.
    QCOMPARE(times.mid(0, 6), (QVector<quint32>{101, 102, 103, 104, 105, 106}));

    // The first is back and the second goes: the bridge returns.
    QVERIFY2(a.start(), qPrintable(a.log()));
    MqttSubscriber subA2(a.port(), "dral/#");
    QTRY_VERIFY(subA2.subscribed());
    b.stop();
    QTRY_VERIFY_WITH_TIMEOUT(bridge.log().count(connectedTo(a)) == 2, MoveBoundMs);
    QTRY_COMPARE(subA2.last("dral/bridge/online"), QByteArray("online"));
    QVERIFY(bridge.running());
}

void TestBridgeFailover::hostOfflineOnOneBrokerMovesOn()
{
    const QByteArray stateTopic = "spBv1.0/STATE/scada";
    const QByteArray nbirth = "spBv1.0/plant/NBIRTH/rack1";
    const QByteArray ndeath = "spBv1.0/plant/NDEATH/rack1";
    MosquittoBroker a;
    MosquittoBroker b;
    QVERIFY2(a.start(), qPrintable(a.log()));
    QVERIFY2(b.start(), qPrintable(b.log()));
    // The host application is on both brokers, as Sparkplug hosts are.
    MqttSubscriber hostA(a.port(), "spBv1.0/#");
    MqttSubscriber hostB(b.port(), "spBv1.0/#");
    QTRY_VERIFY(hostA.subscribed() && hostB.subscribed());
    const qint64 session = QDateTime::currentMSecsSinceEpoch();
    hostA.publish(stateTopic, hostState(true, session), true);
    hostB.publish(stateTopic, hostState(true, session), true);

    BridgeProcess bridge;
    bridge.start({"--broker", brokerList(a, b), "--client-id", "failover-bridge", "--profile", "sparkplug",
                  "--group-id", "plant", "--edge-node-id", "rack1", "--primary-host", "scada"});
    QTRY_VERIFY(!hostA.last(nbirth).isNull());
    QCOMPARE(bdSeq(hostA.last(nbirth)), 0u);
    QVERIFY(hostB.last(nbirth).isNull());

    // Offline on the first broker only: the bridge says its death there and moves on.
    hostA.publish(stateTopic, hostState(false, session), true);
    QTRY_VERIFY(!hostA.last(ndeath).isNull());
    QCOMPARE(bdSeq(hostA.last(ndeath)), 0u);
    QTRY_VERIFY_WITH_TIMEOUT(!hostB.last(nbirth).isNull(), 5000);
    QCOMPARE(bdSeq(hostB.last(nbirth)), 1u); // the next connection's
    QVERIFY(bridge.logged("the primary host is offline on this broker: moving to the broker"));
    QTest::qWait(1000);
    QCOMPARE(hostA.on(nbirth).size(), 1);
    QCOMPARE(hostB.on(nbirth).size(), 1);
}

QTEST_GUILESS_MAIN(TestBridgeFailover)
#include "tst_bridgefailover.moc"
