/*
 * Tests AlarmBoard's latching, acknowledgement and first-out logic by replaying token scripts
 * through a Rack. A datagram token edits one measurement's alarm bits in a per-node message that
 * is kept across steps, then feeds the whole message to the board. Show, frame and key tokens go
 * through SeenAlarms, so a key acknowledges only what a painted frame showed. Each data row ends
 * by probing one measurement's latch, the first-out place and that node's summary.
 */
#include "alarmboard.h"
#include "seenalarms.h"
#include "statusfixture.h"

#include <QtTest>

using namespace StatusFixture;

// Lets the Shown enum serve as a QTest data column.
Q_DECLARE_METATYPE(AlarmLatch::Shown)

// Latched, acknowledged and first-out alarms, driven by datagram sequences;
// what a key acknowledges, against frames painted at times the test gives.
class TestAlarmBoard : public QObject
{
    Q_OBJECT

private slots:
    void sequences_data();
    void sequences();
    void acknowledgesWhatWasSeen_data();
    void acknowledgesWhatWasSeen();
    void changesAreTold();
};

namespace {

// Every node sends four channels of eight measurements.
struct Rack
{
    // All 32 measurements of every node start normal, with status 0 and type 1, so an update
    // changes only what a step sets.
    Rack()
    {
        for (quint32 id = 1; id <= AlarmBoard::NodeCount; ++id) {
            NodeStatus& msg = messages[id - 1];
            msg = node(id);
            for (int k = 0; k < StatusProto::ChannelCount; ++k) {
                ChannelStatus& ch = channel(msg, k);
                for (int m = 0; m < StatusProto::MeasCount; ++m)
                    meas(ch, m, 1, 0.5f, 0.25f, 0);
            }
        }
    }

    // "N:K/M=L" (ids from 1; L one of N normal, A alert, D danger, U
    // undetermined) sends node N's datagram with that condition; "ack:N" and
    // "ack:all" acknowledge. The screen: "show:N" hands node N's alarms to its
    // views, "frame@T" asks for a frame at T ms; "key:N" acknowledges what the
    // last painted frame showed of node N (Ctrl+K), "menu:N" all of node N's
    // alarms (its tile's menu).
    void step(const QString& token)
    {
        // For datagram tokens and "frame@T" this number is meaningless and unused; only the show,
        // key and menu branches read it.
        const int id = token.section(QLatin1Char(':'), 1).toInt();
        if (token.startsWith(QLatin1String("show:"))) {
            seen.handed(id - 1);
            return;
        }
        if (token.startsWith(QLatin1String("frame@"))) {
            seen.paint(token.mid(6).toLongLong());
            return;
        }
        if (token.startsWith(QLatin1String("key:"))) {
            // SeenAlarms limits the acknowledgement to what it recorded as painted for that node;
            // the returned places are kept for the data rows to compare.
            acknowledged = board.acknowledge(id - 1, seen.seen(id - 1));
            return;
        }
        if (token.startsWith(QLatin1String("menu:"))) {
            // Unlike key, the menu passes every alarm the board itself holds for the node, painted
            // or not.
            acknowledged = board.acknowledge(id - 1, board.seen(id - 1));
            return;
        }
        // Checked before the "ack:" prefix, which would read "all" as 0 and so acknowledge node
        // index -1.
        if (token == QLatin1String("ack:all")) {
            for (int i = 0; i < AlarmBoard::NodeCount; ++i)
                board.acknowledge(i);
            return;
        }
        if (token.startsWith(QLatin1String("ack:"))) {
            board.acknowledge(token.mid(4).toInt() - 1);
            return;
        }
        const Place p = place(token.section(QLatin1Char('='), 0, 0));
        const QChar level = token.section(QLatin1Char('='), 1).at(0);
        // Conditions per level: alert 0x04, danger 0x14, undetermined 0x28, anything else 0.
        const quint32 status = level == QLatin1Char('A')   ? 0x04
                               : level == QLatin1Char('D') ? 0x14
                               : level == QLatin1Char('U') ? 0x28
                                                           : 0x00;
        // The node's message keeps the conditions of earlier steps, so each datagram reports the
        // whole node, not just the changed measurement.
        NodeStatus& msg = messages[size_t(p.node)];
        const_cast<MeasStatus*>(StatusProto::meas(*StatusProto::channel(msg, p.channel), p.meas))->status =
            status;
        board.update(p.node, msg);
    }

