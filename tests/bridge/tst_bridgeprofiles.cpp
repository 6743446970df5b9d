/*
 * Drives PlainProfile and SparkplugProfile directly with NodeStatus messages from BridgeFixture
 * and SimStatusModel, and inspects the MqttMessage lists they fill, with no broker involved. The
 * profiles keep per-node state from one call to the next. That makes the order of birth, status,
 * silent, disconnected and valuesLost calls within a test part of what it checks. Outbox and
 * PublishQueue are tested on their own. Outbox holds messages until the id given at markSent is
 * acknowledged and replays them after resendAll. PublishQueue keeps its bytes under a bound by
 * dropping values ahead of state changes. Sparkplug payloads are decoded back so single metrics
 * can be checked by name.
 */
#include "bridgefixture.h"
#include "meassettings.h"
#include "meassettingstype.h"
#include "outbox.h"
#include "plainprofile.h"
#include "publishqueue.h"
#include "simstatusmodel.h"
#include "sparkplugprofile.h"

#include <QtTest>

#include <cmath>
#include <limits>

// What the two profiles make of node states, without a broker: report by
// exception, state changes, silence, births and deaths; the outbox that
// carries state changes across a lost connection, and the packets values go
// out in.
class TestBridgeProfiles : public QObject
{
    Q_OBJECT

private slots:
    void valueFilter_data();
    void valueFilter();
    void plainStateChangesOnly();
    void plainRelaysListedOnceEnabled();
    void plainSilenceAndReturn();
    void plainBridgeTopics();
    void plainValuesAgainAfterReconnect();
    void sparkplugRebirthAfterReconnect();
    void sparkplugLayoutChangeRebirths();
    void sparkplugWillFollowsSession_data();
    void sparkplugWillFollowsSession();
    void outboxOrderAndAcknowledgement();
    void outboxFullDropsOldest();
    void publishQueueBound_data();
    void publishQueueBound();
    void publishQueueTakesInOrder();
    void valueQualityFollowsTheChannel_data();
    void valueQualityFollowsTheChannel();
    void sparkplugBirthNamesUnits();
};

Q_DECLARE_METATYPE(MqttMessage)

namespace {

// Topics kept in output order, so a test can compare a whole output list in one QCOMPARE.
QVector<QByteArray> topics(const QVector<MqttMessage>& messages)
{
    QVector<QByteArray> out;
    for (const MqttMessage& m : messages)
        out.append(m.topic);
    return out;
}

// Returns the first message with that topic, or null. The pointer goes into messages, so it stays
// usable only while that vector is not changed.
const MqttMessage* find(const QVector<MqttMessage>& messages, const QByteArray& topic)
{
    for (const MqttMessage& m : messages)
        if (m.topic == topic)
            return &m;
    return nullptr;
}

// A QoS 1, retained, durable message. The Outbox tests only ever look at its topic.
MqttMessage message(const char* topic)
{
    return {topic, "x", 1, true, true};
}

// The decode result is ignored, so a payload that does not decode shows up only as failing checks
// further on.
SparkplugProto::Payload payload(const MqttMessage& m)
{
    SparkplugProto::Payload p;
    SparkplugProto::decode(m.payload, p);
    return p;
}

// Returns the first metric with that name, or null. It points into p, so p must outlive the
// result.
const SparkplugProto::Metric* metric(const SparkplugProto::Payload& p, const QByteArray& name)
{
    for (const SparkplugProto::Metric& m : p.metrics)
        if (m.name == name)
            return &m;
    return nullptr;
}

} // namespace

