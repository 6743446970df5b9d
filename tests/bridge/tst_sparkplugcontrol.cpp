/*
 * Tests the Sparkplug edge node's control logic without a broker: a SparkplugControl is given
 * hand-made topics and payloads, and its four signals are counted through QSignalSpy.
 * SparkplugCommand::read is tested alone for which NCMD payloads request a rebirth and what it
 * reports as ignored. HostState::parse is tested alone for which STATE JSON bodies it accepts. The
 * control tests keep one order: construct with a config and interval, attach Spies, call
 * connected(), then feed received(topic, payload, retained), with disconnected() followed by
 * connected() where a reconnect is modelled. The timing cases wait on the 300 ms interval with
 * QTRY_COMPARE and qWait, so they take real wall-clock time.
 */
#include "hoststate.h"
#include "sparkplugcommand.h"
#include "sparkplugcontrol.h"
#include "sparkplugproto.h"

#include <QSignalSpy>
#include <QtTest>

using SparkplugProto::Metric;

// What the Sparkplug edge node takes from the broker, without a broker: the
// NCMD payloads it answers or ignores, the primary host's STATE, and when
// births and rebirths are due.
class TestSparkplugControl : public QObject
{
    Q_OBJECT

private slots:
    void command_data();
    void command();
    void hostState_data();
    void hostState();
    void birthsFollowThePrimaryHost();
    void hostStateSequence_data();
    void hostStateSequence();
    void rebirthsAtMostOncePerInterval();
    void notTaken_data();
    void notTaken();
};

namespace {

// The NCMD topic that follows from config()'s group plant and edge node rack1; received() is fed
// on it as if the broker had delivered it.
const QByteArray kCommand = "spBv1.0/plant/NCMD/rack1";
// The STATE topic of a primary host named scada; subscriptions() is expected to list it only when
// config() is given that host.
const QByteArray kState = "spBv1.0/STATE/scada";
// The rebirth interval in milliseconds given to every control here; the timing test waits in
// multiples of it.
constexpr int IntervalMs = 300;

// Encodes the metrics with the same encoder the bridge uses and a fixed timestamp, so only the
// metrics differ between rows.
QByteArray commandPayload(const QVector<Metric>& metrics)
{
    SparkplugProto::Payload p;
    p.timestamp = 1700000000000ull;
    p.metrics = metrics;
    return SparkplugProto::encode(p);
}

// The ordinary request: a single Boolean true metric named SparkplugCommand::RebirthMetric.
QByteArray rebirth()
{
    return commandPayload({Metric::ofBool(SparkplugCommand::RebirthMetric, 1700000000000ull, true)});
}

// Builds the STATE body by text substitution, so state(true, -1) gives the literal body with
// timestamp -1 that the parser must refuse.
QByteArray state(bool online, qint64 timestamp)
{
    return QStringLiteral("{\"online\":%1,\"timestamp\":%2}")
        .arg(online ? "true" : "false")
        .arg(timestamp)
        .toUtf8();
}

// A Sparkplug profile config for group plant and edge node rack1; an empty primaryHost means there
// is no host to follow, and births are not held back.
BridgeConfig config(const QString& primaryHost = QString())
{
    BridgeConfig c;
    c.profile = BridgeConfig::Profile::Sparkplug;
    c.groupId = "plant";
    c.edgeNodeId = "rack1";
    c.primaryHost = primaryHost;
    return c;
}

// The control's signals, counted.
struct Spies
{
    // Each spy counts only signals emitted after it is built, so signals from before a Spies
    // exists are not seen.
    explicit Spies(SparkplugControl& c)
        : births(&c, &SparkplugControl::birthsDue), rebirths(&c, &SparkplugControl::rebirthDue),
          held(&c, &SparkplugControl::rebirthHeld), offline(&c, &SparkplugControl::hostOffline)
    {
    }
    // Sum of all four spies, used where a test asserts that nothing at all was emitted.
    int total() const { return births.count() + rebirths.count() + held.count() + offline.count(); }
    QSignalSpy births;
    QSignalSpy rebirths;
    QSignalSpy held;
    QSignalSpy offline;
};

} // namespace