    using Place = AlarmBoard::Place;
    // "N:K/M", ids from 1.
    static Place place(const QString& text)
    {
        if (text == QLatin1String("-"))
            return Place();
        const QStringList parts = text.split(QRegularExpression(QStringLiteral("[:/]")));
        // Splits on ':' and '/' and makes the ids 0-based: "4:2/3" gives node 3, channel 1,
        // measurement 2.
        return Place{parts[0].toInt() - 1, parts[1].toInt() - 1, parts[2].toInt() - 1};
    }

    std::array<NodeStatus, AlarmBoard::NodeCount> messages;
    AlarmBoard board;
    // Declared after board, so board is built first; seen is given that board.
    SeenAlarms seen{board};
    QVector<Place> acknowledged; // by the last key or menu
};

} // namespace

void TestAlarmBoard::sequences_data()
{
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("probe"); // N:K/M
    QTest::addColumn<AlarmLatch::Shown>("shown");
    QTest::addColumn<int>("latched"); // AlarmLatch::Level
    QTest::addColumn<QString>("first");
    QTest::addColumn<int>("waiting"); // the probe node's alarms waiting for acknowledgement

    using S = AlarmLatch::Shown;
    // Each row holds the space-separated steps, the probed place, its expected Shown, its latched
    // level (the rows give 1 for alert and 2 for danger), the first-out place or "-", and the
    // probe node's waiting count.
    QTest::newRow("alert comes") << "1:1/1=A"
                                 << "1:1/1" << S::Unacknowledged << 1 << "-" << 1;
    QTest::newRow("alert cleared stays latched") << "1:1/1=A 1:1/1=N"
                                                 << "1:1/1" << S::Cleared << 1 << "-" << 1;
    QTest::newRow("cleared, acknowledged: gone") << "1:1/1=A 1:1/1=N ack:1"
                                                 << "1:1/1" << S::Normal << 0 << "-" << 0;
    QTest::newRow("acknowledged while in alert") << "1:1/1=A ack:1"
                                                 << "1:1/1" << S::Acknowledged << 1 << "-" << 0;
    QTest::newRow("acknowledged alert clears: gone") << "1:1/1=A ack:1 1:1/1=N"
                                                     << "1:1/1" << S::Normal << 0 << "-" << 0;
    QTest::newRow("acknowledged alert comes again: new alarm")
        << "1:1/1=A ack:1 1:1/1=N 1:1/1=A"
        << "1:1/1" << S::Unacknowledged << 1 << "-" << 1;
    QTest::newRow("acknowledged alert rises to danger: new alarm, first")
        << "1:1/1=A ack:1 1:1/1=D"
        << "1:1/1" << S::Unacknowledged << 2 << "1:1/1" << 1;
    // Falling from danger to an unacknowledged alert keeps danger latched and first out, and the
    // latch shows Cleared while the live level sits below it.
    QTest::newRow("danger falls to alert: danger latched") << "1:1/1=D 1:1/1=A"
                                                           << "1:1/1" << S::Cleared << 2 << "1:1/1" << 1;
    QTest::newRow("acknowledged danger falls to alert: follows")
        << "1:1/1=D ack:1 1:1/1=A"
        << "1:1/1" << S::Acknowledged << 1 << "-" << 0;
    QTest::newRow("danger for one datagram only") << "1:1/1=D 1:1/1=N"
                                                  << "1:1/1" << S::Cleared << 2 << "1:1/1" << 1;
    QTest::newRow("undetermined is no alarm") << "1:1/1=U"
                                              << "1:1/1" << S::Normal << 0 << "-" << 0;
    // Trace: 4:2/3 only alerts at first, and 7:1/8 is the first to reach danger. The later dangers
    // of 4:2/3 and 2:4/1 do not replace it.
    QTest::newRow("first out: the first to enter danger")
        << "4:2/3=A 7:1/8=D 4:2/3=D 2:4/1=D"
        << "4:2/3" << S::Unacknowledged << 2 << "7:1/8" << 1;
    QTest::newRow("acknowledging another node keeps the first")
        << "7:1/8=D 4:2/3=D ack:4"
        << "4:2/3" << S::Acknowledged << 2 << "7:1/8" << 0;
    // Acknowledging node 7 drops its first-out, and 32:3/3, entering danger after that, takes the
    // place.
    QTest::newRow("acknowledging the first's node: the next to enter danger is first")
        << "7:1/8=D 4:2/3=D ack:7 32:3/3=D"
        << "7:1/8" << S::Acknowledged << 2 << "32:3/3" << 0;
    // 4:2/3 was already in danger before ack:7, so its repeated danger is no new entry and the
    // first-out stays empty.
    QTest::newRow("no first while nothing enters danger anew")
        << "7:1/8=D 4:2/3=D ack:7 4:2/3=D"
        << "4:2/3" << S::Unacknowledged << 2 << "-" << 1;
    // After ack:all, 4:2/3, still in alert, shows Acknowledged with alert latched. 4:2/4, whose
    // danger cleared, is gone, and nothing waits.
    QTest::newRow("acknowledge all") << "7:1/8=D 4:2/3=A 4:2/4=D 4:2/4=N ack:all"
                                     << "4:2/3" << S::Acknowledged << 1 << "-" << 0;
    // Waiting count 3: the cleared alert of 9:1/1, the danger of 9:3/2 and the alert of 9:4/8.
    QTest::newRow("alarms of one node counted") << "9:1/1=A 9:1/1=N 9:3/2=D 9:4/8=A"
                                                << "9:3/2" << S::Unacknowledged << 2 << "9:3/2" << 3;
}