// Read against the fs value, a 5 percent deadband is 0.05. From 0.5, the values 0.52, 0.54 and
// 0.46 all stay inside it. 0.5625 is sent because it is measured from 0.5, the last value sent,
// not from 0.53; in the Sparkplug row, 0.57 is then only 0.0075 from 0.5625. maxRate 10 holds the
// moved 0.6 at 50 and 99 and lets it out at 100. Deadband 0 still drops an exact repeat. NaN
// counts as a change once, and so does the return to a number.
void TestBridgeProfiles::valueFilter_data()
{
    QTest::addColumn<double>("deadband"); // percent
    QTest::addColumn<double>("maxRate");
    QTest::addColumn<QVector<float>>("fs");
    QTest::addColumn<QVector<int>>("ms");
    QTest::addColumn<QVector<bool>>("sent");
    QTest::addColumn<bool>("sparkplug");
    const float nan = std::nanf("");
    QTest::newRow("inside the band") << 5.0 << 0.0 << QVector<float>{0.5f, 0.52f, 0.54f, 0.46f}
                                     << QVector<int>{0, 1, 2, 3} << QVector<bool>{true, false, false, false}
                                     << false;
    QTest::newRow("band measured from the last value sent")
        << 5.0 << 0.0 << QVector<float>{0.5f, 0.53f, 0.5625f} << QVector<int>{0, 1, 2}
        << QVector<bool>{true, false, true} << false;
    QTest::newRow("rate limit holds a moved value until the interval passed")
        << 1.0 << 10.0 << QVector<float>{0.5f, 0.6f, 0.6f, 0.6f} << QVector<int>{0, 50, 99, 100}
        << QVector<bool>{true, false, false, true} << false;
    QTest::newRow("no rate limit") << 1.0 << 0.0 << QVector<float>{0.5f, 0.6f, 0.7f} << QVector<int>{0, 0, 0}
                                   << QVector<bool>{true, true, true} << false;
    QTest::newRow("deadband 0 sends changes, not repeats")
        << 0.0 << 0.0 << QVector<float>{0.5f, 0.5f, 0.5001f} << QVector<int>{0, 1, 2}
        << QVector<bool>{true, false, true} << false;
    QTest::newRow("NaN is news once")
        << 1.0 << 0.0 << QVector<float>{0.5f, nan, nan, 0.5f} << QVector<int>{0, 1, 2, 3}
        << QVector<bool>{true, true, false, true} << false;
    QTest::newRow("Sparkplug: band measured from the last value sent")
        << 5.0 << 0.0 << QVector<float>{0.5f, 0.52f, 0.5625f, 0.57f} << QVector<int>{0, 1, 2, 3}
        << QVector<bool>{true, false, true, false} << true;
}

void TestBridgeProfiles::valueFilter()
{
    QFETCH(double, deadband);
    QFETCH(double, maxRate);
    QFETCH(QVector<float>, fs);
    QFETCH(QVector<int>, ms);
    QFETCH(QVector<bool>, sent);
    QFETCH(bool, sparkplug);
    BridgeConfig config;
    config.deadbandPercent = deadband;
    config.maxRate = maxRate;
    if (sparkplug) {
        SparkplugProfile profile(config);
        profile.birth(0);
        for (int i = 0; i < fs.size(); ++i) {
            QVector<MqttMessage> out;
            // Every call reports node 1 again with only fs changed. The times share one offset, so
            // only their differences matter.
            profile.status(BridgeFixture::node(1, false, fs[i]), 1000000 + ms[i], out);
            QCOMPARE(out.size(), i == 0 || sent[i] ? 1 : 0); // the birth, then data with the value
            // value(0) gives a default message when out is empty, so this check also runs when
            // nothing was sent.
            QCOMPARE(bool(metric(payload(out.value(0)), "ch1/m1/fs")), sent[i]);
        }
        return;
    }
    PlainProfile profile(config);
    const QByteArray topic = "dral/node01/ch1/m1/value";
    for (int i = 0; i < fs.size(); ++i) {
        QVector<MqttMessage> out;
        profile.status(BridgeFixture::node(1, false, fs[i]), 1000000 + ms[i], out);
        QCOMPARE(bool(find(out, topic)), sent[i]);
        if (const MqttMessage* m = find(out, topic)) {
            // Values go out at QoS 0, are not retained and are not kept for resending, unlike
            // state messages.
            QCOMPARE(m->qos, 0);
            QVERIFY(!m->retain && !m->durable);
        }
    }
}