// Each row gives a raw NCMD payload, whether read() must report a rebirth, and a fragment expected
// in the first ignored reason.
void TestSparkplugControl::command_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<bool>("rebirth");
    QTest::addColumn<QString>("ignored"); // a part of the first reason; empty: nothing ignored
    const quint64 ts = 1700000000000ull;
    const QByteArray name = SparkplugCommand::RebirthMetric;
    // NCMD metrics need not repeat the data type; the bridge's encoder always writes one.
    const QByteArray untyped = QByteArray("\x0a\x14") + name + QByteArray("\x70\x01");
    // A Boolean metric with an empty name, expected to be ignored as a metric without a name.
    Metric aliased = Metric::ofBool("", ts, true);
    QTest::newRow("Rebirth true") << rebirth() << true << "";
    // The hand-built metric is framed with a single char for its length, so this framing only
    // works while the metric stays short.
    QTest::newRow("Rebirth without a data type")
        << QByteArray("\x12") + char(untyped.size()) + untyped << true << "";
    // The rebirth is still honoured when another metric comes with it; only the other metric lands
    // in ignored, quoted by name.
    QTest::newRow("Rebirth with another metric")
        << commandPayload({Metric::ofBool(name, ts, true), Metric::ofBool("Node Control/Reboot", ts, true)})
        << true << "\"Node Control/Reboot\"";
    // A Boolean false is decoded but not acted on, and the reason shows the value as = false.
    QTest::newRow("Rebirth false") << commandPayload({Metric::ofBool(name, ts, false)}) << false << "= false";
    // Only a Boolean value counts: an unsigned 1, the string "true" and a null all give no rebirth
    // and the same reason.
    QTest::newRow("Rebirth as an integer")
        << commandPayload({Metric::ofInt(name, SparkplugProto::UInt32, ts, 1)}) << false
        << "without a Boolean value";
    QTest::newRow("Rebirth as a string")
        << commandPayload({Metric::ofString(name, ts, "true")}) << false << "without a Boolean value";
    QTest::newRow("Rebirth null") << commandPayload({Metric::ofTriState(name, ts, -1)}) << false
                                  << "without a Boolean value";
    // Other Node Control metrics are not handled; the reason names the metric in quotes.
    QTest::newRow("Reboot") << commandPayload({Metric::ofBool("Node Control/Reboot", ts, true)}) << false
                            << "\"Node Control/Reboot\"";
    QTest::newRow("metric by alias only") << commandPayload({aliased}) << false << "without a name";
    // A payload with an empty metrics list still decodes, yet gives nothing to act on and is
    // reported.
    QTest::newRow("no metrics") << commandPayload({}) << false << "without metrics";
    // Bytes that are not a Sparkplug payload give no rebirth and the undecodable reason.
    QTest::newRow("not protobuf") << QByteArray("\xff\xff\xff\xff", 4) << false << "undecodable";
    // Written by hand: the bridge's own encoder refuses such a name.
    const QByteArray longName =
        QByteArray("\x0a\x64") + QByteArray(100, 'x') + QByteArray("\x20\x0b\x70\x01");
    // The oversized name makes the whole payload undecodable, not just one ignored metric.
    QTest::newRow("metric name longer than any of the bridge's")
        << QByteArray("\x12") + char(longName.size()) + longName << false << "undecodable";
}

// Only the emptiness of ignored is compared directly; when a reason is expected, only the first
// entry is searched for the fragment, and the whole list is printed on failure.
void TestSparkplugControl::command()
{
    QFETCH(QByteArray, payload);
    QFETCH(QString, ignored);
    const SparkplugCommand::Reading reading = SparkplugCommand::read(payload);
    QTEST(reading.rebirth, "rebirth");
    QCOMPARE(reading.ignored.isEmpty(), ignored.isEmpty());
    if (!ignored.isEmpty())
        QVERIFY2(reading.ignored.first().contains(ignored), qPrintable(reading.ignored.join("; ")));
}

// Valid rows need a JSON object with a Boolean online and a non-negative whole timestamp; extra
// members and member order do not matter. Invalid rows carry false and 0, which hostState() never
// compares.
void TestSparkplugControl::hostState_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<bool>("online");
    QTest::addColumn<qint64>("timestamp");
    QTest::newRow("online") << state(true, 1700000000123) << true << true << qint64(1700000000123);
    QTest::newRow("offline") << state(false, 5) << true << false << qint64(5);
    QTest::newRow("more members") << QByteArray("{\"timestamp\":7,\"online\":true,\"x\":1}") << true << true
                                  << qint64(7);
    // A bare text body with no JSON is refused.
    QTest::newRow("before version 3") << QByteArray("ONLINE") << false << false << qint64(0);
    QTest::newRow("online as text") << QByteArray("{\"online\":\"true\",\"timestamp\":1}") << false << false
                                    << qint64(0);
    QTest::newRow("no timestamp") << QByteArray("{\"online\":true}") << false << false << qint64(0);
    QTest::newRow("negative timestamp") << state(true, -1) << false << false << qint64(0);
    QTest::newRow("fractional timestamp")
        << QByteArray("{\"online\":true,\"timestamp\":1.5}") << false << false << qint64(0);
    QTest::newRow("array") << QByteArray("[true,1]") << false << false << qint64(0);
    QTest::newRow("empty") << QByteArray() << false << false << qint64(0);
}

