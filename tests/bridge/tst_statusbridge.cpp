/*
 * Tests the dral-status-bridge executable, run as a child process against a private mosquitto
 * broker and watched by in-process MQTT subscribers. Most tests keep one order: start a
 * MosquittoBroker, subscribe and wait for the subscription, start a BridgeProcess with brokerArgs
 * plus the options under test, wait for its log to say it connected, then send status datagrams.
 * Results are read from the subscribers' recorded messages and from the bridge's log text, mostly
 * through QTRY macros because delivery is asynchronous. Some cases also prepare files in the
 * broker's directory with openssl or mosquitto_passwd, or bind a Unix datagram socket in place of
 * a service manager.
 */
#include "bridgefixture.h"
#include "bridgeprocess.h"
#include "mosquittobroker.h"
#include "mqttsubscriber.h"

#include <QTemporaryDir>
#include <QtTest>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <memory>

// dral-status-bridge against a private mosquitto, seen by an in-process
// subscriber: the plain profile's topics, retained state, that it subscribes to
// nothing, deadband, silence, the Will, a clean stop, a broker restart, and
// input it must refuse or survive.
class TestStatusBridge : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void retainedStateForFreshSubscriber();
    void subscribesToNothing();
    void valuesOnlyBeyondDeadband();
    void silentNodePublishedSilent();
    void killDeliversWill();
    void terminateSaysOffline();
    void brokerRestartKeepsEveryChangeInOrder();
    void fullBufferKeepsTheNewestInOrder();
    void forbiddenPrefixRefusedAtStart_data();
    void forbiddenPrefixRefusedAtStart();
    void badDatagramsDroppedAndLogged();
    void login_data();
    void login();
    void brokerCertificate_data();
    void brokerCertificate();
    void serviceManager_data();
    void serviceManager();

private:
    // Points the bridge at the broker's loopback port under a fixed client id; subscribesToNothing
    // looks that id up in the broker's subscription log.
    QStringList brokerArgs(const MosquittoBroker& broker) const
    {
        return {QStringLiteral("--broker"), QStringLiteral("127.0.0.1:%1").arg(broker.port()),
                QStringLiteral("--client-id"), QStringLiteral("bridge-under-test")};
    }
};

namespace {

// State topic of node 1, channel 1, m1 under the dral prefix; the two ordering tests subscribe
// only to it.
const QByteArray kState = "dral/node01/ch1/m1/state";

// The payloads of topic in arrival order with repeats of a seq left out:
// QoS 1 may deliver a message twice, never out of order.
QVector<QJsonObject> distinctBySeq(const MqttSubscriber& sub, const QByteArray& topic)
{
    QVector<QJsonObject> out;
    QSet<qint64> seen;
    // A payload without seq reads as 0 through toVariant, so all such payloads fold into the first
    // one.
    for (const MqttSubscriber::Message& m : sub.on(topic)) {
        const QJsonObject o = BridgeFixture::json(m.payload);
        const qint64 seq = o.value(QStringLiteral("seq")).toVariant().toLongLong();
        // Keeps the first copy of each seq, so later duplicates cannot reorder the result.
        if (!seen.contains(seq)) {
            seen.insert(seq);
            out.append(o);
        }
    }
    return out;
}

// The same seq extraction as distinctBySeq; a missing seq reads as 0.
qint64 seqOf(const QJsonObject& o)
{
    return o.value(QStringLiteral("seq")).toVariant().toLongLong();
}

// Returns an empty string on success, and on a timeout or a non-zero exit returns the merged
// output with a marker, so callers compare with QString() and see the output when it fails.
QString runOpenssl(const QStringList& args)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("openssl"), args);
    // Allows 30 seconds for key and certificate generation.
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QString::fromLocal8Bit(p.readAll()) + QStringLiteral(" (openssl failed)");
    return QString();
}

// A self-signed certificate for 127.0.0.1 with its key.
QString makeCertificate(const QString& dir, const QString& name)
{
    return runOpenssl({"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                       "-days", "2", "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1",
                       "-keyout", dir + "/" + name + ".key", "-out", dir + "/" + name + ".crt"});
}

} // namespace