// The first report publishes measurement, channel and node state. An identical report publishes
// nothing. Flipping the alert publishes the measurement state alone, as QoS 1, retained and
// durable, with the receive time passed in.
void TestBridgeProfiles::plainStateChangesOnly()
{
    PlainProfile profile{BridgeConfig()};
    QVector<MqttMessage> first, same, changed;
    profile.status(BridgeFixture::node(1, false), 1000, first);
    profile.status(BridgeFixture::node(1, false), 1100, same);
    profile.status(BridgeFixture::node(1, true), 1200, changed);
    QVERIFY(find(first, "dral/node01/ch1/m1/state"));
    QVERIFY(find(first, "dral/node01/ch1/state"));
    QVERIFY(find(first, "dral/node01/status"));
    QVERIFY(same.isEmpty());
    QCOMPARE(topics(changed), QVector<QByteArray>{"dral/node01/ch1/m1/state"});
    const MqttMessage& m = changed.first();
    QCOMPARE(m.qos, 1);
    QVERIFY(m.retain && m.durable);
    const QJsonObject o = BridgeFixture::json(m.payload);
    QCOMPARE(o.value("alert").toBool(), true);
    QCOMPARE(o.value("seq").toInt(), 3); // the node's third datagram
    QCOMPARE(o.value("received").toInt(), 1200);
}

void TestBridgeProfiles::plainRelaysListedOnceEnabled()
{
    PlainProfile profile{BridgeConfig()};
    NodeStatus msg = BridgeFixture::node(2, false);
    QVector<MqttMessage> out;
    profile.status(msg, 1000, out);
    QVERIFY(find(out, "dral/node02/relay1/state"));
    QVERIFY(!find(out, "dral/node02/relay2/state"));

    msg.relays.bits = (1u << 24) | (1u << 25) | (1u << 9); // relay 2 enabled, physically on
    out.clear();
    profile.status(msg, 1100, out);
    // Only relay 2 appears, because relay 1's unchanged state is not sent again.
    QCOMPARE(topics(out), QVector<QByteArray>{"dral/node02/relay2/state"});
    const QJsonObject o = BridgeFixture::json(out.first().payload);
    QCOMPARE(o.value("physical").toBool(), true);
    // The default of true means a missing logic field fails the check instead of passing as false.
    QCOMPARE(o.value("logic").toBool(true), false);

    msg.relays.bits = 1u << 24; // relay 2 no longer enabled: said once
    out.clear();
    profile.status(msg, 1200, out);
    QCOMPARE(topics(out), QVector<QByteArray>{"dral/node02/relay2/state"});
    QCOMPARE(BridgeFixture::json(out.first().payload).value("enabled").toBool(true), false);
}

void TestBridgeProfiles::plainSilenceAndReturn()
{
    PlainProfile profile{BridgeConfig()};
    QVector<MqttMessage> out;
    profile.status(BridgeFixture::node(7, true), 1000, out);
    out.clear();
    // Silence publishes the node status "silent" first. Then each measurement state follows,
    // marked silent but keeping the seq of the last report.
    profile.silent(7, 2000, out);
    QCOMPARE(out.first().topic, QByteArray("dral/node07/status"));
    QCOMPARE(out.first().payload, QByteArray("silent"));
    const MqttMessage* state = find(out, "dral/node07/ch1/m1/state");
    QVERIFY(state);
    QCOMPARE(BridgeFixture::json(state->payload).value("quality").toString(), QStringLiteral("silent"));
    QCOMPARE(BridgeFixture::json(state->payload).value("seq").toInt(), 1); // the state it last had

    out.clear();
    profile.silent(7, 3000, out);
    QVERIFY(out.isEmpty()); // said once

    // On return, the status is online again and the state carries the new seq 2. The value is sent
    // again although it did not move.
    profile.status(BridgeFixture::node(7, true), 4000, out);
    QCOMPARE(find(out, "dral/node07/status")->payload, QByteArray("online"));
    QCOMPARE(BridgeFixture::json(find(out, "dral/node07/ch1/m1/state")->payload).value("seq").toInt(), 2);
    QVERIFY(find(out, "dral/node07/ch1/m1/value"));
}