// parse must fill why exactly when it fails: a reason on success, or none on failure, both fail
// the test.
void TestSparkplugControl::hostState()
{
    QFETCH(QByteArray, payload);
    HostState s;
    QString why;
    QTEST(HostState::parse(payload, s, why), "valid");
    QFETCH(bool, valid);
    QCOMPARE(why.isEmpty(), valid);
    if (!valid)
        return;
    QTEST(s.online, "online");
    QTEST(s.timestamp, "timestamp");
}

// Walks one control through a host session: births wait for an online STATE, an offline STATE with
// the birth's timestamp takes them back, and after a reconnect they wait again.
void TestSparkplugControl::birthsFollowThePrimaryHost()
{
    SparkplugControl plain(config(), IntervalMs);
    // Without a primary host, only the command topic is subscribed.
    QCOMPARE(plain.subscriptions(), QVector<QByteArray>{kCommand});
    Spies plainSpies(plain);
    plain.connected();
    QCOMPARE(plainSpies.births.count(), 1); // no host to wait for

    SparkplugControl c(config("scada"), IntervalMs);
    QCOMPARE(c.subscriptions(), (QVector<QByteArray>{kCommand, kState}));
    Spies spies(c);
    c.connected();
    QCOMPARE(spies.total(), 0);
    // A rebirth request before any birth emits nothing, not even rebirthHeld.
    c.received(kCommand, rebirth(), false); // nothing born yet to answer with
    QCOMPARE(spies.total(), 0);

    c.received(kState, state(true, 1000), true); // retained: how the host is now
    QCOMPARE(spies.births.count(), 1);
    QVERIFY(c.born());
    // 999 is older than the online at 1000, so it changes nothing.
    c.received(kState, state(false, 999), false); // late and outdated
    QCOMPARE(spies.offline.count(), 0);
    c.received(kState, state(false, 1000), false); // its Will: same timestamp as its birth
    QCOMPARE(spies.offline.count(), 1);
    QVERIFY(!c.born());

    // After the reconnect, the retained offline at 1000 matches what is already known, so neither
    // hostOffline nor a birth fires.
    c.disconnected();
    c.connected();
    c.received(kState, state(false, 1000), true); // still away: wait, do not leave again
    QCOMPARE(spies.offline.count(), 1);
    QCOMPARE(spies.births.count(), 1);
    // A newer online at 2000 gives the second birth.
    c.received(kState, state(true, 2000), false);
    QCOMPARE(spies.births.count(), 2);
    c.received(kState, state(true, 3000), false); // a new host session the death of which never came
    // A newer online while already born asks for a rebirth rather than a fresh birth.
    QCOMPARE(spies.rebirths.count(), 1);
    QCOMPARE(spies.births.count(), 2);
}

void TestSparkplugControl::hostStateSequence_data()
{
    // Steps: "on T" / "off T" (a STATE with timestamp T; "retained" after it when
    // the broker kept it), or "reconnect" (the bridge left and came back).
    QTest::addColumn<QStringList>("steps");
    // Each row ends with the expected counts of births, hostOffline and rebirthDue signals, and
    // born() after the last step. In the first row the offline at 2000 is remembered across the
    // reconnect, so the online at 1500 is older and stays ignored.
    QTest::addColumn<int>("births");
    QTest::addColumn<int>("offline");
    QTest::addColumn<int>("rebirths");
    QTest::addColumn<bool>("born");
    QTest::newRow("older online after offline: no births")
        << QStringList{"on 1000", "off 2000", "reconnect", "off 2000 retained", "on 1500"} << 1 << 1 << 0
        << false;
    // Arrival order does not matter: the online at 1500 loses to the offline at 2000 whether it
    // comes before or after the retained copy.
    QTest::newRow("older online arriving before the retained offline")
        << QStringList{"on 1000", "off 2000", "reconnect", "on 1500", "off 2000 retained"} << 1 << 1 << 0
        << false;
    QTest::newRow("newer online after offline: births")
        << QStringList{"on 1000", "off 2000", "reconnect", "off 2000 retained", "on 2500"} << 2 << 1 << 0
        << true;
    QTest::newRow("older offline while online: stays")
        << QStringList{"on 1000", "off 999"} << 1 << 0 << 0 << true;
    QTest::newRow("older online while online: no rebirth")
        << QStringList{"on 1000", "on 999"} << 1 << 0 << 0 << true;
    // Only the newest timestamp, the online at 3000, decides; each older STATE that arrives after
    // it is dropped, so there is one birth and no offline.
    QTest::newRow("newest of several, out of order")
        << QStringList{"on 3000", "off 1000", "on 2000", "off 2500"} << 1 << 0 << 0 << true;
}