// Fails the run once, up front, when no mosquitto program is found, instead of every test failing
// on broker start.
void TestStatusBridge::initTestCase()
{
    QVERIFY2(!MosquittoBroker::program().isEmpty(), "mosquitto is missing: run scripts/install-deps.sh");
}

// A subscriber that connects after the first publish must still get the state, relay, status and
// bridge online topics, from retained messages alone.
void TestStatusBridge::retainedStateForFreshSubscriber()
{
    MosquittoBroker broker;
    QVERIFY2(broker.start(), qPrintable(broker.log()));
    // Subscribing before the bridge starts lets this subscriber see the live publish; its arrival
    // shows the retained copies exist before the second subscriber connects.
    MqttSubscriber watch(broker.port(), "plant/rack1/#");
    QTRY_VERIFY(watch.subscribed());
    BridgeProcess bridge;
    bridge.start(brokerArgs(broker) + QStringList{"--prefix", "plant/rack1"});
    QTRY_VERIFY(bridge.logged("connected to the broker"));

    // The 4242 sent here must come back as module_time in the published state.
    bridge.send(BridgeFixture::node(3, true, 0.5f, 4242));
    const QByteArray state = "plant/rack1/node03/ch1/m1/state";
    QTRY_VERIFY(!watch.last(state).isNull());

    // A new subscriber with the same filter, connected only after the publish.
    MqttSubscriber fresh(broker.port(), "plant/rack1/#");
    QTRY_VERIFY(!fresh.last(state).isNull());
    QTRY_VERIFY(!fresh.last("plant/rack1/node03/relay1/state").isNull());
    for (const MqttSubscriber::Message& m : fresh.messages())
        QVERIFY2(m.retained, m.topic.constData()); // values are not retained, so none reach a late subscriber
    QCOMPARE(fresh.last("plant/rack1/bridge/online"), QByteArray("online"));
    QCOMPARE(fresh.last("plant/rack1/node03/status"), QByteArray("online"));
    const QJsonObject o = BridgeFixture::json(fresh.last(state));
    QCOMPARE(o.value("alert").toBool(), true);
    // Passing true as the default means a missing danger member fails; only an explicit false
    // passes.
    QCOMPARE(o.value("danger").toBool(true), false);
    QVERIFY(o.value("first").isBool());
    QCOMPARE(o.value("quality").toString(), QStringLiteral("good"));
    QCOMPARE(o.value("seq").toInt(), 1);
    QCOMPARE(o.value("module_time").toInt(), 4242);
    // received must be an epoch time in milliseconds, not zero and not in seconds.
    QVERIFY(o.value("received").toDouble() > 1.6e12);
    const QJsonObject ch = BridgeFixture::json(fresh.last("plant/rack1/node03/ch1/state"));
    QCOMPARE(ch.value("state").toString(), QStringLiteral("valid data"));
    // As with danger, only an explicit false for failure passes.
    QCOMPARE(ch.value("failure").toBool(true), false);
}

// log_type subscribe makes mosquitto log every subscription, and broker.subscriptions() reads it
// back per client id; the watcher's entry shows the log works before the bridge's empty list is
// trusted.
void TestStatusBridge::subscribesToNothing()
{
    MosquittoBroker broker;
    broker.setExtraConfig("log_type subscribe\n");
    QVERIFY2(broker.start(), qPrintable(broker.log()));
    // A named client id lets its own subscription be found in the broker log.
    MqttSubscriber watch(broker.port(), "dral/#", "watcher");
    QTRY_VERIFY(watch.subscribed());
    BridgeProcess bridge;
    bridge.start(brokerArgs(broker));
    QTRY_VERIFY(bridge.logged("connected to the broker"));
    bridge.send(BridgeFixture::node(2, true));
    QTRY_VERIFY(!watch.last("dral/node02/ch1/m1/state").isNull());
    QCOMPARE(broker.subscriptions("watcher"), QStringList{"1 dral/#"}); // the log shows subscriptions
    QCOMPARE(broker.subscriptions("bridge-under-test"), QStringList());
}