// The bridge's own presence topic sits under the configured prefix. The will, goodbye and the
// single birth message all use it, so the retained online is replaced by offline whether the
// bridge leaves cleanly or its connection drops.
void TestBridgeProfiles::plainBridgeTopics()
{
    BridgeConfig config;
    config.prefix = "plant/rack2";
    PlainProfile profile(config);
    const MqttMessage will = profile.will(0);
    QCOMPARE(will.topic, QByteArray("plant/rack2/bridge/online"));
    QCOMPARE(will.payload, QByteArray("offline"));
    QVERIFY(will.retain);
    QCOMPARE(will.qos, 1);
    QCOMPARE(profile.goodbye().payload, QByteArray("offline"));
    const QVector<MqttMessage> birth = profile.birth(3);
    QCOMPARE(birth.size(), 1);
    QCOMPARE(birth.first().payload, QByteArray("online"));
    QVERIFY(birth.first().retain);
}

void TestBridgeProfiles::plainValuesAgainAfterReconnect()
{
    PlainProfile profile{BridgeConfig()};
    profile.birth(0);
    QVector<MqttMessage> out;
    profile.status(BridgeFixture::node(1, false, 0.5f), 1000, out);
    QVERIFY(find(out, "dral/node01/ch1/m1/value"));
    out.clear();
    // The same 0.5 again is held back by the deadband.
    profile.status(BridgeFixture::node(1, false, 0.5f), 2000, out);
    QVERIFY(!find(out, "dral/node01/ch1/m1/value"));

    profile.birth(1); // what went out meanwhile may have been lost
    out.clear();
    profile.status(BridgeFixture::node(1, false, 0.5f), 3000, out);
    QVERIFY(find(out, "dral/node01/ch1/m1/value"));
    QVERIFY(!find(out, "dral/node01/ch1/m1/state")); // states are replayed by the sender instead

    out.clear();
    profile.status(BridgeFixture::node(1, false, 0.5f), 4000, out);
    QVERIFY(!find(out, "dral/node01/ch1/m1/value"));
    profile.valuesLost(); // left out while the broker took less than was sent
    out.clear();
    profile.status(BridgeFixture::node(1, false, 0.5f), 5000, out);
    QVERIFY(find(out, "dral/node01/ch1/m1/value"));
}

