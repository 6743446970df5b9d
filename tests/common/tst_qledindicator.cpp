/*
 * Checks the LED widget's default properties and colours, how it draws, and how blink requests are
 * handled. render paints the widget into a transparent ARGB image, so pixels the lamp does not
 * paint keep alpha 0. The drawing tests sample single pixels at known distances from the centre.
 */
#include "qledindicator.h"

#include <QSignalSpy>

#include <QtTest>
#include <cmath>

class TestQLedIndicator : public QObject
{
    Q_OBJECT

private slots:
    void defaults();
    void drawsThreeCircles_data();
    void drawsThreeCircles();
    void litFaceUsesOnColours();
    void wideLampIsCentred();
    void blinkRequestsCollapse();

private:
    static QImage render(QLedIndicator& led)
    {
        // Without a translucent background the widget would fill its whole rectangle, and every
        // pixel would look painted.
        led.setAttribute(Qt::WA_TranslucentBackground);
        QImage img(led.size(), QImage::Format_ARGB32);
        img.fill(Qt::transparent);
        led.render(&img, QPoint(), QRegion(), QWidget::DrawChildren);
        return img;
    }
};

void TestQLedIndicator::defaults()
{
    QLedIndicator led(nullptr, 22);
    QVERIFY(led.isCheckable());
    QVERIFY(!led.isChecked());
    // The size given to the constructor becomes both the minimum size and the maximum height.
    QCOMPARE(led.minimumSize(), QSize(22, 22));
    QCOMPARE(led.maximumHeight(), 22);
    QCOMPARE(led.onColor1(), QColor(0, 255, 0));
    QCOMPARE(led.onColor2(), QColor(0, 192, 0));
    QCOMPARE(led.offColor1(), QColor(0, 28, 0));
    QCOMPARE(led.offColor2(), QColor(0, 128, 0));
    QCOMPARE(led.blinkInterval(), 200);
}

// A 220 px lamp: rim to 110 px, inner rim to 99 px, face to 88 px from the centre.
void TestQLedIndicator::drawsThreeCircles_data()
{
    QTest::addColumn<int>("radius");
    QTest::addColumn<bool>("painted");
    QTest::addColumn<bool>("face");
    QTest::newRow("centre") << 0 << true << true;
    QTest::newRow("inside face") << 80 << true << true;
    QTest::newRow("inner rim") << 94 << true << false;
    QTest::newRow("outer rim") << 105 << true << false;
    QTest::newRow("outside") << 115 << false << false;
}

void TestQLedIndicator::drawsThreeCircles()
{
    QFETCH(int, radius);
    QFETCH(bool, painted);
    QFETCH(bool, face);
    QLedIndicator led(nullptr, 220);
    led.resize(220, 220);
    const QImage img = render(led);
    // Moving d along both axes puts the pixel radius px from the centre. For radius 115, d = 81,
    // which gives pixel (191,191), 114.6 px out: past the 110 px rim yet inside the 220 px image.
    const int d = qRound(radius / std::sqrt(2.0)); // along the diagonal, to reach past the rim
    const QColor c = img.pixelColor(110 + d, 110 + d);
    QCOMPARE(c.alpha() > 0, painted);
    if (painted) // the unlit face is green, the rims grey
        QCOMPARE(c.green() > c.red() + 20, face);
}

void TestQLedIndicator::litFaceUsesOnColours()
{
    QLedIndicator led(nullptr, 200);
    led.resize(200, 200);
    led.setOnColor1(Qt::red);
    led.setChecked(true);
    const QImage img = render(led);
    // Both points are about 57 px from the centre (100,100), inside the face, on opposite sides of
    // the gradient.
    const QColor upperLeft = img.pixelColor(60, 60);
    const QColor lowerRight = img.pixelColor(140, 140);
    // The upper left shows onColor1, which was just set to red.
    QVERIFY(upperLeft.red() > 150);
    QVERIFY(lowerRight.green() > lowerRight.red()); // fades towards onColor2
}

void TestQLedIndicator::wideLampIsCentred()
{
    QLedIndicator led(nullptr, 40);
    led.resize(120, 40);
    const QImage img = render(led);
    // A 40 px lamp in a 120×40 widget is centred at x = 60. Points at x = 10 and x = 110 are 50 px
    // from that centre, outside the 20 px radius, so they stay transparent.
    QVERIFY(img.pixelColor(60, 20).alpha() > 0);
    QCOMPARE(img.pixelColor(10, 20).alpha(), 0);
    QCOMPARE(img.pixelColor(110, 20).alpha(), 0);
}

void TestQLedIndicator::blinkRequestsCollapse()
{
    QLedIndicator led(nullptr, 22);
    led.setBlinkInterval(20);
    QSignalSpy toggled(&led, &QAbstractButton::toggled);
    // Three quick requests give two lit phases, not three: the calls made while a blink is running
    // merge into a single further blink.
    led.blink();
    led.blink();
    led.blink();
    QTRY_VERIFY(!led.isBlinking());
    // Waiting beyond the end of blinking catches any late toggle that would raise the count.
    QTest::qWait(100);
    int lit = 0;
    for (const auto& args : toggled)
        lit += args.first().toBool() ? 1 : 0;
    QCOMPARE(lit, 2);
    QVERIFY(!led.isChecked());
}

QTEST_MAIN(TestQLedIndicator)
#include "tst_qledindicator.moc"