void TestStatusBridge::valuesOnlyBeyondDeadband()
{
    MosquittoBroker broker;
    QVERIFY2(broker.start(), qPrintable(broker.log()));
    // Subscribes only to the value topic, so the count below sees nothing but value messages.
    MqttSubscriber sub(broker.port(), "dral/node01/ch1/m1/value");
    QTRY_VERIFY(sub.subscribed());
    BridgeProcess bridge;
    // A 5 % deadband is given together with --max-rate 0.
    bridge.start(brokerArgs(broker) + QStringList{"--deadband", "5", "--max-rate", "0"});
    QTRY_VERIFY(bridge.logged("connected to the broker"));

    // Moves of 2 and 1.5 % stay inside the 5 % band around the last value sent.
    for (float fs : {0.50f, 0.52f, 0.56f, 0.545f, 0.50f, 0.47f, 0.90f})
        bridge.send(BridgeFixture::node(1, false, fs));
    // Tracing the series: 0.50 is sent; 0.52 is 0.02 away and held; 0.56 is 0.06 away and sent;
    // 0.545 is held; 0.50 is 0.06 from 0.56 and sent; 0.47 is held; 0.90 is sent. That makes four
    // messages.
    QTRY_COMPARE(sub.on("dral/node01/ch1/m1/value").size(), 4);
    QVector<double> sent;
    for (const MqttSubscriber::Message& m : sub.on("dral/node01/ch1/m1/value"))
        sent.append(qRound(BridgeFixture::json(m.payload).value("fs").toDouble() * 1000) / 1000.0);
    QCOMPARE(sent, (QVector<double>{0.50, 0.56, 0.50, 0.90}));
}

// After a single datagram and nothing more, the bridge must mark the node silent and its states
// stale, then restore good quality once datagrams come back.
void TestStatusBridge::silentNodePublishedSilent()
{
    MosquittoBroker broker;
    QVERIFY2(broker.start(), qPrintable(broker.log()));
    MqttSubscriber sub(broker.port(), "dral/#");
    QTRY_VERIFY(sub.subscribed());
    BridgeProcess bridge;
    bridge.start(brokerArgs(broker));
    QTRY_VERIFY(bridge.logged("connected to the broker"));

    bridge.send(BridgeFixture::node(4, true));
    // Waits for online first, so the later change to silent is seen as a change.
    QTRY_COMPARE(sub.last("dral/node04/status"), QByteArray("online"));
    // The viewer's watchdog is one second; allow for a loaded machine.
    QTRY_COMPARE_WITH_TIMEOUT(sub.last("dral/node04/status"), QByteArray("silent"), 5000);
    const QJsonObject o = BridgeFixture::json(sub.last("dral/node04/ch1/m1/state"));
    QCOMPARE(o.value("quality").toString(), QStringLiteral("silent"));
    QCOMPARE(o.value("alert").toBool(), true); // the last known state, marked stale

    // Back again: every state is published as good once more.
    bridge.send(BridgeFixture::node(4, true));
    QTRY_COMPARE(sub.last("dral/node04/status"), QByteArray("online"));
    QTRY_COMPARE(BridgeFixture::json(sub.last("dral/node04/ch1/m1/state")).value("quality").toString(),
                 QStringLiteral("good"));
}

// Checks what subscribers see when the bridge dies without disconnecting from the broker.
void TestStatusBridge::killDeliversWill()
{
    MosquittoBroker broker;
    QVERIFY2(broker.start(), qPrintable(broker.log()));
    MqttSubscriber sub(broker.port(), "dral/bridge/online");
    QTRY_VERIFY(sub.subscribed());
    BridgeProcess bridge;
    bridge.start(brokerArgs(broker));
    QTRY_COMPARE(sub.last("dral/bridge/online"), QByteArray("online"));
    bridge.kill(); // SIGKILL: no goodbye, only the broker's Will
    QTRY_COMPARE(sub.last("dral/bridge/online"), QByteArray("offline"));
    MqttSubscriber late(broker.port(), "dral/bridge/online");
    QTRY_COMPARE(late.last("dral/bridge/online"), QByteArray("offline")); // retained
}