void TestBridgeProfiles::sparkplugRebirthAfterReconnect()
{
    SparkplugProfile profile{BridgeConfig()};
    // birth(0) returns only the NBIRTH with seq 0. status appends to out, so node 3's first
    // message follows it with seq 1, and the alert change goes out as DDATA with seq 2.
    QVector<MqttMessage> out = profile.birth(0);
    QCOMPARE(topics(out), QVector<QByteArray>{"spBv1.0/dral/NBIRTH/status-bridge"});
    profile.status(BridgeFixture::node(3, false), 1000, out);
    QCOMPARE(payload(out.last()).seq, 1u);
    profile.status(BridgeFixture::node(3, true), 1100, out);
    QCOMPARE(out.last().topic, QByteArray("spBv1.0/dral/DDATA/status-bridge/node03"));
    QCOMPARE(payload(out.last()).seq, 2u);

    profile.disconnected();
    out.clear();
    // While disconnected, changes are recorded and not sent: false at 1200, the same at 1250, true
    // at 1300.
    profile.status(BridgeFixture::node(3, false), 1200, out); // while away: nothing is sent
    profile.status(BridgeFixture::node(3, false), 1250, out);
    profile.status(BridgeFixture::node(3, true), 1300, out);
    QVERIFY(out.isEmpty());

    // Births with the present state, then the changes on the way there as history.
    out = profile.birth(1);
    QCOMPARE(topics(out), (QVector<QByteArray>{"spBv1.0/dral/NBIRTH/status-bridge",
                                               "spBv1.0/dral/DBIRTH/status-bridge/node03",
                                               "spBv1.0/dral/DDATA/status-bridge/node03",
                                               "spBv1.0/dral/DDATA/status-bridge/node03"}));
    // The rebirth restarts seq at 0. Only 1200 and 1300 changed the state, so two historical DDATA
    // follow the births.
    for (int i = 0; i < out.size(); ++i)
        QCOMPARE(payload(out[i]).seq, quint64(i));
    QCOMPARE(payload(out[0]).metrics.first().integer, 1u); // bdSeq of session 1
    const auto alertIn = [](const SparkplugProto::Payload& p) -> const SparkplugProto::Metric* {
        for (const SparkplugProto::Metric& m : p.metrics)
            if (m.name == "ch1/m1/alert")
                return &m;
        return nullptr;
    };
    const SparkplugProto::Payload dbirth = payload(out[1]);
    QCOMPARE(alertIn(dbirth)->boolean, true);
    QVERIFY(!alertIn(dbirth)->isHistorical);
    const SparkplugProto::Payload first = payload(out[2]);
    const SparkplugProto::Payload second = payload(out[3]);
    QCOMPARE(alertIn(first)->boolean, false);
    QVERIFY(alertIn(first)->isHistorical);
    QCOMPARE(alertIn(first)->timestamp, 1200u);
    QCOMPARE(alertIn(second)->boolean, true);
    QCOMPARE(alertIn(second)->timestamp, 1300u);
    QVERIFY(!alertIn(second)->isNull);

    profile.disconnected();
    out = profile.birth(2);
    QCOMPARE(out.size(), 2); // the history went out once
}

void TestBridgeProfiles::sparkplugLayoutChangeRebirths()
{
    SparkplugProfile profile{BridgeConfig()};
    QVector<MqttMessage> out = profile.birth(0);
    NodeStatus msg = BridgeFixture::node(4, false);
    profile.status(msg, 1000, out);
    StatusFixture::meas(StatusFixture::channel(msg, 2), 0, 5); // a new channel brings new metrics
    out.clear();
    profile.status(msg, 1100, out);
    // A channel that brings new metrics is announced with a fresh DBIRTH instead of DDATA.
    QCOMPARE(topics(out), QVector<QByteArray>{"spBv1.0/dral/DBIRTH/status-bridge/node04"});
    out.clear();
    profile.silent(4, 2000, out);
    // Silence ends the device with a DDEATH that carries no metrics.
    QCOMPARE(topics(out), QVector<QByteArray>{"spBv1.0/dral/DDEATH/status-bridge/node04"});
    QVERIFY(payload(out.first()).metrics.isEmpty());
}

// bdSeq is the session number wrapped at 256, so session 256 gives 0 again.
void TestBridgeProfiles::sparkplugWillFollowsSession_data()
{
    QTest::addColumn<quint32>("session");
    QTest::addColumn<quint64>("bdSeq");
    QTest::newRow("first") << 0u << quint64(0);
    QTest::newRow("second") << 1u << quint64(1);
    QTest::newRow("wraps at 256") << 256u << quint64(0);
}

void TestBridgeProfiles::sparkplugWillFollowsSession()
{
    QFETCH(quint32, session);
    QFETCH(quint64, bdSeq);
    SparkplugProfile profile{BridgeConfig()};
    // The NDEATH will is QoS 1, not retained and has no seq. Its bdSeq must equal that of the same
    // session's NBIRTH so a host can pair them.
    const MqttMessage will = profile.will(session);
    QCOMPARE(will.topic, QByteArray("spBv1.0/dral/NDEATH/status-bridge"));
    QCOMPARE(will.qos, 1);
    QVERIFY(!will.retain);
    const SparkplugProto::Payload p = payload(will);
    QVERIFY(!p.hasSeq);
    QCOMPARE(p.metrics.size(), 1);
    QCOMPARE(p.metrics.first().name, QByteArray("bdSeq"));
    QCOMPARE(p.metrics.first().integer, bdSeq);
    const SparkplugProto::Payload birth = payload(profile.birth(session).first());
    QCOMPARE(birth.metrics.first().integer, bdSeq);
}