void TestAlarmBoard::sequences()
{
    QFETCH(QString, steps);
    QFETCH(QString, probe);
    Rack rack;
    for (const QString& token : steps.split(QLatin1Char(' ')))
        rack.step(token);
    const AlarmBoard::Place p = Rack::place(probe);
    const AlarmLatch& latch = rack.board.latch(p.node, p.channel, p.meas);
    QTEST(latch.shown(), "shown");
    QTEST(int(latch.latched()), "latched");
    QFETCH(QString, first);
    // Places are compared whole, so "-" checks that no measurement is first out.
    QVERIFY(rack.board.firstOut() == Rack::place(first));
    const AlarmBoard::NodeSummary summary = rack.board.summary(p.node);
    QTEST(summary.unacknowledged, "waiting");
    // A node's summary flags first exactly when the board's first-out lies on that node.
    QCOMPARE(summary.first, rack.board.firstOut().node == p.node);
    // The node's latched level may come from another of its measurements, so only a lower bound is
    // checked.
    QVERIFY(summary.latched >= latch.latched());
}

void TestAlarmBoard::acknowledgesWhatWasSeen_data()
{
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("acknowledged"); // by the last key or menu, "N:K/M ..."
    QTest::addColumn<int>("waiting");          // node 1's alarms still waiting
    QTest::addColumn<QString>("first");

    // Each row holds the steps, the places the last key or menu returned, node 1's waiting count
    // afterwards, and the first-out place.
    QTest::newRow("shown in a frame: acknowledged") << "1:1/1=A show:1 frame@0 key:1"
                                                    << "1:1/1" << 0 << "-";
    QTest::newRow("arrived after the last frame: stays") << "1:1/1=A show:1 frame@0 1:1/2=D key:1"
                                                         << "1:1/1" << 1 << "1:1/2";
    // Per these two rows, a handed alarm counts as seen only in a frame painted at least 200 ms
    // after the previous frame: 199 ms is too soon, 200 ms is enough.
    QTest::newRow("handed, its frame put off (199 ms): stays")
        << "1:1/1=A show:1 frame@0 1:1/2=A show:1 frame@199 key:1"
        << "1:1/1" << 1 << "-";
    QTest::newRow("handed, painted 200 ms after the last frame: seen")
        << "1:1/1=A show:1 frame@0 1:1/2=A show:1 frame@200 key:1"
        << "1:1/1 1:1/2" << 0 << "-";
    QTest::newRow("a frame, but the alarm not handed to it: stays")
        << "1:1/1=A show:1 frame@0 1:1/2=A frame@500 key:1"
        << "1:1/1" << 1 << "-";
    QTest::newRow("no frame painted yet: nothing") << "1:1/1=A show:1 key:1"
                                                   << "" << 1 << "-";
    QTest::newRow("another node's frame: nothing") << "1:1/1=A 2:1/1=A show:2 frame@0 key:1"
                                                   << "" << 1 << "-";
    // The frame showed an alert that has since risen to danger, so the key acknowledges nothing,
    // and the danger, now first out, waits.
    QTest::newRow("alert seen, rose to danger since: the danger stays")
        << "1:1/1=A show:1 frame@0 1:1/1=D key:1"
        << "" << 1 << "1:1/1";
    QTest::newRow("danger seen, cleared since: acknowledged") << "1:1/1=D show:1 frame@0 1:1/1=N key:1"
                                                              << "1:1/1" << 0 << "-";
    // The first key acknowledged 1:1/1, then the alert returned with no new frame, so the second
    // key finds nothing seen to acknowledge.
    QTest::newRow("acknowledged, came again unseen: stays")
        << "1:1/1=A show:1 frame@0 key:1 1:1/1=N 1:1/1=A key:1"
        << "" << 1 << "-";
    QTest::newRow("the same frame twice: acknowledged once") << "1:1/1=A show:1 frame@0 key:1 key:1"
                                                             << "" << 0 << "-";
    QTest::newRow("tile menu: all of the node, seen or not")
        << "1:1/1=A show:1 frame@0 1:1/2=D 1:3/3=A menu:1"
        << "1:1/2 1:1/1 1:3/3" << 0 << "-";
    // 1:1/1 is first out and seen, so acknowledging it leaves no first-out. 1:1/2 entered danger
    // before the key, so it does not take the place, and it still waits.
    QTest::newRow("the first seen: acknowledged, no first left") << "1:1/1=D show:1 frame@0 1:1/2=D key:1"
                                                                 << "1:1/1" << 1 << "-";
}

