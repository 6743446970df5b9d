/*
 * Tests TransitionDetector, which remembers the last message of each node and appends JournalEntry
 * records for what changed in the next. The first update for a node yields a Node entry plus an
 * entry for each item that is not normal; later updates yield entries only for changed channel
 * states, measurement conditions and relay bits. silent reports a node going quiet, and the next
 * update brings it back. The time passed to each call becomes the entry's timeMs, which expected()
 * sets to 2 to match the changed message in transitions.
 */
#include "statusfixture.h"
#include "transitiondetector.h"

#include <QtTest>

using namespace StatusFixture;
using Step = std::function<void(NodeStatus&)>;
// Lets a lambda that edits a message be a QTest data column.
Q_DECLARE_METATYPE(Step)

// Journal entries from a scripted sequence of messages of one node.
class TestTransitionDetector : public QObject
{
    Q_OBJECT

private slots:
    void transitions_data();
    void transitions();
    void appearanceRecordsOnlyWhatIsNotNormal();
    void silenceAndReturn();
};

namespace {

// Node 4: channel 0 with measurements 0 and 1, relays 0 and 1 enabled.
NodeStatus base()
{
    NodeStatus msg = node(4);
    ChannelStatus& ch = channel(msg, 0);
    meas(ch, 0, 1, 0.5f, 0.25f, 0);
    meas(ch, 1, 2, 0.5f, 0.25f, 0);
    // Bits 24 and 25: the enable bits of relays 0 and 1.
    relays(msg, 3u << 24);
    return msg;
}

JournalEntry expected(JournalEntry::Kind kind, int channel, int item, int oldState, int newState)
{
    JournalEntry e;
    e.timeMs = 2;
    e.node = 4;
    e.kind = kind;
    e.channel = channel;
    e.item = item;
    e.oldState = oldState;
    e.newState = newState;
    return e;
}

} // namespace

void TestTransitionDetector::transitions_data()
{
    QTest::addColumn<int>("from"); // state of channel 1 before the change
    QTest::addColumn<Step>("change");
    QTest::addColumn<QVector<JournalEntry>>("entries");

    using V = QVector<JournalEntry>;
    QTest::newRow("repeat of the same states") << 0 << Step([](NodeStatus&) {}) << V{};
    QTest::newRow("value moves, states stay")
        << 0 << Step([](NodeStatus& m) { m.channel_1.meas_1.value = 99; }) << V{};
    // Channel entries use item -1; channel_1 is channel 0.
    QTest::newRow("channel open circuit") << 0 << Step([](NodeStatus& m) { m.channel_1.state = 3; })
                                          << V{expected(JournalEntry::Channel, 0, -1, 0, 3)};
    QTest::newRow("open circuit to valid data") << 3 << Step([](NodeStatus& m) { m.channel_1.state = 0; })
                                                << V{expected(JournalEntry::Channel, 0, -1, 3, 0)};
    JournalEntry alert = expected(JournalEntry::Alert, 0, 1, 0, 1);
    alert.value = 1.5;
    alert.type = 2; // the value's unit is the measurement type's
    // Status 0x04 sets bits 2..3 to 1 for meas_2, which is item 1; the entry carries the
    // measurement's value and type.
    QTest::newRow("alert of 1/2") << 0 << Step([](NodeStatus& m) { m.channel_1.meas_2.status = 0x04; })
                                  << V{alert};
    JournalEntry danger = expected(JournalEntry::Danger, 0, 0, 0, -1);
    danger.value = 1.5;
    danger.type = 1;
    // Status 0x20 gives a Danger entry with new state -1.
    QTest::newRow("danger undetermined")
        << 0 << Step([](NodeStatus& m) { m.channel_1.meas_1.status = 0x20; }) << V{danger};
    JournalEntry failure = expected(JournalEntry::Failure, 0, 0, 0, 1);
    failure.value = 1.5;
    failure.type = 1;
    JournalEntry alert0 = expected(JournalEntry::Alert, 0, 0, 0, 1);
    alert0.value = 1.5;
    alert0.type = 1;
    // 0x05 sets both the failure bits 0..1 and the alert bits 2..3; the failure entry comes first.
    QTest::newRow("failure and alert at once")
        << 0 << Step([](NodeStatus& m) { m.channel_1.meas_1.status = 0x05; }) << V{failure, alert0};
    QTest::newRow("relay bits") << 0 << Step([](NodeStatus& m) {
        // Bit 25 cleared disables relay 1, bit 17 is relay 1's fault, bit 8 relay 0's physical bit
        // and bit 0 its logic bit: eight bits per group, with channel -1 in each entry.
        m.relays.bits = (1u << 24) | (1u << 17) | (1u << 8) | 1u;
    })
                                << V{expected(JournalEntry::RelayEnabled, -1, 1, 1, 0),
                                     expected(JournalEntry::RelayFault, -1, 1, 0, 1),
                                     expected(JournalEntry::RelayPhysical, -1, 0, 0, 1),
                                     expected(JournalEntry::RelayLogic, -1, 0, 0, 1)};
    QTest::newRow("flags move, conditions stay")
        << 0 << Step([](NodeStatus& m) { m.channel_1.meas_1.status |= 0x300; }) << V{};
    QTest::newRow("slot taken out of use")
        << 0 << Step([](NodeStatus& m) { m.channel_1.meas_2.type = 0; }) << V{};
}