void TestBridgeProfiles::outboxOrderAndAcknowledgement()
{
    Outbox box(10);
    for (const char* t : {"a", "b", "c"})
        box.push(message(t));
    QCOMPARE(box.nextUnsent()->topic, QByteArray("a"));
    // markSent ties the oldest unsent message to a packet id: a gets 11 and b gets 12, so c is
    // next.
    box.markSent(11);
    box.markSent(12);
    QCOMPARE(box.nextUnsent()->topic, QByteArray("c"));
    box.acknowledge(11);
    // Acknowledging 11 removes a. size counts every message not yet acknowledged, sent or not.
    QCOMPARE(box.size(), 2);
    box.acknowledge(99); // unknown: ignored
    QCOMPARE(box.size(), 2);

    box.resendAll(); // the connection was lost before "b" was acknowledged
    box.push(message("d"));
    QVector<QByteArray> replay;
    int mid = 20;
    while (const MqttMessage* m = box.nextUnsent()) {
        replay.append(m->topic);
        box.markSent(mid++);
    }
    // resendAll makes the held messages unsent again in their order, so b and c replay before d,
    // which was pushed after it.
    QCOMPARE(replay, (QVector<QByteArray>{"b", "c", "d"}));
    // Acknowledgements may arrive in any order.
    box.acknowledge(21);
    box.acknowledge(20);
    box.acknowledge(22);
    QCOMPARE(box.size(), 0);
}

void TestBridgeProfiles::outboxFullDropsOldest()
{
    Outbox box(3);
    QVERIFY(box.push(message("1")));
    box.markSent(1);
    QVERIFY(box.push(message("2")));
    QVERIFY(box.push(message("3")));
    // At capacity 3 the fourth push returns false and counts one drop. The message dropped is the
    // oldest one, 1, although it was already sent, while 4 is kept.
    QVERIFY(!box.push(message("4")));
    QCOMPARE(box.dropped(), 1u);
    QCOMPARE(box.nextUnsent()->topic, QByteArray("2"));
    box.resendAll();
    QVector<QByteArray> order;
    while (const MqttMessage* m = box.nextUnsent()) {
        order.append(m->topic);
        box.markSent(order.size());
    }
    QCOMPARE(order, (QVector<QByteArray>{"2", "3", "4"}));
}

using Pushes = QVector<QPair<quint64, int>>;

void TestBridgeProfiles::publishQueueBound_data()
{
    // Each push: a ticket (0 for a value) and the payload's size; what stays, by ticket or 'v' + index.
    QTest::addColumn<Pushes>("pushes");
    QTest::addColumn<qint64>("maxBytes");
    QTest::addColumn<QStringList>("kept");
    QTest::addColumn<int>("dropped");
    // one is the queued size of a 100-byte payload on a three-byte topic. Every test topic t/N
    // with N below 10 has that length, so each 100-byte push costs exactly one.
    const qint64 one = PublishQueue::sizeOf(MqttMessage{"t/0", QByteArray(100, 'p'), 0, false, false});
    QTest::newRow("within the bound")
        << Pushes{{0, 100}, {0, 100}, {1, 100}} << 3 * one << QStringList{"v0", "v1", "t1"} << 0;
    QTest::newRow("one over: the oldest value goes")
        << Pushes{{0, 100}, {0, 100}, {0, 100}, {0, 100}} << 3 * one << QStringList{"v1", "v2", "v3"} << 1;
    // With t1, t2 and v2 filling the bound, v3 pushes out v2, the oldest value, rather than a
    // state change.
    QTest::newRow("state changes are passed over for the oldest value")
        << Pushes{{1, 100}, {2, 100}, {0, 100}, {0, 100}} << 3 * one << QStringList{"t1", "t2", "v3"} << 1;
    // With no value to drop, the queue keeps all four state changes past the bound.
    QTest::newRow("state changes alone stay past the bound")
        << Pushes{{1, 100}, {2, 100}, {3, 100}, {4, 100}} << 3 * one << QStringList{"t1", "t2", "t3", "t4"}
        << 0;
    // With three values queued, the 300-byte v3 does not fit after dropping v0 alone, so v1 goes
    // as well.
    QTest::newRow("a long value pushes out several")
        << Pushes{{0, 100}, {0, 100}, {0, 100}, {0, 300}} << 4 * one << QStringList{"v2", "v3"} << 2;
}

