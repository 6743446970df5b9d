/*
 * Feeds timed ranks through a FlickerHold and compares what it shows against each row's
 * expectation. Up to three changes within one second pass straight through. A fourth change within
 * that second makes it show the worst rank seen until a hold time after the last change has
 * passed. A worse rank than the held one is shown at once. After each row, reset must clear the
 * hold.
 */
#include "flickerhold.h"

#include <QtTest>

using Samples = QVector<QPair<qint64, int>>; // time in ms, rank

// A shown state that changes too often is held steady in its worst state.
class TestFlickerHold : public QObject
{
    Q_OBJECT

private slots:
    void hold_data();
    void hold();
};

void TestFlickerHold::hold_data()
{
    QTest::addColumn<Samples>("samples");
    QTest::addColumn<QVector<int>>("shown");

    QTest::newRow("steady") << Samples{{0, 1}, {100, 1}, {5000, 1}} << QVector<int>{1, 1, 1};
    // The changes at 300, 600 and 900 ms are three within one second, which is still under the
    // limit.
    QTest::newRow("three changes a second: shown as they come")
        << Samples{{0, 0}, {300, 2}, {600, 0}, {900, 2}} << QVector<int>{0, 2, 0, 2};
    // The changes at 100, 200 and 300 ms pass through. The one at 400 ms is the fourth within a
    // second, so rank 2, the worst seen, is held, and it is still shown for rank 1 at 500 ms.
    QTest::newRow("a fourth within the second: the worst is held")
        << Samples{{0, 0}, {100, 2}, {200, 0}, {300, 2}, {400, 0}, {500, 1}}
        << QVector<int>{0, 2, 0, 2, 2, 2};
    // The last change is at 400 ms. The hold is still on at 2399 ms and off at 2400 ms, so it
    // lasts 2000 ms past the last change.
    QTest::newRow("held for the hold time after the last change, then as it is")
        << Samples{{0, 0}, {100, 2}, {200, 0}, {300, 2}, {400, 0}, {2399, 0}, {2400, 0}}
        << QVector<int>{0, 2, 0, 2, 2, 2, 0};
    QTest::newRow("worse than the held state: shown at once")
        << Samples{{0, 0}, {100, 1}, {200, 0}, {300, 1}, {400, 0}, {450, 2}}
        << QVector<int>{0, 1, 0, 1, 1, 2};
    // At 400 ms steps, any four consecutive changes span 1200 ms, so no second ever holds more
    // than three of them.
    QTest::newRow("the same changes spread over more than a second: never held")
        << Samples{{0, 0}, {400, 2}, {800, 0}, {1200, 2}, {1600, 0}, {2000, 2}}
        << QVector<int>{0, 2, 0, 2, 0, 2};
}

void TestFlickerHold::hold()
{
    QFETCH(Samples, samples);
    FlickerHold hold;
    QVector<int> shown;
    for (const auto& s : samples)
        shown << hold.show(s.second, s.first);
    QTEST(shown, "shown");
    // After reset(1), rank 1 at a later time must show as 1 and leave nothing held, whatever state
    // the row left behind.
    hold.reset(1);
    QCOMPARE(hold.show(1, samples.last().first + 1), 1);
    QVERIFY(!hold.isHolding());
}

QTEST_APPLESS_MAIN(TestFlickerHold)
#include "tst_flickerhold.moc"
