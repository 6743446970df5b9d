/*
 * Tests the simulator's side of the status datagrams. SimStatusModel yields a node's NodeStatus
 * for a given time, with the configured faults applied only when asked. The healthy output is run
 * through StatusDatagram decoding and deriveImage to show that values move while the image stays
 * the same. StatusSender::garbageBurst is checked to produce only datagrams the decoder refuses.
 * StatusSenderOptions registers options on a QCommandLineParser and reads them into a
 * StatusSender::Config, reporting failure through its return value.
 */
#include "simstatusmodel.h"
#include "statusdatagram.h"
#include "statussender.h"
#include "statussenderoptions.h"

#include <QCommandLineParser>
#include <QtTest>

// The simulator's status datagrams: moving values on a stable layout, the
// fault switches, garbage the viewer must drop, and the command line.
class TestStatusSender : public QObject
{
    Q_OBJECT

private slots:
    void layoutStaysWhileValuesMove();
    void faults();
    void garbageIsDropped();
    void nodeLists_data();
    void nodeLists();
    void options_data();
    void options();
};

void TestStatusSender::layoutStaysWhileValuesMove()
{
    // The default layout; the full layout is checked at the end.
    const SimStatusModel model;
    // Includes node 32, the top of the range the viewer accepts.
    for (int nodeId : {1, 2, 3, 32}) {
        t_dral_settings first;
        // The image at time 0 is the baseline every later sample must match byte for byte.
        StatusDatagram::deriveImage(model.status(nodeId, 0, false), first);
        QSet<quint32> alerts;
        QSet<float> values;
        // 120 samples, from 0 to 59.5 in steps of 0.5.
        for (double t = 0; t < 60; t += 0.5) {
            const NodeStatus msg = model.status(nodeId, t, false);
            QCOMPARE(msg.node_id, quint32(nodeId));
            t_dral_settings image;
            StatusDatagram::deriveImage(msg, image);
            QVERIFY(image.bytes == first.bytes); // no rebuilds from a healthy node
            const MeasStatus* m = StatusProto::meas(*StatusProto::channel(msg, 0), 0);
            QVERIFY(m->value_fs >= 0 && m->value_fs <= 1);
            values << m->value_fs;
            // Bits 2..3 of the status; the set must end up exactly {0, 1}, so the alert is seen
            // both raised and cleared and never takes values 2 or 3.
            alerts << ((m->status >> 2) & 3);
            const QByteArray datagram = StatusProto::encode(msg);
            NodeStatus back;
            // Each encoded sample must also pass the viewer's decoder.
            QVERIFY(StatusDatagram::decode(datagram.constData(), datagram.size(), back));
        }
        // More than 20 distinct values among the 120 samples.
        QVERIFY(values.size() > 20);
        QCOMPARE(alerts, (QSet<quint32>{0, 1})); // alerts come and go
    }
    // In the full layout every channel has every measurement slot present.
    const SimStatusModel full(SimStatusModel::Layout::Full);
    const NodeStatus msg = full.status(7, 1, false);
    for (int k = 0; k < StatusProto::ChannelCount; ++k)
        for (int m = 0; m < StatusProto::MeasCount; ++m)
            QVERIFY(StatusProto::meas(*StatusProto::channel(msg, k), m));
}

void TestStatusSender::faults()
{
    SimStatusModel model;
    SimStatusModel::Faults f;
    // Faults number channels and slots from 1 while StatusProto::channel and meas count from 0:
    // the pair (1, 2) removes index 1 of node 1.
    f.droppedChannels.append(qMakePair(1, 2));
    f.typeChanges.append({1, 1, 1, 17});
    // Slot 8 is index 7, which the default layout leaves empty, so the change adds it.
    f.typeChanges.append({1, 1, 8, 5}); // adds measurement 8
    // Channel 3 of node 1, index 2, reports state 7.
    f.badStates.append({1, 3, 7});
    f.stoppedNodes.append(2);
    model.setFaults(f);

    const NodeStatus healthy = model.status(1, 5, false);
    // Same node and time; only the third argument switches the faults on.
    const NodeStatus faulty = model.status(1, 5, true);
    QVERIFY(StatusProto::channel(healthy, 1));
    QVERIFY(!StatusProto::channel(faulty, 1));
    QCOMPARE(StatusProto::meas(*StatusProto::channel(faulty, 0), 0)->type, 17u);
    QCOMPARE(StatusProto::meas(*StatusProto::channel(faulty, 0), 7)->type, 5u);
    QCOMPARE(StatusProto::channel(faulty, 2)->state, 7);
    QCOMPARE(StatusProto::channel(healthy, 2)->state, 0);
    // A node counts as stopped only when listed and only with faults on.
    QVERIFY(model.isStopped(2, true));
    QVERIFY(!model.isStopped(2, false));
    QVERIFY(!model.isStopped(1, true));
}