// Each step is split on spaces: the first word picks online or offline, the second is the
// timestamp, and any third word marks it retained.
void TestSparkplugControl::hostStateSequence()
{
    QFETCH(QStringList, steps);
    SparkplugControl c(config("scada"), IntervalMs);
    Spies spies(c);
    c.connected();
    for (const QString& step : steps) {
        if (step == QLatin1String("reconnect")) {
            c.disconnected();
            c.connected();
            continue;
        }
        const QStringList words = step.split(QLatin1Char(' '));
        c.received(kState, state(words[0] == QLatin1String("on"), words[1].toLongLong()), words.size() > 2);
    }
    QTEST(int(spies.births.count()), "births");
    QTEST(int(spies.offline.count()), "offline");
    QTEST(int(spies.rebirths.count()), "rebirths");
    QTEST(c.born(), "born");
}

// With no primary host, births come on connected(), so the first request is answered at once;
// requests within the next interval are merged into one deferred rebirth.
void TestSparkplugControl::rebirthsAtMostOncePerInterval()
{
    SparkplugControl c(config(), IntervalMs);
    Spies spies(c);
    c.connected();
    c.received(kCommand, rebirth(), false);
    QCOMPARE(spies.rebirths.count(), 1); // at once

    // Twenty requests inside the interval give one rebirthHeld and no immediate rebirth.
    for (int i = 0; i < 20; ++i)
        c.received(kCommand, rebirth(), false);
    QCOMPARE(spies.rebirths.count(), 1);
    QCOMPARE(spies.held.count(), 1);         // data waits for the births due
    QTRY_COMPARE(spies.rebirths.count(), 2); // all twenty answered together
    // Waiting two more intervals shows that the merged answer was not followed by another.
    QTest::qWait(2 * IntervalMs);
    QCOMPARE(spies.rebirths.count(), 2);

    c.received(kCommand, rebirth(), false); // the interval has passed
    QCOMPARE(spies.rebirths.count(), 3);
    // A request right after the third rebirth falls inside a new interval and is held.
    c.received(kCommand, rebirth(), false);
    QCOMPARE(spies.held.count(), 2);
    c.disconnected(); // the births of the next connection answer it
    // No deferred rebirth fires after disconnected(), so the count stays at 3.
    QTest::qWait(2 * IntervalMs);
    QCOMPARE(spies.rebirths.count(), 3);
}

// Each row is a message the control must drop without any signal, with a fragment of the warning
// it must log.
void TestSparkplugControl::notTaken_data()
{
    QTest::addColumn<QByteArray>("topic");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<bool>("retained");
    QTest::addColumn<QString>("logged");
    QTest::newRow("retained Rebirth: from before the connection")
        << kCommand << rebirth() << true << "ignored a retained command";
    QTest::newRow("device command") << QByteArray("spBv1.0/plant/DCMD/rack1/node05") << rebirth() << false
                                    << "ignored a message on spBv1.0/plant/DCMD/rack1/node05";
    // Without a primary host the control does not take STATE, so a STATE message is logged as one
    // on an unexpected topic.
    QTest::newRow("STATE without a primary host")
        << kState << state(false, 1) << false << "ignored a message on spBv1.0/STATE/scada";
    QTest::newRow("malformed command")
        << kCommand << QByteArray("rebirth") << false << "ignored an undecodable command";
}

// Spies is built after connected(), so the births that connecting emits are not counted. The
// logged text is escaped so its characters are matched literally, and QTest fails the test if the
// expected warning never appears.
void TestSparkplugControl::notTaken()
{
    QFETCH(QByteArray, topic);
    QFETCH(QByteArray, payload);
    QFETCH(bool, retained);
    QFETCH(QString, logged);
    SparkplugControl c(config(), IntervalMs);
    c.connected();
    Spies spies(c);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(logged)));
    c.received(topic, payload, retained);
    QCOMPARE(spies.total(), 0);
}

// QTEST_GUILESS_MAIN sets up a QCoreApplication, whose event loop QTRY_COMPARE and qWait spin so
// the control's timers can fire.
QTEST_GUILESS_MAIN(TestSparkplugControl)
#include "tst_sparkplugcontrol.moc"
