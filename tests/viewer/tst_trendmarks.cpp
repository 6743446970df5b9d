#include "statusfixture.h"
#include "trendmarks.h"
#include "trends.h"
#include "trendwindow.h"

#include <qwt_plot.h>

#include <QtTest>

using namespace StatusFixture;

// The trend's amplitude axis names its unit; alert and danger marks never
// hide one another, however close together.
class TestTrendMarks : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void placeLabels_data();
    void placeLabels();
    void denseMarksDoNotOverlap();
    void amplitudeAxisNamesTheUnit();
};

void TestTrendMarks::initTestCase()
{
    QLocale::setDefault(QLocale::c());
}

void TestTrendMarks::placeLabels_data()
{
    QTest::addColumn<QVector<double>>("left");
    QTest::addColumn<QVector<bool>>("drawn");
    // Labels 10 wide, 2 apart at least.
    QTest::newRow("apart") << QVector<double>{0, 20, 40} << QVector<bool>{true, true, true};
    QTest::newRow("just touching the gap") << QVector<double>{0, 12} << QVector<bool>{true, true};
    QTest::newRow("one pixel short") << QVector<double>{0, 11} << QVector<bool>{true, false};
    QTest::newRow("a crowd: every other fits")
        << QVector<double>{0, 6, 12, 18, 24} << QVector<bool>{true, false, true, false, true};
    QTest::newRow("same moment") << QVector<double>{5, 5, 5} << QVector<bool>{true, false, false};
}

void TestTrendMarks::placeLabels()
{
    QFETCH(QVector<double>, left);
    const std::vector<double> x(left.begin(), left.end());
    const std::vector<bool> got = TrendMarks::placeLabels(x, std::vector<double>(x.size(), 10.0), 2.0);
    QTEST(QVector<bool>(got.begin(), got.end()), "drawn");
}

void TestTrendMarks::denseMarksDoNotOverlap()
{
    // Alert and danger switching together, and far more often than the
    // plot's width can label.
    Trends trends;
    NodeStatus msg = typicalNode(3);
    const qint64 start = 1700000000000;
    for (int n = 0; n < 400; ++n) {
        msg.channel_1.meas_1.status = n % 2 ? 0x14 : 0x00;
        trends.record(2, msg, start + 300 * n);
    }
    TrendWindow window(&trends, 2, 0, 0, QStringLiteral("Trend"));
    window.resize(600, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.refresh();
    window.grab(); // draws the marks
    const std::vector<TrendMarks::Drawn>& drawn = window.marks()->drawn();
    QVERIFY(drawn.size() > 100);
    QCOMPARE(int(drawn.size()), window.markCount());
    int labels = 0;
    for (size_t a = 0; a < drawn.size(); ++a) {
        for (size_t b = a + 1; b < drawn.size(); ++b) {
            if (drawn[a].danger != drawn[b].danger) // the lanes do not share a pixel row
                QVERIFY(drawn[a].line.bottom() < drawn[b].line.top() ||
                        drawn[b].line.bottom() < drawn[a].line.top());
            if (!drawn[a].label.isEmpty() && !drawn[b].label.isEmpty())
                QVERIFY2(!drawn[a].label.intersects(drawn[b].label),
                         qPrintable(QStringLiteral("marks %1 and %2").arg(a).arg(b)));
        }
        labels += drawn[a].label.isEmpty() ? 0 : 1;
    }
    QVERIFY(labels >= 4); // at least the first of each lane, and more where there is room
}

void TestTrendMarks::amplitudeAxisNamesTheUnit()
{
    Trends trends;
    const NodeStatus msg = typicalNode(3); // 1/2 is a velocity
    trends.record(2, msg, 1700000000000);
    TrendWindow velocity(&trends, 2, 0, 1, QStringLiteral("Trend"));
    QCOMPARE(velocity.amplitudeTitle(), QStringLiteral("Velocity, mm/s"));
    TrendWindow speed(&trends, 2, 2, 3, QStringLiteral("Trend")); // 3/4: rotation speed
    QCOMPARE(speed.amplitudeTitle(), QStringLiteral("Rotation speed, rpm"));
    TrendWindow none(&trends, 2, 3, 0, QStringLiteral("Trend")); // never reported
    QCOMPARE(none.amplitudeTitle(), QStringLiteral("Value"));
}

QTEST_MAIN(TestTrendMarks)
#include "tst_trendmarks.moc"
