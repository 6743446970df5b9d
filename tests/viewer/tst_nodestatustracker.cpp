/*
 * Drives NodeStatusTracker with encoded status datagrams and watches groupsChanged, refreshDue and
 * nodeSilent through signal spies. Node ids in messages are 1-based, while tracker indexes and
 * signal arguments are 0-based, so node 5 appears as 4. The cases cover refresh pacing, rejected
 * datagrams, image changes that rebuild the groups and restart pacing, and watchdog removal of
 * silent nodes. The timing cases use QElapsedTimer and event-loop waits, with slack for late
 * timers.
 */
#include "nodestatustracker.h"
#include "statusfixture.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QtTest>

using namespace StatusFixture;

namespace {

// Returns handleDatagram's verdict: true when the tracker accepts the bytes.
bool feed(NodeStatusTracker& tracker, const NodeStatus& msg)
{
    const QByteArray datagram = encode(msg);
    return tracker.handleDatagram(datagram.constData(), datagram.size());
}

} // namespace

// Node bookkeeping: which datagrams rebuild the groups, which refresh a node's
// views, and when a silent node goes away.
class TestNodeStatusTracker : public QObject
{
    Q_OBJECT

private slots:
    void pacing_data();
    void pacing();
    void droppedDatagramsChangeNothing();
    void changedImageRebuildsAndRestartsPacing();
    void newNodeRestartsOtherNodesPacing();
    void silentNodeIsRemovedOthersStay();
    void nodesStoppingTogether_data();
    void nodesStoppingTogether();
};

void TestNodeStatusTracker::pacing_data()
{
    QTest::addColumn<int>("datagrams");
    QTest::addColumn<QVector<int>>("refreshedAt"); // 1-based datagram numbers

    QTest::newRow("first only builds") << 1 << QVector<int>{};
    QTest::newRow("second refreshes") << 2 << QVector<int>{2};
    QTest::newRow("then six quiet") << 8 << QVector<int>{2};
    // After the refresh on datagram 2, a refresh comes every seventh datagram: 9, 16, 23.
    QTest::newRow("seventh refreshes") << 9 << QVector<int>{2, 9};
    QTest::newRow("and so on") << 23 << QVector<int>{2, 9, 16, 23};
}

void TestNodeStatusTracker::pacing()
{
    QFETCH(int, datagrams);
    NodeStatusTracker tracker;
    QSignalSpy rebuilt(&tracker, &NodeStatusTracker::groupsChanged);
    QSignalSpy refreshed(&tracker, &NodeStatusTracker::refreshDue);
    QVector<int> got;
    for (int n = 1; n <= datagrams; ++n) {
        NodeStatus msg = typicalNode(5);
        msg.aux_a = quint32(n); // contents move, the derived image does not
        const int before = refreshed.size();
        QVERIFY(feed(tracker, msg));
        if (refreshed.size() != before) {
            got << n;
            // refreshDue carries the 0-based index, so node id 5 arrives as 4.
            QCOMPARE(refreshed.last().first().toInt(), 4);
        }
    }
    // The contents changed on every datagram but the image did not, so the groups were built once
    // only.
    QCOMPARE(rebuilt.size(), 1);
    QVERIFY(tracker.isActive(4));
    // lastMessage keeps the newest datagram even when that datagram caused no refresh.
    QCOMPARE(tracker.lastMessage(4).aux_a, quint32(datagrams));
    QTEST(got, "refreshedAt");
}

void TestNodeStatusTracker::droppedDatagramsChangeNothing()
{
    NodeStatusTracker tracker;
    QSignalSpy rebuilt(&tracker, &NodeStatusTracker::groupsChanged);
    QSignalSpy refreshed(&tracker, &NodeStatusTracker::refreshDue);
    // Node ids 0 and 33 fall outside 1..NodeCount and are rejected, like a datagram cut short by 3
    // bytes and a one-byte datagram.
    QVERIFY(!feed(tracker, node(0)));
    QVERIFY(!feed(tracker, node(33)));
    const QByteArray typical = encode(typicalNode(5));
    QVERIFY(!tracker.handleDatagram(typical.constData(), typical.size() - 3));
    QVERIFY(!tracker.handleDatagram("\x08", 1));
    QCOMPARE(rebuilt.size(), 0);
    QCOMPARE(refreshed.size(), 0);
    for (int i = 0; i < NodeStatusTracker::NodeCount; ++i)
        QVERIFY(!tracker.isActive(i));
}

void TestNodeStatusTracker::changedImageRebuildsAndRestartsPacing()
{
    NodeStatusTracker tracker;
    QSignalSpy rebuilt(&tracker, &NodeStatusTracker::groupsChanged);
    QSignalSpy refreshed(&tracker, &NodeStatusTracker::refreshDue);
    NodeStatus msg = typicalNode(5);
    QVERIFY(feed(tracker, msg));
    QVERIFY(feed(tracker, msg));
    QCOMPARE(refreshed.size(), 1);

    StatusProto::clearChannel(msg, 2); // channel 3 gone: a different image
    QVERIFY(feed(tracker, msg));
    QCOMPARE(rebuilt.size(), 2);
    // A rebuild is not a refresh; it restarts pacing, so the next datagram refreshes as a second
    // datagram would.
    QCOMPARE(refreshed.size(), 1);
    const quint8* img = tracker.image(4)->data();
    // The rebuilt image's channel-enable mask, read little-endian from the acquisition record,
    // keeps only bit 0.
    QCOMPARE(LittleEndian::u16(img + AcquisitionRecord::Offset + AcquisitionRecord::ChannelEnableMask),
             quint16(1));

    QVERIFY(feed(tracker, msg)); // first datagram after the rebuild
    QCOMPARE(refreshed.size(), 2);
    QCOMPARE(rebuilt.size(), 2);

    meas(StatusProto::setChannel(msg, 0), 0, 17); // type above 16: read as disabled, a change
    QVERIFY(feed(tracker, msg));
    QCOMPARE(rebuilt.size(), 3);
}

