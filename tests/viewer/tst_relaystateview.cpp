/*
 * Tests RelayStateView and its lamp cell, MeasCondLedIndicator. The view builds relay rows from
 * the event-record status bytes of a t_dral_settings image and lights four lamp columns per row
 * from a 32-bit relay status word. relayImage writes a status byte into each event record. The
 * rows and lamps cases check which relays get rows and how status bits map to lamps. The remaining
 * cases test the indicator alone: its states and colours, that it ignores clicks, and how it holds
 * the worst state while flickering.
 */
#include "meascondledindicator.h"
#include "qledindicator.h"
#include "relaystateview.h"
#include "statusfixture.h"

#include <QSignalSpy>
#include <QTableWidget>
#include <QtTest>

using RSV = RelayStateView;
using Led = MeasCondLedIndicator;

namespace {

// Writes status byte r into the Status field of event record r; records past the array's length
// are not touched.
QSharedPointer<t_dral_settings> relayImage(const QByteArray& statusBytes)
{
    auto img = QSharedPointer<t_dral_settings>::create();
    for (int r = 0; r < statusBytes.size(); ++r)
        img->bytes[EventRecord::at(r) + EventRecord::Status] = quint8(statusBytes[r]);
    return img;
}

} // namespace

// Relay rows from the event status bits, relay lamps from the status word, and
// the lamp cell they are built on.
class TestRelayStateView : public QObject
{
    Q_OBJECT

private slots:
    void rows_data();
    void rows();
    void lamps_data();
    void lamps();
    void headersAndTitle();
    void lampStates_data();
    void lampStates();
    void lampTakesNoInput();
    void flickeringLampShowsItsWorst();
};

void TestRelayStateView::rows_data()
{
    QTest::addColumn<QByteArray>("statusBytes");
    QTest::addColumn<QStringList>("numbers");

    // A relay gets a row only when bits 0 and 1 of its status byte are both set, and rows are
    // numbered 1-based: 3 at records 0 and 2 gives rows "1" and "3".
    QTest::newRow("3,0,3") << QByteArray("\x03\0\x03\0\0\0\0\0", 8) << QStringList{"1", "3"};
    QTest::newRow("one bit only") << QByteArray("\x01\x02\0\0\0\0\0\0", 8) << QStringList{};
    // Higher bits do not matter: 0xFF at record 1 and 0x07 at record 7 give rows "2" and "8".
    QTest::newRow("other bits ignored") << QByteArray("\0\xFF\0\0\0\0\0\x07", 8) << QStringList{"2", "8"};
    QTest::newRow("all eight") << QByteArray(8, 3) << QStringList{"1", "2", "3", "4", "5", "6", "7", "8"};
}

void TestRelayStateView::rows()
{
    QFETCH(QByteArray, statusBytes);
    QFETCH(QStringList, numbers);
    RelayStateView view(nullptr, QStringLiteral("Relay node id 2:"));
    // The first image fills all eight rows; the second call must replace them, and returns true
    // only when it builds at least one row.
    QVERIFY(view.setSettings(relayImage(QByteArray(8, 3)))); // rebuilt, not appended
    QCOMPARE(view.setSettings(relayImage(statusBytes)), !numbers.isEmpty());
    QStringList got;
    for (int r = 0; r < view.table()->rowCount(); ++r) {
        got << view.table()->item(r, RSV::ColNumber)->text();
        for (int c = RSV::ColEnabled; c <= RSV::ColLogic; ++c) {
            QCOMPARE(view.table()->cellWidget(r, c), view.lamp(r, RSV::Column(c)));
            QCOMPARE(view.lamp(r, RSV::Column(c))->state(), int(Led::Off));
        }
    }
    QCOMPARE(got, numbers);
    QVERIFY(!view.table()->isHidden());
    // A null image returns false and clears the table.
    QVERIFY(!view.setSettings(QSharedPointer<t_dral_settings>()));
    QCOMPARE(view.table()->rowCount(), 0);
}

void TestRelayStateView::lamps_data()
{
    QTest::addColumn<uint>("status");
    QTest::addColumn<QVector<int>>("row1"); // En, Fault, PhysState, LogicState
    QTest::addColumn<QVector<int>>("row3");

    const QVector<int> off{Led::Off, Led::Off, Led::Off, Led::Off};
    QTest::newRow("zero") << 0u << off << off;
    // Each column uses one byte of the word, indexed by relay: En at 24+i, Fault at 16+i,
    // PhysState at 8+i, LogicState at i. Relay 1 (i=0) takes bits 24 and 16; relay 3 (i=2) takes
    // bits 10 and 2.
    QTest::newRow("bits 24, 16, 10, 2") << ((1u << 24) | (1u << 16) | (1u << 10) | (1u << 2))
                                        << QVector<int>{Led::Green, Led::Red, Led::Off, Led::Off}
                                        << QVector<int>{Led::Off, Led::Off, Led::Green, Led::Green};
    QTest::newRow("all ones") << 0xFFFFFFFFu << QVector<int>{Led::Green, Led::Red, Led::Green, Led::Green}
                              << QVector<int>{Led::Green, Led::Red, Led::Green, Led::Green};
    // 0x02020202 sets bit 1 of each byte, which is relay 2 (i=1); that relay has no row, so every
    // lamp stays off.
    QTest::newRow("relays without rows") << 0x02020202u << off << off;
}