// A graceful stop must exit with code 0, log the disconnect, and publish offline once.
void TestStatusBridge::terminateSaysOffline()
{
    MosquittoBroker broker;
    QVERIFY2(broker.start(), qPrintable(broker.log()));
    MqttSubscriber sub(broker.port(), "dral/bridge/online");
    QTRY_VERIFY(sub.subscribed());
    BridgeProcess bridge;
    bridge.start(brokerArgs(broker));
    QTRY_COMPARE(sub.last("dral/bridge/online"), QByteArray("online"));
    // The exit status is read straight after this call, with no wait in the test itself.
    bridge.terminate();
    QCOMPARE(bridge.process().exitStatus(), QProcess::NormalExit);
    QCOMPARE(bridge.process().exitCode(), 0);
    QVERIFY(bridge.logged("disconnected from the broker"));
    QTRY_COMPARE(sub.last("dral/bridge/online"), QByteArray("offline"));
    QCOMPARE(sub.on("dral/bridge/online").size(), 2); // online, offline: said once, not twice by a Will
}

// A persistent broker and a named subscriber with its own session let messages queued for that
// subscriber survive the restart; the bridge must keep the changes made while the broker is down
// and send them later in order.
void TestStatusBridge::brokerRestartKeepsEveryChangeInOrder()
{
    MosquittoBroker broker;
    broker.setPersistent(true); // the subscriber's session and queue survive the restart
    QVERIFY2(broker.start(), qPrintable(broker.log()));
    MqttSubscriber sub(broker.port(), kState, "order-watch", false);
    QTRY_VERIFY(sub.subscribed());
    BridgeProcess bridge;
    bridge.start(brokerArgs(broker));
    QTRY_VERIFY(bridge.logged("connected to the broker"));

    const int changes = 60;
    for (int k = 1; k <= changes; ++k) {
        // The broker stops before change 20 and comes back before change 40, so changes 20 to 39
        // are sent while it is away.
        if (k == 20)
            broker.stop();
        if (k == 20)
            QTRY_VERIFY(bridge.logged("lost the broker"));
        if (k == 40)
            QVERIFY2(broker.start(), qPrintable(broker.log()));
        bridge.send(BridgeFixture::node(1, k % 2 == 1)); // every datagram changes the alert state
        QTest::qWait(20);                                // the pace of a module, not a wait for a result
    }
    // Waits up to 30 seconds for seq 60 to arrive, then requires each seq from 1 to 60 exactly
    // once, in order, with alert true for odd k.
    QTRY_VERIFY_WITH_TIMEOUT(
        !distinctBySeq(sub, kState).isEmpty() && seqOf(distinctBySeq(sub, kState).last()) == changes, 30000);
    // The log must show a replay, so the outage's changes came from the bridge's buffer.
    QVERIFY(bridge.logged("replaying"));
    const QVector<QJsonObject> states = distinctBySeq(sub, kState);
    QCOMPARE(states.size(), changes);
    for (int k = 1; k <= changes; ++k) {
        QCOMPARE(seqOf(states[k - 1]), qint64(k));
        QCOMPARE(states[k - 1].value("alert").toBool(), k % 2 == 1);
    }
}