void TestBridgeProfiles::publishQueueBound()
{
    QFETCH(Pushes, pushes);
    QFETCH(qint64, maxBytes);
    QFETCH(QStringList, kept);
    QFETCH(int, dropped);
    PublishQueue queue(maxBytes);
    for (int i = 0; i < pushes.size(); ++i) {
        const QByteArray topic = "t/" + QByteArray::number(i);
        queue.push(
            MqttMessage{topic, QByteArray(pushes[i].second, 'p'), pushes[i].first ? 1 : 0, false, false}, 7,
            pushes[i].first);
    }
    std::vector<PublishQueue::Entry> all;
    queue.take(all, std::numeric_limits<qint64>::max());
    QStringList names;
    for (const PublishQueue::Entry& e : all)
        names << (e.ticket ? QStringLiteral("t%1").arg(e.ticket)
                           : QStringLiteral("v%1").arg(QString::fromUtf8(e.message.topic.mid(2))));
    QCOMPARE(names, kept);
    QCOMPARE(int(queue.takeDropped()), dropped);
    // Taking everything must bring the byte count back to zero.
    QCOMPARE(queue.bytes(), qint64(0));
    QVERIFY(queue.isEmpty());
}

void TestBridgeProfiles::publishQueueTakesInOrder()
{
    PublishQueue queue(1 << 20);
    const MqttMessage m{"a/b", QByteArray(1000, 'p'), 0, false, false};
    for (int i = 0; i < 10; ++i)
        queue.push(m, quint32(i), 0);
    std::vector<PublishQueue::Entry> batch;
    queue.take(batch, 2 * PublishQueue::sizeOf(m) + 1); // past two: the third ends the batch
    QCOMPARE(int(batch.size()), 3);
    QCOMPARE(batch.front().session, quint32(0));
    QCOMPARE(queue.size(), 7);
    QCOMPARE(queue.bytes(), 7 * PublishQueue::sizeOf(m));
    batch.clear();
    queue.take(batch, 1); // at least one, however small the batch
    QCOMPARE(int(batch.size()), 1);
    // The second take starts at session 3, right after the three already taken.
    QCOMPARE(batch.front().session, quint32(3));
}

void TestBridgeProfiles::valueQualityFollowsTheChannel_data()
{
    QTest::addColumn<bool>("sparkplug");
    QTest::newRow("plain") << false;
    QTest::newRow("sparkplug") << true;
}

