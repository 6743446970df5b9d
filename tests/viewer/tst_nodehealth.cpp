/*
 * Checks that NodeHealth::of reduces one node's status message to a worst state, an alert count
 * and a danger count. Each data row gives the measurement status words and the channel state for
 * channel 0. worstState builds node 4's message with the StatusFixture helpers and adds an unused
 * slot that carries a danger. It then compares the result with the row.
 */
#include "nodehealth.h"
#include "statusfixture.h"

#include <QtTest>

using namespace StatusFixture;

// A node's worst state and counts from scripted messages.
class TestNodeHealth : public QObject
{
    Q_OBJECT

private slots:
    void worstState_data();
    void worstState();
};

namespace {
// Condition fields: bits 0-1 first, 2-3 alert, 4-5 danger; 1 = true, 2 = undetermined.
constexpr quint32 Failure = 0x01;
constexpr quint32 Alert = 0x04;
constexpr quint32 Danger = 0x10;
// Sets every two-bit field to 2 (binary 10 in bits 0-1, 2-3 and 4-5), so no condition reads as
// true.
constexpr quint32 Undetermined = 0x2a;
} // namespace

void TestNodeHealth::worstState_data()
{
    QTest::addColumn<QVector<quint32>>("statuses"); // measurements 0.. of channel 0
    QTest::addColumn<qint32>("channelState");
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("alerts");
    QTest::addColumn<int>("dangers");

    using V = QVector<quint32>;
    QTest::newRow("all clear") << V{0, 0x100} << 0 << int(NodeHealth::Normal) << 0 << 0;
    QTest::newRow("undetermined is not a state") << V{Undetermined} << 0 << int(NodeHealth::Normal) << 0 << 0;
    QTest::newRow("first condition is a failure") << V{Failure, 0} << 0 << int(NodeHealth::Failure) << 0 << 0;
    // Channel states 3 and -1 alone give Failure even though every condition is clear, while state
    // 0 does not.
    QTest::newRow("open circuit is a failure") << V{0} << 3 << int(NodeHealth::Failure) << 0 << 0;
    QTest::newRow("no valid data is a failure") << V{0} << -1 << int(NodeHealth::Failure) << 0 << 0;
    QTest::newRow("alert beats failure") << V{Failure, Alert} << 2 << int(NodeHealth::Alert) << 1 << 0;
    // Counts are per measurement: Alert and Alert|Danger make 2 alerts, the one Danger makes 1
    // danger, and the state is the worst of all three.
    QTest::newRow("danger beats alert")
        << V{Alert, Alert | Danger, Failure} << 0 << int(NodeHealth::Danger) << 2 << 1;
    QTest::newRow("danger alone") << V{Danger, Danger} << 0 << int(NodeHealth::Danger) << 0 << 2;
}

void TestNodeHealth::worstState()
{
    QFETCH(QVector<quint32>, statuses);
    QFETCH(qint32, channelState);
    NodeStatus msg = node(4);
    ChannelStatus& ch = channel(msg, 0, channelState);
    // Measurement type 1 marks each slot as in use, so its conditions count.
    for (int m = 0; m < statuses.size(); ++m)
        meas(ch, m, 1, 0.5f, 0.25f, statuses[m]);
    // A slot of type 0 is not in use: its conditions do not count.
    meas(channel(msg, 1), 0, 0, 0.5f, 0.25f, Danger);
    const NodeHealth h = NodeHealth::of(msg);
    QTEST(int(h.state()), "state");
    QTEST(h.alertCount(), "alerts");
    QTEST(h.dangerCount(), "dangers");
}

QTEST_APPLESS_MAIN(TestNodeHealth)
#include "tst_nodehealth.moc"