// With --buffer 5 and 20 changes while the broker is down, the bridge must keep running, report
// the full buffer and the drops, and afterwards deliver only a subset in rising seq order.
void TestStatusBridge::fullBufferKeepsTheNewestInOrder()
{
    MosquittoBroker broker;
    broker.setPersistent(true);
    QVERIFY2(broker.start(), qPrintable(broker.log()));
    MqttSubscriber sub(broker.port(), kState, "buffer-watch", false);
    QTRY_VERIFY(sub.subscribed());
    BridgeProcess bridge;
    bridge.start(brokerArgs(broker) + QStringList{"--buffer", "5"});
    QTRY_VERIFY(bridge.logged("connected to the broker"));
    bridge.send(BridgeFixture::node(1, true));
    // The first state is delivered before the outage, so it never enters the buffer.
    QTRY_COMPARE(distinctBySeq(sub, kState).size(), 1);

    broker.stop();
    QTRY_VERIFY(bridge.logged("lost the broker"));
    // Each datagram changes the alert state: 2..21 are 20 changes for a buffer of 5.
    for (int k = 2; k <= 21; ++k)
        bridge.send(BridgeFixture::node(1, k % 2 == 1));
    // The bridge must log the full buffer while the broker is still down, and keep running.
    QTRY_VERIFY(bridge.logged("the buffer of 5 state changes is full"));
    QVERIFY(bridge.running());
    QVERIFY2(broker.start(), qPrintable(broker.log()));
    // The message about dropped changes is only expected after the broker is back, so this waits
    // up to 15 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(bridge.logged("state changes were dropped while the broker was away"), 15000);
    QTRY_VERIFY(seqOf(distinctBySeq(sub, kState).last()) == 21);
    const QVector<QJsonObject> states = distinctBySeq(sub, kState);
    for (int i = 1; i < states.size(); ++i)
        QVERIFY(seqOf(states[i]) > seqOf(states[i - 1])); // gaps, but never out of order
    // Seq 21 is odd, so the newest change carries alert true.
    QCOMPARE(states.last().value("alert").toBool(), true);
    // Of seq 2 to 21, the newest five would be 17 to 21; the count allows six states in all.
    QCOMPARE(states.size(), 1 + 5); // the first, and the newest five
}

// Each prefix is one the bridge must refuse before it tries to connect.
void TestStatusBridge::forbiddenPrefixRefusedAtStart_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::newRow("single-level wildcard") << "plant/+/rack";
    QTest::newRow("multi-level wildcard") << "plant/#";
    QTest::newRow("broker's own topics") << "$SYS/dral";
    QTest::newRow("empty level") << "plant//rack";
    QTest::newRow("empty") << "";
}

// No broker is started: the refusal must come from checking the arguments, with exit code 2 and a
// single-line message.
void TestStatusBridge::forbiddenPrefixRefusedAtStart()
{
    QFETCH(QString, prefix);
    BridgeProcess bridge;
    bridge.start({"--prefix", prefix});
    QVERIFY(bridge.process().waitForFinished(10000));
    QCOMPARE(bridge.process().exitCode(), 2);
    const QString out = bridge.log().trimmed();
    QVERIFY2(out.startsWith("dral-status-bridge: refused --prefix"), qPrintable(out));
    QCOMPARE(out.count('\n'), 0); // one line
}

void TestStatusBridge::badDatagramsDroppedAndLogged()
{
    MosquittoBroker broker;
    QVERIFY2(broker.start(), qPrintable(broker.log()));
    MqttSubscriber sub(broker.port(), "dral/#");
    QTRY_VERIFY(sub.subscribed());
    BridgeProcess bridge;
    bridge.start(brokerArgs(broker));
    QTRY_VERIFY(bridge.logged("connected to the broker"));

    bridge.sendRaw("not a status datagram");
    const QByteArray valid = StatusProto::encode(BridgeFixture::node(2, true));
    // The first half of a valid encoding, as a truncated datagram.
    bridge.sendRaw(valid.left(valid.size() / 2));
    // Node numbers 0 and 33 are encoded properly but must never be published; the loop at the end
    // checks that no node00 or node33 topic appeared.
    bridge.send(BridgeFixture::node(0, true));
    bridge.send(BridgeFixture::node(33, true));
    // 21 bytes is the length of the text datagram sent first.
    QTRY_VERIFY(bridge.logged("dropped an undecodable datagram of 21 bytes"));
    // A valid datagram after the bad ones shows the bridge still publishes.
    bridge.send(BridgeFixture::node(2, true));
    QTRY_COMPARE(sub.last("dral/node02/status"), QByteArray("online"));
    QVERIFY(bridge.running());
    for (const MqttSubscriber::Message& m : sub.messages())
        QVERIFY2(!m.topic.contains("node00") && !m.topic.contains("node33"), m.topic.constData());
}