void TestNodeStatusTracker::newNodeRestartsOtherNodesPacing()
{
    NodeStatusTracker tracker;
    QSignalSpy refreshed(&tracker, &NodeStatusTracker::refreshDue);
    QVERIFY(feed(tracker, typicalNode(1)));
    QVERIFY(feed(tracker, typicalNode(1)));
    QVERIFY(feed(tracker, typicalNode(1)));
    // Three datagrams from node 1: only the second refreshes.
    QCOMPARE(refreshed.size(), 1);
    QVERIFY(feed(tracker, typicalNode(32)));
    QVERIFY(tracker.isActive(31));
    // Node 32's arrival rebuilt the groups, which restarted node 1's pacing, so this datagram
    // refreshes with index 0.
    QVERIFY(feed(tracker, typicalNode(1))); // node 1's first datagram after the rebuild
    QCOMPARE(refreshed.size(), 2);
    QCOMPARE(refreshed.last().first().toInt(), 0);
}

void TestNodeStatusTracker::silentNodeIsRemovedOthersStay()
{
    NodeStatusTracker tracker;
    QSignalSpy rebuilt(&tracker, &NodeStatusTracker::groupsChanged);
    QVERIFY(feed(tracker, typicalNode(3)));
    QVERIFY(feed(tracker, typicalNode(5)));
    QElapsedTimer sinceLast;
    sinceLast.start();
    qint64 removedAfter = -1;
    // Feeds node 3 about every 50 ms for 2.8 s while node 5 stays silent, and records when index 4
    // stops being active.
    while (sinceLast.elapsed() < 2800) {
        QVERIFY(feed(tracker, typicalNode(3)));
        QTest::qWait(50);
        if (removedAfter < 0 && !tracker.isActive(4))
            removedAfter = sinceLast.elapsed();
    }
    // About a second; a loaded machine may deliver the timer late.
    QVERIFY2(removedAfter >= 900 && removedAfter <= 2500, qPrintable(QString::number(removedAfter)));
    QVERIFY(tracker.isActive(2));
    QCOMPARE(rebuilt.size(), 3); // node 3, node 5, node 5 gone
}

void TestNodeStatusTracker::nodesStoppingTogether_data()
{
    QTest::addColumn<int>("stopping");
    QTest::newRow("one") << 1;
    QTest::newRow("two") << 2;
    QTest::newRow("eight") << 8;
    QTest::newRow("all but one, 31") << 31;
    QTest::newRow("all 32") << 32;
}

void TestNodeStatusTracker::nodesStoppingTogether()
{
    QFETCH(int, stopping);
    NodeStatusTracker tracker;
    QSignalSpy silent(&tracker, &NodeStatusTracker::nodeSilent);
    for (int id = 1; id <= NodeStatusTracker::NodeCount; ++id)
        QVERIFY(feed(tracker, typicalNode(quint32(id))));
    // Nodes 1..stopping stop together; the others keep sending.
    QElapsedTimer sinceStop;
    sinceStop.start();
    QMap<int, qint64> reportedAfter;
    // The 3 × WatchdogMs bound ends the loop even if some reports never come.
    while (reportedAfter.size() < stopping && sinceStop.elapsed() < 3L * NodeStatusTracker::WatchdogMs) {
        for (int id = stopping + 1; id <= NodeStatusTracker::NodeCount; ++id)
            QVERIFY(feed(tracker, typicalNode(quint32(id))));
        QTest::qWait(20);
        while (!silent.isEmpty())
            reportedAfter.insert(silent.takeFirst().first().toInt(), sinceStop.elapsed());
    }
    QCOMPARE(reportedAfter.keys().size(), stopping);
    // Keys are unique, sorted, 0-based indexes, so a count of stopping and a last key of stopping
    // - 1 mean exactly indexes 0..stopping-1 were reported.
    QCOMPARE(reportedAfter.lastKey(), stopping - 1);
    // Each within the watchdog time of its last datagram, not one watchdog time
    // after the one before; a loaded machine may deliver the timer late.
    const qint64 latest = *std::max_element(reportedAfter.begin(), reportedAfter.end());
    const qint64 earliest = *std::min_element(reportedAfter.begin(), reportedAfter.end());
    // A report more than 50 ms before the watchdog time would mean a node was dropped early.
    QVERIFY2(earliest >= NodeStatusTracker::WatchdogMs - 50, qPrintable(QString::number(earliest)));
    QVERIFY2(latest < NodeStatusTracker::WatchdogMs + 700, qPrintable(QString::number(latest)));
    // Nodes that kept sending stay active; the stopped ones do not.
    for (int i = 0; i < NodeStatusTracker::NodeCount; ++i)
        QCOMPARE(tracker.isActive(i), i >= stopping);
}

QTEST_MAIN(TestNodeStatusTracker)
#include "tst_nodestatustracker.moc"