void TestStatusSender::garbageIsDropped()
{
    const QByteArray valid = StatusProto::encode(SimStatusModel().status(3, 1, false));
    // 199 seeds, each burst holding exactly four datagrams that decode must all refuse.
    for (quint32 seed = 1; seed < 200; ++seed) {
        const QVector<QByteArray> burst = StatusSender::garbageBurst(valid, seed);
        QCOMPARE(burst.size(), 4);
        for (const QByteArray& datagram : burst) {
            NodeStatus msg;
            QVERIFY(!StatusDatagram::decode(datagram.constData(), datagram.size(), msg));
        }
    }
}

void TestStatusSender::nodeLists_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVector<int>>("nodes"); // empty: refused

    QTest::newRow("list") << "1,2,3" << QVector<int>{1, 2, 3};
    QTest::newRow("range and list") << "5-7,32" << QVector<int>{5, 6, 7, 32};
    // parseNodes takes 0 and 33 although the viewer refuses them; 300 is refused by the parser
    // itself.
    QTest::newRow("out of the viewer's range") << "0,33" << QVector<int>{0, 33};
    QTest::newRow("empty") << "" << QVector<int>{};
    // A range must not run downwards, and a range has only one dash.
    QTest::newRow("reversed range") << "7-5" << QVector<int>{};
    QTest::newRow("above 255") << "300" << QVector<int>{};
    QTest::newRow("word") << "one" << QVector<int>{};
    QTest::newRow("two dashes") << "1-2-3" << QVector<int>{};
}

void TestStatusSender::nodeLists()
{
    QFETCH(QString, text);
    QFETCH(QVector<int>, nodes);
    QVector<int> got;
    // The result must be true exactly when the row expects nodes.
    QCOMPARE(StatusSenderOptions::parseNodes(text, got), !nodes.isEmpty());
    if (!nodes.isEmpty())
        QCOMPARE(got, nodes);
}

void TestStatusSender::options_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("ok");

    QTest::newRow("defaults") << QStringList{} << true;
    QTest::newRow("everything") << QStringList{"--status-nodes",
                                               "1-3",
                                               "--status-rate",
                                               "50",
                                               "--status-address",
                                               "10.0.0.2",
                                               "--status-port",
                                               "5000",
                                               "--status-layout",
                                               "full",
                                               "--drop-channel",
                                               "2:1",
                                               "--change-type",
                                               "1:1:2:17",
                                               "--bad-state",
                                               "3:2:3",
                                               "--stop-node",
                                               "2",
                                               "--garbage",
                                               "--faults-after",
                                               "1.5"}
                                << true;
    QTest::newRow("bad rate") << QStringList{"--status-rate", "0"} << false;
    QTest::newRow("bad address") << QStringList{"--status-address", "nowhere"} << false;
    QTest::newRow("bad port") << QStringList{"--status-port", "70000"} << false;
    QTest::newRow("bad layout") << QStringList{"--status-layout", "tall"} << false;
    QTest::newRow("bad drop") << QStringList{"--drop-channel", "2"} << false;
    QTest::newRow("bad type change") << QStringList{"--change-type", "1:1:2:-1"} << false;
    QTest::newRow("bad state") << QStringList{"--bad-state", "1:x:3"} << false;
    // Negative, NaN and infinite delays and a NaN rate are all refused.
    QTest::newRow("bad delay") << QStringList{"--faults-after", "-1"} << false;
    QTest::newRow("rate nan") << QStringList{"--status-rate", "nan"} << false;
    QTest::newRow("delay nan") << QStringList{"--faults-after", "nan"} << false;
    QTest::newRow("delay inf") << QStringList{"--faults-after", "inf"} << false;
}

void TestStatusSender::options()
{
    QFETCH(QStringList, args);
    QCommandLineParser parser;
    StatusSenderOptions::add(parser);
    // Parsing must succeed in every row; the bad rows fail only in StatusSenderOptions::read.
    QVERIFY(parser.parse(QStringList{"dral-module-sim"} + args));
    StatusSender::Config config;
    QString error;
    QTEST(StatusSenderOptions::read(parser, config, error), "ok");
    // Only the "everything" row has field values to check.
    if (!QTest::currentDataTag() || QByteArray(QTest::currentDataTag()) != "everything")
        return;
    QCOMPARE(config.nodes, (QVector<int>{1, 2, 3}));
    QCOMPARE(config.rate, 50.0);
    QCOMPARE(config.address, QHostAddress(QStringLiteral("10.0.0.2")));
    QCOMPARE(config.port, quint16(5000));
    QCOMPARE(config.layout, SimStatusModel::Layout::Full);
    // "2:1" is stored as the pair {2, 1} as given.
    QCOMPARE(config.faults.droppedChannels, (QVector<QPair<int, int>>{{2, 1}}));
    QCOMPARE(config.faults.typeChanges.size(), 1);
    QCOMPARE(config.faults.typeChanges[0].type, 17u);
    QCOMPARE(config.faults.badStates[0].state, 3);
    QCOMPARE(config.faults.stoppedNodes, QVector<int>{2});
    QVERIFY(config.garbage);
    // 1.5 is stored in milliseconds, as 1500.
    QCOMPARE(config.faultsAfterMs, 1500);
}

QTEST_APPLESS_MAIN(TestStatusSender)
#include "tst_statussender.moc"