void TestStatusBridge::login_data()
{
    QTest::addColumn<QByteArray>("password");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("right password") << QByteArray("Tr0ub4dor-right") << true;
    QTest::newRow("wrong password") << QByteArray("Tr0ub4dor-wrong") << false;
}

// The users file is written in plain text, then mosquitto_passwd -U rewrites it with hashed
// passwords before the broker reads it; anonymous clients are turned off, so the bridge must log
// in.
void TestStatusBridge::login()
{
    QFETCH(QByteArray, password);
    QFETCH(bool, accepted);
    MosquittoBroker broker;
    {
        // The enclosing braces close the file before mosquitto_passwd rewrites it.
        QFile users(broker.dir() + "/users");
        QVERIFY(users.open(QIODevice::WriteOnly));
        users.write("bridge:Tr0ub4dor-right\n");
    }
    QProcess hash;
    hash.start(QStringLiteral("mosquitto_passwd"),
               {"-U", broker.dir() + "/users"}); // hashes the file in place
    QVERIFY(hash.waitForFinished(10000));
    QCOMPARE(hash.exitCode(), 0);
    broker.setExtraConfig(
        QStringLiteral("allow_anonymous false\npassword_file %1/users\n").arg(broker.dir()));
    QVERIFY2(broker.start(), qPrintable(broker.log()));

    QTemporaryDir dir;
    QFile secret(dir.filePath("password"));
    QVERIFY(secret.open(QIODevice::WriteOnly));
    secret.write(password + "\n");
    // Owner-only permissions, so the bridge must not log that the file can be read by other users.
    secret.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    secret.close();

    BridgeProcess bridge;
    // The password reaches the bridge only through this file, never on the command line.
    bridge.start(brokerArgs(broker) +
                 QStringList{"--username", "bridge", "--password-file", secret.fileName()});
    if (accepted) {
        QTRY_VERIFY(bridge.logged("connected to the broker"));
    } else {
        QTRY_VERIFY(bridge.logged("refused the connection"));
        bridge.send(BridgeFixture::node(1, true)); // still listening meanwhile
        // It keeps running and tries again after its back-off.
        QTRY_VERIFY_WITH_TIMEOUT(bridge.log().count("refused the connection") >= 2, 10000);
        QVERIFY(bridge.running());
    }
    // Stopping first means the whole log is checked, including that the password text never
    // appears in it.
    bridge.terminate();
    QVERIFY2(!bridge.log().contains(QString::fromLatin1(password)), "the password reached the log");
    QVERIFY(!bridge.log().contains("can be read by other users"));
}

void TestStatusBridge::brokerCertificate_data()
{
    QTest::addColumn<QString>("ca");
    QTest::addColumn<bool>("trusted");
    QTest::newRow("broker's own CA") << "broker" << true;
    QTest::newRow("another CA") << "other" << false;
}

// Both self-signed certificates are made in the broker's directory; the broker serves the one
// named broker, and the bridge is given the CA file named by the row, so only the broker row
// matches.
void TestStatusBridge::brokerCertificate()
{
    QFETCH(QString, ca);
    QFETCH(bool, trusted);
    MosquittoBroker broker;
    const QString dir = broker.dir();
    QCOMPARE(makeCertificate(dir, "broker"), QString());
    QCOMPARE(makeCertificate(dir, "other"), QString());
    broker.setExtraConfig(QStringLiteral("certfile %1/broker.crt\nkeyfile %1/broker.key\n").arg(dir));
    QVERIFY2(broker.start(), qPrintable(broker.log()));

    BridgeProcess bridge;
    bridge.start(brokerArgs(broker) + QStringList{"--cafile", dir + "/" + ca + ".crt"});
    if (trusted) {
        QTRY_VERIFY(bridge.logged("connected to the broker"));
    } else {
        // An untrusted certificate must not stop the bridge: it logs the verify failure, keeps
        // reconnecting, and never connects.
        QTRY_VERIFY(bridge.logged("certificate verify failed"));
        QTRY_VERIFY(bridge.logged("reconnecting to the broker"));
        QVERIFY(!bridge.logged("connected to the broker"));
        QVERIFY(bridge.running());
    }
}

