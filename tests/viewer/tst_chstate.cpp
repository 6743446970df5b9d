/*
 * Checks that a channel state record, built from a channel index and the raw bytes makeBlock
 * produces, keeps the channel and status it is given. Its measurement list holds only the slots
 * that are in use, ordered by index, and each slot's condition bits, value and flags are decoded
 * into fields. Each Slot in the test data lists, in order, index, type, conditions, flags, value,
 * scaled value and scaled base.
 */
#include "blockfixture.h"

#include <QtTest>

using namespace BlockFixture;
using Poller = Dral_ICPMeasPoller;

// The channel status block decoded into the channel state record.
class TestChState : public QObject
{
    Q_OBJECT

private slots:
    void slotsInUse_data();
    void slotsInUse();
    void conditionFields_data();
    void conditionFields();
    void valuesAndFlags();
};

// Each row gives the block's status word, the slots filled in, and the slot indexes the record
// must list, in ascending order.
void TestChState::slotsInUse_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QVector<Slot>>("used");
    QTest::addColumn<QVector<int>>("indexes");

    // With no slot given, every slot type stays zero and the record's measurement list must be
    // empty.
    QTest::newRow("all types zero") << 0 << QVector<Slot>{} << QVector<int>{};
    // The slots are given with index 5 first, so the expected {1, 5} shows the record orders
    // entries by slot index, not by the order they were written.
    QTest::newRow("slots 1 and 5") << 0 << QVector<Slot>{{5, 2, 0, 0, 0, 0, 0}, {1, 1, 0, 0, 0, 0, 0}}
                                   << QVector<int>{1, 5};
    // The highest 16-bit status must not suppress the slot entries.
    QTest::newRow("status 65535 keeps its entries")
        << 65535 << QVector<Slot>{{0, 3, 0, 0, 0, 0, 0}, {7, 16, 0, 0, 0, 0, 0}} << QVector<int>{0, 7};
    QTest::newRow("open circuit") << 2 << QVector<Slot>{{3, 12, 0, 0, 0, 0, 0}} << QVector<int>{3};
}

void TestChState::slotsInUse()
{
    QFETCH(int, status);
    QFETCH(QVector<Slot>, used);
    QFETCH(QVector<int>, indexes);

    const BlockBytes block = makeBlock(quint16(status), used);
    // The channel number comes only from the constructor argument, not from the block bytes.
    const Poller::ChState state(2, block.data());
    QCOMPARE(state.channel, 2);
    QCOMPARE(state.status, status);
    QVector<int> got;
    for (const Poller::MeasState* e : state.measurements)
        got << e->index;
    QCOMPARE(got, indexes);
    // Every slot index is checked in both directions: find must return an entry for each listed
    // index and nullptr for every other one.
    for (int m = 0; m < Block::MeasCount; ++m)
        QCOMPARE(state.find(m) != nullptr, indexes.contains(m));
}

// The conditions byte holds three two-bit fields: first in bits 0-1, alert in bits 2-3 and danger
// in bits 4-5. A field of 0 reads 0, 1 reads 1, and 2 or 3 read -1. For 0x26, bits 0-1 are 2
// (first -1), bits 2-3 are 1 (alert 1) and bits 4-5 are 2 (danger -1).
void TestChState::conditionFields_data()
{
    QTest::addColumn<int>("conditions");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("alert");
    QTest::addColumn<int>("danger");

    QTest::newRow("0x26") << 0x26 << -1 << 1 << -1;
    QTest::newRow("all false") << 0x00 << 0 << 0 << 0;
    QTest::newRow("all true") << 0x15 << 1 << 1 << 1;
    // 0xFF also sets bits 6 and 7, which must not affect any of the three fields.
    QTest::newRow("all 3, high bits ignored") << 0xFF << -1 << -1 << -1;
    QTest::newRow("danger only") << 0x10 << 0 << 0 << 1;
}

void TestChState::conditionFields()
{
    QFETCH(int, conditions);
    const BlockBytes block = makeBlock(0, {{4, 1, quint8(conditions), 0, 0, 0, 0}});
    const Poller::ChState state(0, block.data());
    QCOMPARE(state.measurements.size(), 1);
    const Poller::MeasState& e = *state.measurements.first();
    QTEST(e.firstState, "first");
    QTEST(e.alertState, "alert");
    QTEST(e.dangerState, "danger");
}

void TestChState::valuesAndFlags()
{
    // Flag value 0x01 must set baseValid alone and 0x02 secondFlag alone. The second slot also
    // carries a negative value and 65535, the top of the quint16 scaled range.
    const BlockBytes block =
        makeBlock(1, {{0, 1, 0, 0x01, 12.5f, 32768, 1000}, {6, 7, 0, 0x02, -3.25f, 65535, 0}});
    const Poller::ChState state(3, block.data());
    QCOMPARE(state.status, 1);
    const Poller::MeasState* a = state.find(0);
    const Poller::MeasState* b = state.find(6);
    QVERIFY(a && b);
    QCOMPARE(a->type, 1);
    QCOMPARE(a->value, 12.5);
    QCOMPARE(a->scaledValue, quint16(32768));
    QCOMPARE(a->scaledBase, quint16(1000));
    QVERIFY(a->baseValid);
    QVERIFY(!a->secondFlag);
    QCOMPARE(b->type, 7);
    QCOMPARE(b->value, -3.25);
    QCOMPARE(b->scaledValue, quint16(65535));
    QVERIFY(!b->baseValid);
    QVERIFY(b->secondFlag);
}

QTEST_APPLESS_MAIN(TestChState)
#include "tst_chstate.moc"