void TestRelayStateView::lamps()
{
    QFETCH(uint, status);
    RelayStateView view(nullptr, QString());
    QVERIFY(view.setSettings(relayImage(QByteArray("\x03\0\x03", 3))));
    // Lighting every lamp first shows that a zero bit turns a lit lamp off.
    view.updateRelayState(0xFFFFFFFFu); // every lamp is set again
    view.updateRelayState(status);
    for (int row : {0, 1}) {
        QVector<int> got;
        for (int c = RSV::ColEnabled; c <= RSV::ColLogic; ++c)
            got << view.lamp(row, RSV::Column(c))->state();
        QTEST(got, row == 0 ? "row1" : "row3");
    }
}

void TestRelayStateView::headersAndTitle()
{
    RelayStateView view(nullptr, QStringLiteral("Relay node id 32:"));
    QCOMPARE(view.title(), QStringLiteral("Relay node id 32:"));
    QStringList headers;
    for (int c = 0; c < RSV::ColumnCount; ++c)
        headers << view.table()->horizontalHeaderItem(c)->text();
    QCOMPARE(headers, (QStringList{QStringLiteral("№"), "En", "Fault", "PhysState", "LogicState"}));
    // With no rows built, lamp returns nullptr.
    QCOMPARE(view.lamp(0, RSV::ColEnabled), nullptr);
}

void TestRelayStateView::lampStates_data()
{
    QTest::addColumn<bool>("tri");
    QTest::addColumn<int>("input");
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("lit");
    QTest::addColumn<QColor>("onColor");

    const QColor green(0, 255, 0);
    const QColor red(255, 0, 0);
    QTest::newRow("state 0") << false << 0 << 0 << true << green;
    QTest::newRow("state 1") << false << 1 << 1 << true << red;
    QTest::newRow("state 2") << false << 2 << 2 << false << red;
    // Any state above 1 is unlit, and the on colour stays the red set before.
    QTest::newRow("state 9") << false << 9 << 9 << false << red;
    QTest::newRow("tri -1") << true << -1 << 2 << false << red;
    QTest::newRow("tri 0") << true << 0 << 0 << true << green;
    QTest::newRow("tri 1") << true << 1 << 1 << true << red;
    // setTriState maps -1 to state 2, takes 0 and 1 as they are, and ignores 5, which leaves the
    // red state set before.
    QTest::newRow("tri 5 changes nothing") << true << 5 << 1 << true << red;
}

void TestRelayStateView::lampStates()
{
    QFETCH(bool, tri);
    QFETCH(int, input);
    Led led;
    QCOMPARE(led.state(), int(Led::Off));
    QVERIFY(!led.isLit());
    // Starting lit and red shows that an unlit state keeps the previous on colour.
    led.setState(Led::Red); // start from a lit red lamp
    if (tri)
        led.setTriState(input);
    else
        led.setState(input);
    QTEST(led.state(), "state");
    QTEST(led.isLit(), "lit");
    QTEST(led.lamp()->onColor1(), "onColor");
    led.reset();
    QCOMPARE(led.state(), int(Led::Off));
    QVERIFY(!led.isLit());
}

void TestRelayStateView::lampTakesNoInput()
{
    Led led;
    led.resize(40, 30);
    QSignalSpy menu(&led, &QWidget::customContextMenuRequested);
    // The lamp widget is disabled, so a left click cannot light it.
    QVERIFY(!led.lamp()->isEnabled());
    QTest::mouseClick(led.lamp(), Qt::LeftButton);
    QVERIFY(!led.isLit());
    QTest::mousePress(led.lamp(), Qt::RightButton, {}, QPoint(3, 4));
    QCOMPARE(menu.size(), 1);
    // A right press on the lamp is reported as the indicator's context-menu request, with the
    // point mapped into the indicator's coordinates.
    QCOMPARE(menu.first().first().toPoint(), led.lamp()->mapTo(&led, QPoint(3, 4)));
    QTest::mousePress(&led, Qt::RightButton, {}, QPoint(1, 1));
    QCOMPARE(menu.size(), 2);
}

void TestRelayStateView::flickeringLampShowsItsWorst()
{
    Led led;
    led.setState(Led::Green);
    led.setState(Led::Red);
    led.setState(Led::Green);
    QCOMPARE(led.state(), int(Led::Green)); // a change or three: shown as they come
    led.setState(Led::Red);
    led.setState(Led::Green); // the fourth change within a second
    QCOMPARE(led.receivedState(), int(Led::Green));
    // The fourth change within a second is held at red, the worse state, while receivedState
    // reports the green that actually arrived.
    QCOMPARE(led.state(), int(Led::Red));
    QVERIFY(led.isLit());
    QCOMPARE(led.lamp()->onColor1(), QColor(255, 0, 0));
    // Steady again: after the hold, the state it is in.
    QTRY_COMPARE_WITH_TIMEOUT((led.setState(Led::Green), led.state()), int(Led::Green), 5000);
}

QTEST_MAIN(TestRelayStateView)
#include "tst_relaystateview.moc"