void TestStatusBridge::serviceManager_data()
{
    QTest::addColumn<bool>("notifySocket"); // NOTIFY_SOCKET names the test's socket
    QTest::addColumn<bool>("journal");      // JOURNAL_STREAM set: priorities, no time stamps
    QTest::newRow("under systemd") << true << true;
    QTest::newRow("without a service manager") << false << false;
}

// A Unix datagram socket bound in a temporary directory receives the notifications the bridge
// sends when NOTIFY_SOCKET names that socket.
void TestStatusBridge::serviceManager()
{
    QFETCH(bool, notifySocket);
    QFETCH(bool, journal);
    // A stand-in for systemd's notification socket.
    QTemporaryDir dir;
    const QByteArray path = QFile::encodeName(dir.filePath("notify"));
    // Non-blocking, so recv returns at once when nothing is waiting and the loops below can poll.
    const int fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    QVERIFY(fd >= 0);
    // The scope guard closes the socket on every exit, including a failed QVERIFY.
    const auto closeSocket = qScopeGuard([fd] { ::close(fd); });
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    // qstrncpy copies at most sizeof sun_path bytes, terminator included.
    qstrncpy(addr.sun_path, path.constData(), sizeof addr.sun_path);
    QCOMPARE(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);

    MosquittoBroker broker;
    QVERIFY2(broker.start(), qPrintable(broker.log()));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Removing inherited values keeps the outer environment from deciding either row.
    env.remove("NOTIFY_SOCKET");
    env.remove("JOURNAL_STREAM");
    env.insert("WATCHDOG_USEC", "200000"); // a ping every 100 ms
    if (notifySocket)
        env.insert("NOTIFY_SOCKET", QString::fromLocal8Bit(path));
    if (journal)
        env.insert("JOURNAL_STREAM", "8:12345");
    BridgeProcess bridge;
    bridge.start(brokerArgs(broker), env);
    QTRY_VERIFY(bridge.logged("connected to the broker"));

    QStringList received;
    QElapsedTimer waited;
    waited.start();
    // Collects notifications for 1.5 seconds; at one ping every 100 ms that allows about fifteen,
    // so at least five WATCHDOG=1 messages is a loose lower bound.
    while (waited.elapsed() < 1500) {
        char buf[512];
        // Each recv returns one whole datagram, so each entry is one notification.
        const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n > 0)
            received << QString::fromUtf8(buf, int(n));
        else
            QTest::qWait(20);
    }
    // Without NOTIFY_SOCKET, nothing may reach the socket even though WATCHDOG_USEC is set.
    if (!notifySocket) {
        QVERIFY2(received.isEmpty(), qPrintable(received.join(" | ")));
    } else {
        QVERIFY(!received.isEmpty());
        // The first notification must report readiness and the listening status together in one
        // datagram.
        QVERIFY2(received.first().startsWith("READY=1\nSTATUS=listening on UDP port"),
                 qPrintable(received.first()));
        QVERIFY2(received.count("WATCHDOG=1") >= 5, qPrintable(received.join(" | ")));
    }
    const QString firstLine = bridge.log().section(QLatin1Char('\n'), 0, 0);
    // With the journal, the first line starts with priority <6>; without it, the line starts with
    // a time stamp, of which only the first two characters are checked.
    QVERIFY2(firstLine.startsWith(journal ? "<6>listening for status datagrams" : "20"),
             qPrintable(firstLine));

    bridge.terminate();
    if (notifySocket) {
        char buf[512];
        QStringList after;
        // Drains every notification still queued after the stop; the non-blocking recv ends the
        // loop when none remain.
        for (ssize_t n; (n = ::recv(fd, buf, sizeof buf, 0)) > 0;)
            after << QString::fromUtf8(buf, int(n));
        QVERIFY2(after.contains("STOPPING=1"), qPrintable(after.join(" | ")));
    }
}

// QTEST_GUILESS_MAIN provides the event loop the QTRY macros spin while the broker, the bridge and
// the subscribers talk.
QTEST_GUILESS_MAIN(TestStatusBridge)
#include "tst_statusbridge.moc"
