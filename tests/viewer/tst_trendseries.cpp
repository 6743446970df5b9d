/*
 * Exercises TrendSeries, which merges samples into min/max points per SlotMs slot, folds the
 * oldest slots into IntervalMs points once SlotCapacity is reached, and records alert and danger
 * marks only when a condition changes. Trends keeps one such series per node, channel index and
 * measurement index. The tests check that extremes survive each reduction, that points, intervals
 * and marks stay within their capacities, and that bad samples are dropped.
 */
#include "statusfixture.h"
#include "trends.h"
#include "trendseries.h"

#include <QtTest>

// Trend history downsampling: min and max survive every reduction, and the
// history stays within its capacities.
class TestTrendSeries : public QObject
{
    Q_OBJECT

private slots:
    void slotKeepsMinAndMax();
    void foldingKeepsMinAndMax();
    void boundedUnderAFlood();
    void rejectsNanAndTimeGoingBack();
    void marksTransitionsOnly();
    void trendsPerMeasurement();
};

// 1000 and 1099 share the slot that starts at 1000, so five samples give one point with min -3 and
// max 9; 1100 opens the next slot.
void TestTrendSeries::slotKeepsMinAndMax()
{
    TrendSeries s;
    for (float v : {5.0f, -3.0f, 9.0f, 1.0f})
        s.add(1000, v);
    s.add(1099, 2.0f);
    s.add(1100, 7.0f); // the next slot
    const std::vector<TrendSeries::Point> p = s.points();
    QCOMPARE(p.size(), size_t(2));
    QCOMPARE(p[0].timeMs, qint64(1000));
    QCOMPARE(p[0].min, -3.0f);
    QCOMPARE(p[0].max, 9.0f);
    QCOMPARE(p[1].min, 7.0f);
}

void TestTrendSeries::foldingKeepsMinAndMax()
{
    TrendSeries s;
    // One sample per slot; a spike and a dip early on, then a long calm.
    const int slotCount = TrendSeries::SlotCapacity + 200;
    for (int n = 0; n < slotCount; ++n) {
        // A spike in slot 3 and a dip in slot 57 both fall in the first 100 slots, which fold into
        // one interval.
        const float v = n == 3 ? 100.0f : n == 57 ? -100.0f : 1.0f;
        s.add(n * TrendSeries::SlotMs, v);
    }
    const std::vector<TrendSeries::Point> p = s.points();
    // 200 slots were folded into 10-second intervals: 100 slots each.
    QCOMPARE(p.size(), size_t(TrendSeries::SlotCapacity + 2));
    QCOMPARE(p[0].timeMs, qint64(0));
    QCOMPARE(p[0].max, 100.0f);
    QCOMPARE(p[0].min, -100.0f);
    QCOMPARE(p[1].timeMs, TrendSeries::IntervalMs);
    QCOMPARE(p[1].min, 1.0f);
    QCOMPARE(p[1].max, 1.0f);
    QCOMPARE(p[2].timeMs, qint64(200) * TrendSeries::SlotMs);
    for (size_t n = 1; n < p.size(); ++n)
        QVERIFY(p[n].timeMs > p[n - 1].timeMs);
}

void TestTrendSeries::boundedUnderAFlood()
{
    TrendSeries s;
    // Three hours at 50 samples/s, every sample a new extreme.
    const qint64 end = 3 * 3600 * 1000;
    for (qint64 t = 0; t < end; t += 20) {
        s.add(t, float(t % 7));
        s.setConditions(t, int(t / 20 % 2), 0);
    }
    // 540000 samples, one every 20 ms, fill both levels to capacity. Conditions toggle on every
    // sample, so the marks fill too.
    QCOMPARE(s.points().size(), size_t(TrendSeries::SlotCapacity + TrendSeries::IntervalCapacity));
    QCOMPARE(s.marks().size(), size_t(TrendSeries::MarkCapacity));
    // The last sample, at end - 20, lies in the slot that starts one SlotMs before end.
    QCOMPARE(s.points().back().timeMs, end - TrendSeries::SlotMs);
    // t % 7 takes every value from 0 to 6 within any folded interval, so the oldest point still
    // spans 0 to 6.
    QCOMPARE(s.points().front().min, 0.0f);
    QCOMPARE(s.points().front().max, 6.0f);
}

void TestTrendSeries::rejectsNanAndTimeGoingBack()
{
    TrendSeries s;
    s.add(5000, 1.0f);
    // A sample earlier than the last one, and a NaN, are both dropped; only the first sample makes
    // a point.
    s.add(4000, 50.0f);
    s.add(5000, qQNaN());
    QCOMPARE(s.points().size(), size_t(1));
    QCOMPARE(s.points()[0].max, 1.0f);
}

void TestTrendSeries::marksTransitionsOnly()
{
    TrendSeries s;
    // Nothing is marked here, since both conditions start off. Time 3 repeats the alert and adds
    // nothing. Time 5 turns alert and danger off together, alert's mark first.
    s.setConditions(1, 0, 0);
    s.setConditions(2, 1, 0);
    s.setConditions(3, 1, 0);
    s.setConditions(4, 1, 1);
    s.setConditions(5, -1, 0); // undetermined counts as not in alert
    const std::vector<TrendSeries::Mark> m = s.marks();
    QCOMPARE(m.size(), size_t(4));
    QVERIFY(!m[0].danger && m[0].on && m[0].timeMs == 2);
    QVERIFY(m[1].danger && m[1].on && m[1].timeMs == 4);
    QVERIFY(!m[2].danger && !m[2].on && m[2].timeMs == 5);
    QVERIFY(m[3].danger && !m[3].on);
}

void TestTrendSeries::trendsPerMeasurement()
{
    using namespace StatusFixture;
    Trends trends;
    trends.record(4, typicalNode(5), 100);
    NodeStatus msg = typicalNode(5);
    msg.channel_3.meas_4.value = 4.0f;
    trends.record(4, msg, 300);
    QVERIFY(trends.series(4, 0, 0));
    QVERIFY(!trends.series(4, 0, 2)); // not reported
    QVERIFY(!trends.series(4, 9, 0));
    // Indices are zero-based, so (2, 3) is channel 3, measurement 4. Times 100 and 300 fall in
    // different slots, which gives two points, the second holding the changed value.
    const std::vector<TrendSeries::Point> p = trends.series(4, 2, 3)->points();
    QCOMPARE(p.size(), size_t(2));
    QCOMPARE(p[1].max, 4.0f);
}

// No QApplication is created, since TrendSeries and Trends need no widgets.
QTEST_APPLESS_MAIN(TestTrendSeries)
#include "tst_trendseries.moc"