void TestAlarmBoard::acknowledgesWhatWasSeen()
{
    QFETCH(QString, steps);
    Rack rack;
    for (const QString& token : steps.split(QLatin1Char(' ')))
        rack.step(token);
    QStringList done;
    for (const AlarmBoard::Place& p : rack.acknowledged)
        done << QStringLiteral("%1:%2/%3").arg(p.node + 1).arg(p.channel + 1).arg(p.meas + 1);
    // Both lists are sorted, so the order in which acknowledge returns places is not tested.
    done.sort();
    QFETCH(QString, acknowledged);
    // SkipEmptyParts turns an empty column into an empty list rather than a list of one empty
    // string.
    QStringList expected = acknowledged.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    expected.sort();
    QCOMPARE(done, expected);
    QTEST(rack.board.summary(0).unacknowledged, "waiting");
    QFETCH(QString, first);
    QVERIFY(rack.board.firstOut() == Rack::place(first));
}

void TestAlarmBoard::changesAreTold()
{
    Rack rack;
    NodeStatus& msg = rack.messages[2];
    // update returns whether any alarm changed; here it is false, since the rack began all normal.
    QVERIFY(!rack.board.update(2, msg)); // all normal, as before
    const_cast<MeasStatus*>(StatusProto::meas(*StatusProto::channel(msg, 1), 4))->status = 0x04;
    QVERIFY(rack.board.update(2, msg));
    QVERIFY(!rack.board.update(2, msg)); // repeated: nothing new
    // channel_2.meas_5 is the measurement changed above, with its fields named from 1.
    msg.channel_2.meas_5.value = 99.0f;
    QVERIFY(!rack.board.update(2, msg)); // a value is no alarm
    StatusProto::clearChannel(msg, 1);   // the channel gone: its alarm cleared, kept
    QVERIFY(rack.board.update(2, msg));
    QCOMPARE(rack.board.latch(2, 1, 4).shown(), AlarmLatch::Shown::Cleared);
    // Node indices below 0, or at NodeCount and above, make update return false.
    QVERIFY(!rack.board.update(-1, msg));
    QVERIFY(!rack.board.update(AlarmBoard::NodeCount, msg));
    // The single-argument acknowledge returns 0 for a node index past the range.
    QCOMPARE(rack.board.acknowledge(AlarmBoard::NodeCount), 0);
}

// No QApplication is created; the board and SeenAlarms run without widgets.
QTEST_APPLESS_MAIN(TestAlarmBoard)
#include "tst_alarmboard.moc"