// A channel without valid data: its values go out at once, marked bad, though
// they moved less than the deadband; good again when the data is.
void TestBridgeProfiles::valueQualityFollowsTheChannel()
{
    QFETCH(bool, sparkplug);
    BridgeConfig config;
    // maxRate 0 turns the rate limit off, so only quality and the deadband decide what is sent.
    config.maxRate = 0;
    std::unique_ptr<BridgeProfile> profile;
    if (sparkplug)
        profile = std::make_unique<SparkplugProfile>(config);
    else
        profile = std::make_unique<PlainProfile>(config);
    // Birth first, as in a connected session. Its messages are cleared before the first status.
    QVector<MqttMessage> out = profile->birth(0);
    // The quality the value of measurement 1 carried in out, "" when it was not sent.
    const auto valueQuality = [&]() -> QString {
        for (const MqttMessage& m : out) {
            if (!sparkplug && m.topic.endsWith("/ch1/m1/value"))
                return BridgeFixture::json(m.payload).value("quality").toString();
            if (sparkplug) {
                const SparkplugProto::Payload p = payload(m);
                // In Sparkplug a value counts as sent only when value, fs and base_fs all appear
                // in one payload. All three must share one quality.
                for (const char* name : {"ch1/m1/value", "ch1/m1/fs", "ch1/m1/base_fs"})
                    if (!metric(p, name))
                        return QString();
                const int q = metric(p, "ch1/m1/value")->quality;
                if (metric(p, "ch1/m1/fs")->quality != q || metric(p, "ch1/m1/base_fs")->quality != q)
                    return QStringLiteral("mixed");
                return q == SparkplugProto::QualityGood  ? "good"
                       : q == SparkplugProto::QualityBad ? "bad"
                                                         : "?";
            }
        }
        return QString();
    };
    NodeStatus msg = BridgeFixture::node(3, false, 0.5f);
    out.clear();
    profile->status(msg, 1000, out);
    QCOMPARE(valueQuality(), QString("good"));
    StatusFixture::channel(msg, 0).state = 1; // no valid data
    out.clear();
    profile->status(msg, 1100, out);
    QCOMPARE(valueQuality(), QString("bad"));
    out.clear();
    profile->status(msg, 1200, out); // nothing moved
    QCOMPARE(valueQuality(), QString());
    StatusFixture::channel(msg, 0).state = 2; // short circuit: still no valid data
    out.clear();
    profile->status(msg, 1300, out);
    // The quality is still bad, so moving from state 1 to state 2 is no news for the value.
    QCOMPARE(valueQuality(), QString());
    StatusFixture::channel(msg, 0).state = 0;
    out.clear();
    profile->status(msg, 1400, out);
    QCOMPARE(valueQuality(), QString("good"));
}

void TestBridgeProfiles::sparkplugBirthNamesUnits()
{
    SparkplugProfile profile{BridgeConfig()};
    profile.birth(0);
    QVector<MqttMessage> out;
    const SimStatusModel model(SimStatusModel::Layout::Mixed);
    const NodeStatus msg = model.status(2, 0.0, false);
    profile.status(msg, 1000, out);
    // The first status after birth yields only the node's DBIRTH.
    QCOMPARE(out.size(), 1);
    const SparkplugProto::Payload birth = payload(out.first());
    int values = 0;
    for (const SparkplugProto::Metric& m : birth.metrics) {
        if (!m.name.endsWith("/value") && !m.name.endsWith("/fs") && !m.name.endsWith("/base_fs")) {
            // Metrics other than value, fs and base_fs carry no unit, and a quality below 0 means
            // none is set.
            QVERIFY2(m.engUnit.isEmpty() && m.quality < 0, m.name.constData());
            continue;
        }
        QCOMPARE(m.quality, SparkplugProto::QualityGood);
        if (!m.name.endsWith("/value")) {
            QVERIFY2(m.engUnit.isEmpty(), m.name.constData()); // fractions of full scale
            continue;
        }
        ++values;
        // The type metric sits under the same channel and measurement prefix as the value, so
        // ch1/m1/value leads to ch1/m1/type. Its code picks the MeasSettings type whose sourceUnit
        // the value's engUnit must match.
        const QByteArray prefix = m.name.left(m.name.lastIndexOf('/') + 1);
        const SparkplugProto::Metric* type = metric(birth, prefix + "type");
        QVERIFY(type);
        const QByteArray unit = MeasSettings::typeOfCode(int(type->integer))->sourceUnit();
        QVERIFY(!unit.isEmpty());
        QCOMPARE(m.engUnit, unit);
    }
    // More than three values shows that the Mixed layout produced several measurements, each
    // checked above.
    QVERIFY(values > 3);
}

QTEST_GUILESS_MAIN(TestBridgeProfiles)
#include "tst_bridgeprofiles.moc"