void TestTransitionDetector::transitions()
{
    QFETCH(int, from);
    QFETCH(Step, change);
    TransitionDetector detector;
    QVector<JournalEntry> out;
    // The first update of node 4 gives only the Node entry, because base() has nothing abnormal.
    detector.update(3, base(), 1, out);
    QCOMPARE(out.size(), 1); // the appearance
    QCOMPARE(out[0].kind, JournalEntry::Node);
    NodeStatus before = base();
    before.channel_1.state = from;
    // Sets the row's starting state; whatever it yields is cleared before the change.
    detector.update(3, before, 1, out);
    out.clear();
    NodeStatus next = before;
    change(next);
    detector.update(3, next, 2, out);
    QTEST(out, "entries");
    // The same message again changes nothing.
    out.clear();
    detector.update(3, next, 3, out);
    QVERIFY(out.isEmpty());
}

void TestTransitionDetector::appearanceRecordsOnlyWhatIsNotNormal()
{
    NodeStatus msg = base();
    msg.channel_1.meas_2.status = 0x10; // danger
    msg.relays.bits |= 1u << 18;        // fault of relay 2
    TransitionDetector detector;
    QVector<JournalEntry> out;
    detector.update(3, msg, 1, out);
    // A Node entry, then the danger with old state Unknown, then relay 2's fault.
    QCOMPARE(out.size(), 3);
    QCOMPARE(out[0].kind, JournalEntry::Node);
    QCOMPARE(out[1].kind, JournalEntry::Danger);
    QCOMPARE(out[1].oldState, int(JournalEntry::Unknown));
    QCOMPARE(out[2].kind, JournalEntry::RelayFault);
    QCOMPARE(out[2].item, 2);
}

void TestTransitionDetector::silenceAndReturn()
{
    TransitionDetector detector;
    QVector<JournalEntry> out;
    // A node never seen before gives nothing when silent.
    detector.silent(3, 1, out); // never seen: nothing
    QVERIFY(out.isEmpty());
    detector.update(3, base(), 1, out);
    out.clear();
    // Silence of a known node gives a Node entry from 1 to 0.
    detector.silent(3, 5, out);
    QCOMPARE(out.size(), 1);
    QCOMPARE(out[0].kind, JournalEntry::Node);
    QCOMPARE(out[0].oldState, 1);
    QCOMPARE(out[0].newState, 0);
    out.clear();
    // Coming back gives just the Node entry, since base() is otherwise normal.
    detector.update(3, base(), 6, out);
    QCOMPARE(out.size(), 1); // back
    QCOMPARE(out[0].newState, 1);
}

// Appless: no application object is created, since these tests need none.
QTEST_APPLESS_MAIN(TestTransitionDetector)
#include "tst_transitiondetector.moc"
