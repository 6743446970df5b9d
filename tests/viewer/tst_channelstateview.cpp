/*
 * Tests ChannelStateView, the per-node table of measurements. setSettings builds one row per typed
 * measurement slot of each enabled channel, with the time and failure cells spanning a channel's
 * rows. setChState fills values, percentages, condition lamps and channel lamps from status blocks
 * built by BlockFixture. showAlarms adds the latched alarm words from an AlarmBoard, and each
 * enabled channel's single-shot timer clears its rows when no state arrives. Further tests check
 * greying of failed channels, language changes, and that partial repaints match a full grab, both
 * in sight and after scrolling into sight.
 */
#include "alarmboard.h"
#include "blockfixture.h"
#include "channelstateview.h"
#include "fsbardelegate.h"
#include "meascondledindicator.h"
#include "measurementtype.h"
#include "nodehealth.h"
#include "nodetile.h"
#include "statusfixture.h"

#include <QScreen>
#include <QScrollArea>
#include <QTableWidget>
#include <QTimer>
#include <QTranslator>
#include <QVBoxLayout>
#include <QtTest>

#include <cstring>

using namespace BlockFixture;
using StatusFixture::image;
using StatusFixture::MeasType;
using CSV = ChannelStateView;

namespace {

QString cell(const ChannelStateView& view, int row, int column)
{
    const QTableWidgetItem* item = view.table()->item(row, column);
    return item ? item->text() : QStringLiteral("<none>");
}

MeasCondLedIndicator* lampAt(const ChannelStateView& view, int row, int column)
{
    // Null when the cell holds no widget, or one that is not a lamp.
    return qobject_cast<MeasCondLedIndicator*>(view.table()->cellWidget(row, column));
}

// Channel 0 with measurements 0 and 1, channel 2 with measurement 3.
QSharedPointer<t_dral_settings> twoChannels(quint16 scaledCode = 65535)
{
    // Mask 0x5 enables channels 0 and 2. The type given to channel 1 is ignored because that
    // channel is off, so the table gets three rows: 1/1, 1/2 and 3/4.
    return image(0x5, {{0, 0, 1}, {0, 1, 2}, {2, 3, 5}, {1, 0, 1}}, scaledCode);
}

QByteArray bytes(const QSharedPointer<t_dral_settings>& img)
{
    // Copies the whole image so it can serve as a QByteArray data column.
    return QByteArray(reinterpret_cast<const char*>(img->data()), t_dral_settings::Size);
}

} // namespace

// The channel table: rows and spans from the settings, cells and lamps from
// the channel states.
class TestChannelStateView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void rowsFromSettings();
    void settingsVariants_data();
    void settingsVariants();
    void percentages_data();
    void percentages();
    void valueTextAndTypeName();
    void missingEntryClearsRow();
    void channelStatus_data();
    void channelStatus();
    void failedChannelGreysItsRows_data();
    void failedChannelGreysItsRows();
    void alarmColumnAndLatchedLamps();
    void wordsMatchTheLamps_data();
    void wordsMatchTheLamps();
    void conditionLamps_data();
    void conditionLamps();
    void stateWithoutRowIsIgnored();
    void silentChannelShowsNoValidData();
    void followsTheLanguage();
    void screenShowsEveryChange();
    void stateOutOfSight_data();
    void stateOutOfSight();
};

void TestChannelStateView::initTestCase()
{
    // The C locale fixes '.' as the decimal point in texts such as "50.00".
    QLocale::setDefault(QLocale::c());
}

void TestChannelStateView::rowsFromSettings()
{
    ChannelStateView view(nullptr, QStringLiteral("Module node id 5:"));
    QVERIFY(view.setSettings(twoChannels()));
    QCOMPARE(view.title(), QStringLiteral("Module node id 5:"));
    QTableWidget* t = view.table();
    // Row numbers are 1-based channel/measurement, so channel index 2, slot 3 shows as 3/4.
    QCOMPARE(t->rowCount(), 3);
    QCOMPARE(cell(view, 0, CSV::ColNumber), QStringLiteral("1/1"));
    QCOMPARE(cell(view, 1, CSV::ColNumber), QStringLiteral("1/2"));
    QCOMPARE(cell(view, 2, CSV::ColNumber), QStringLiteral("3/4"));
    // Channel 0's time and failure cells span its two rows; channel 2 has one row.
    QCOMPARE(t->rowSpan(0, CSV::ColTime), 2);
    QCOMPARE(t->rowSpan(0, CSV::ColFailure), 2);
    QCOMPARE(t->rowSpan(2, CSV::ColTime), 1);
    // The failure column of a channel's first row holds that channel's lamp.
    QCOMPARE(lampAt(view, 0, CSV::ColFailure), view.channelLamp(0));
    QCOMPARE(lampAt(view, 2, CSV::ColFailure), view.channelLamp(2));
    QVERIFY(lampAt(view, 1, CSV::ColAlert) && lampAt(view, 1, CSV::ColDanger));
    for (int n : {0, 2}) {
        // Each enabled channel's timer, 27000 ms here, is armed single-shot from the start, and
        // its lamp reads no valid data until a state comes.
        QCOMPARE(view.channelTimer(n)->interval(), 2 * 11000 + 5000);
        QVERIFY(view.channelTimer(n)->isSingleShot());
        QVERIFY(view.channelTimer(n)->isActive());
        QCOMPARE(view.channelLamp(n)->toolTip(), QStringLiteral("No valid data"));
    }
    // Channel 1 is disabled, so its timer never starts.
    QVERIFY(!view.channelTimer(1)->isActive());
    // The view's height is fixed and fits at least all three rows.
    QCOMPARE(view.minimumHeight(), view.maximumHeight());
    QVERIFY(view.maximumHeight() >= 3 * t->rowHeight(0));
}

void TestChannelStateView::settingsVariants_data()
{
    QTest::addColumn<QByteArray>("settings"); // empty: no image
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QStringList>("rows");

    QTest::newRow("no image") << QByteArray() << false << QStringList();
    QTest::newRow("no channel enabled") << bytes(image(0, {{0, 0, 1}})) << false << QStringList();
    // Only the low four mask bits, one per channel, count, so 0xFFF0 enables none.
    QTest::newRow("only bits above 3") << bytes(image(0xFFF0, {{0, 0, 1}})) << false << QStringList();
    // An enabled channel with no typed measurement still shows the view, with no rows.
    QTest::newRow("enabled, no measurements") << bytes(image(0x2, {})) << true << QStringList();
    // Mask 0x8 enables channel index 3, and the unknown type 99 still gets a row, numbered 4/8.
    QTest::newRow("channel 4, slot 8, unknown type")
        << bytes(image(0x8, {{3, 7, 99}})) << true << QStringList{QStringLiteral("4/8")};
    auto full = image(0xF, {});
    QStringList all;
    for (int n = 0; n < 4; ++n) {
        for (int m = 0; m < 8; ++m) {
            // Writes a non-zero word 1..8 into each of the 32 records, so that every slot gets a
            // row.
            LittleEndian::setU16(full->data() + MeasurementRecord::at(n, m), quint16(1 + m));
            all << QStringLiteral("%1/%2").arg(n + 1).arg(m + 1);
        }
    }
    QTest::newRow("four channels of eight") << bytes(full) << true << all;
}

void TestChannelStateView::settingsVariants()
{
    QFETCH(QByteArray, settings);
    QFETCH(QStringList, rows);
    ChannelStateView view(nullptr, QString());
    // Filled first, so a call that shows nothing must also clear the earlier rows.
    QVERIFY(view.setSettings(twoChannels())); // a rebuild forgets the previous table
    QSharedPointer<t_dral_settings> img;
    // An empty column stands for a null image pointer.
    if (!settings.isEmpty()) {
        img = QSharedPointer<t_dral_settings>::create();
        std::memcpy(img->data(), settings.constData(), t_dral_settings::Size);
    }
    // setSettings returns whether the view is shown.
    QTEST(view.setSettings(img), "shown");
    QStringList got;
    for (int r = 0; r < view.table()->rowCount(); ++r)
        got << cell(view, r, CSV::ColNumber);
    QCOMPARE(got, rows);
}

void TestChannelStateView::percentages_data()
{
    QTest::addColumn<int>("scaledCode");
    QTest::addColumn<int>("scaled");
    QTest::addColumn<int>("base");
    QTest::addColumn<int>("flags");
    QTest::addColumn<int>("conditions");
    QTest::addColumn<QString>("fs");
    QTest::addColumn<QString>("baseText");
    QTest::addColumn<QString>("delta");

    // Each row holds the scaled code, the raw scaled value and baseline, the flags, the
    // conditions, and the expected FS, baseline and delta texts. Here 32768 of 65535 gives 50.00,
    // and flags 0 leaves baseline and delta empty.
    QTest::newRow("half scale, no baseline") << 65535 << 32768 << 0 << 0 << 0 << "50.00"
                                             << ""
                                             << "";
    // Flags 1 shows the baseline: 32768 of 65535 is 50.00, and the delta is FS minus baseline,
    // 100.00 - 50.00 = 50.00.
    QTest::newRow("with baseline") << 65535 << 65535 << 32768 << 1 << 0 << "100.00"
                                   << "50.00"
                                   << "50.00";
    // With the first condition true (conditions 1), the delta is left empty while FS and baseline
    // remain.
    QTest::newRow("first condition true: no delta") << 65535 << 65535 << 32768 << 1 << 1 << "100.00"
                                                    << "50.00"
                                                    << "";
    // Conditions 2, the first condition undetermined, still shows a delta: 0.00 - 0.00.
    QTest::newRow("first condition undetermined") << 65535 << 0 << 0 << 1 << 2 << "0.00"
                                                  << "0.00"
                                                  << "0.00";
    // With code 1000, 500 gives 50.00, 750 gives 75.00, and 50.00 - 75.00 = -25.00.
    QTest::newRow("scaled code 1000") << 1000 << 500 << 750 << 1 << 0 << "50.00"
                                      << "75.00"
                                      << "-25.00";
    // A scaled code of 0 leaves all three percentages empty.
    QTest::newRow("scaled code 0: empty") << 0 << 500 << 750 << 1 << 0 << ""
                                          << ""
                                          << "";
}

void TestChannelStateView::percentages()
{
    QFETCH(int, scaledCode);
    QFETCH(int, scaled);
    QFETCH(int, base);
    QFETCH(int, flags);
    QFETCH(int, conditions);
    ChannelStateView view(nullptr, QString());
    view.setSettings(twoChannels(quint16(scaledCode)));
    // Slot 0 carries the row's numbers; slot 1 fills the second row with zeros.
    view.setChState(
        makeState(0, 0,
                  {{0, 1, quint8(conditions), quint8(flags), 2.0f, quint16(scaled), quint16(base)},
                   {1, 2, 0, 0, 0, 0, 0}}));
    QTEST(cell(view, 0, CSV::ColFs), "fs");
    QTEST(cell(view, 0, CSV::ColBase), "baseText");
    QTEST(cell(view, 0, CSV::ColDelta), "delta");
    // Type 1 values show six decimals and the unit m/s².
    QCOMPARE(cell(view, 0, CSV::ColValue), QStringLiteral("2.000000 m/s²"));
}

void TestChannelStateView::valueTextAndTypeName()
{
    ChannelStateView view(nullptr, QString());
    view.setSettings(image(0x1, {{0, 0, 7}, {0, 1, 42}}));
    // No state yet, so the value cell exists but is empty.
    QCOMPARE(cell(view, 0, CSV::ColValue), QString());
    // Type 7 has unit ° and the name "Phase of Acceleration". Type 42 has neither, so its value is
    // bare and its cells carry no tool tip.
    view.setChState(makeState(0, 0, {{0, 7, 0, 0, -12.25f, 0, 0}, {1, 42, 0, 0, 3.0f, 0, 0}}));
    QCOMPARE(cell(view, 0, CSV::ColValue), QStringLiteral("-12.250000 °"));
    QCOMPARE(cell(view, 1, CSV::ColValue), QStringLiteral("3.000000"));
    for (int c : {CSV::ColNumber, CSV::ColValue, CSV::ColFs, CSV::ColBase, CSV::ColDelta}) {
        QCOMPARE(view.table()->item(0, c)->toolTip(), QStringLiteral("Phase of Acceleration"));
        QCOMPARE(view.table()->item(1, c)->toolTip(), QString());
    }
    // The time cell is filled once a state arrives.
    QVERIFY(!cell(view, 0, CSV::ColTime).isEmpty());
    // Units exist for known types only; 0 and 17 give empty text.
    QCOMPARE(MeasurementType::unit(3), QStringLiteral("µm"));
    QCOMPARE(MeasurementType::name(16), QStringLiteral("Max Average Deviation"));
    QCOMPARE(MeasurementType::unit(0), QString());
    QCOMPARE(MeasurementType::unit(17), QString());
}

void TestChannelStateView::missingEntryClearsRow()
{
    ChannelStateView view(nullptr, QString());
    view.setSettings(twoChannels());
    // Both rows start filled, with conditions 0x15 lighting the alert lamp.
    view.setChState(makeState(0, 0, {{0, 1, 0x15, 1, 1.0f, 100, 50}, {1, 2, 0x15, 1, 1.0f, 100, 50}}));
    QVERIFY(lampAt(view, 1, CSV::ColAlert)->isLit());
    // This block lacks slot 1, so row 1's values and lamps are cleared while row 0 keeps its own.
    view.setChState(makeState(0, 0, {{0, 1, 0x15, 1, 1.0f, 100, 50}}));
    for (int c : {CSV::ColValue, CSV::ColFs, CSV::ColBase, CSV::ColDelta})
        QCOMPARE(cell(view, 1, c), QString());
    QCOMPARE(lampAt(view, 1, CSV::ColAlert)->state(), int(MeasCondLedIndicator::Off));
    QVERIFY(!lampAt(view, 1, CSV::ColDanger)->isLit());
    QVERIFY(!cell(view, 0, CSV::ColValue).isEmpty());
    QCOMPARE(lampAt(view, 0, CSV::ColAlert)->state(), int(MeasCondLedIndicator::Red));
}

void TestChannelStateView::channelStatus_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("lamp");
    QTest::addColumn<QString>("tip");

    // Per these rows, status 0 lights the channel lamp green, 1 and 2 light it red, and 65535
    // turns it off. The unknown code 7 keeps the green set earlier, with an empty tool tip.
    QTest::newRow("valid data") << 0 << int(MeasCondLedIndicator::Green) << "Valid data";
    QTest::newRow("short circuit") << 1 << int(MeasCondLedIndicator::Red) << "Short circuit";
    QTest::newRow("open circuit") << 2 << int(MeasCondLedIndicator::Red) << "Open circuit";
    QTest::newRow("no valid data") << 65535 << int(MeasCondLedIndicator::Off) << "No valid data";
    QTest::newRow("7 leaves the lamp") << 7 << int(MeasCondLedIndicator::Green) << "";
}

void TestChannelStateView::channelStatus()
{
    QFETCH(int, status);
    ChannelStateView view(nullptr, QString());
    view.setSettings(twoChannels());
    // A first valid state, so that an unknown code has a previous lamp state to keep.
    view.setChState(makeState(2, 0, {}));
    view.setChState(makeState(2, quint16(status), {{3, 5, 0, 0, 1.0f, 0, 0}}));
    QTEST(view.channelLamp(2)->state(), "lamp");
    QTEST(view.channelLamp(2)->toolTip(), "tip");
}

void TestChannelStateView::failedChannelGreysItsRows_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("greyed");
    QTest::addColumn<QString>("state"); // in the rows' tool tips

    // Any non-zero channel status greys that channel's rows and adds a line naming the state to
    // their tool tips; unknown codes appear as their number.
    QTest::newRow("valid data") << 0 << false << QString();
    QTest::newRow("short circuit") << 1 << true << "Channel 1: Short circuit; the values are not valid data.";
    QTest::newRow("open circuit") << 2 << true << "Channel 1: Open circuit; the values are not valid data.";
    QTest::newRow("no valid data") << 65535 << true
                                   << "Channel 1: No valid data; the values are not valid data.";
    QTest::newRow("unknown code 7") << 7 << true << "Channel 1: state 7; the values are not valid data.";
}

void TestChannelStateView::failedChannelGreysItsRows()
{
    QFETCH(int, status);
    QFETCH(bool, greyed);
    QFETCH(QString, state);
    ChannelStateView view(nullptr, QString());
    view.setSettings(twoChannels());
    // Full scale, alert and danger true: what an open circuit may report.
    const QVector<Slot> entries = {{0, 1, 0x14, 1, 1.0f, 65535, 100}, {1, 2, 0x14, 1, 2.0f, 65535, 100}};
    view.setChState(makeState(0, 0, entries)); // valid first, so the rows turn grey from black
    view.setChState(makeState(0, quint16(status), entries));
    view.setChState(makeState(2, 0, {{3, 5, 0, 1, 3.0f, 10, 5}}));
    // The palette's disabled text colour is the grey that greyed cells must use.
    const QColor grey = view.palette().color(QPalette::Disabled, QPalette::Text);
    for (int row : {0, 1}) {
        for (int c : {CSV::ColValue, CSV::ColFs, CSV::ColBase, CSV::ColDelta}) {
            const QTableWidgetItem* item = view.table()->item(row, c);
            QVERIFY(!item->text().isEmpty()); // the values stay, greyed
            // Greyed means a foreground brush of that grey; not greyed means no brush at all.
            QCOMPARE(item->foreground().style() != Qt::NoBrush && item->foreground().color() == grey, greyed);
            QCOMPARE(item->toolTip().contains(state), true);
            // The state adds exactly one line to the tool tip.
            QCOMPARE(item->toolTip().count(QLatin1Char('\n')), greyed ? 1 : 0);
        }
        // With conditions 0x14, the full-scale bar reads Danger while the channel is valid and
        // NotValid once it fails.
        const int bar = view.table()->item(row, CSV::ColFs)->data(FsBarDelegate::LevelRole).toInt();
        QCOMPARE(bar, greyed ? int(FsBarDelegate::NotValid) : int(FsBarDelegate::Danger));
        // The lamps keep what was received.
        QCOMPARE(lampAt(view, row, CSV::ColAlert)->state(), int(MeasCondLedIndicator::Red));
        QCOMPARE(lampAt(view, row, CSV::ColDanger)->state(), int(MeasCondLedIndicator::Red));
    }
    // The other channel is not touched.
    QCOMPARE(view.table()->item(2, CSV::ColValue)->foreground().style(), Qt::NoBrush);
    // Valid again: black again.
    view.setChState(makeState(0, 0, entries));
    QCOMPARE(view.table()->item(0, CSV::ColValue)->foreground().style(), Qt::NoBrush);
    QCOMPARE(view.table()->item(0, CSV::ColFs)->data(FsBarDelegate::LevelRole).toInt(),
             int(FsBarDelegate::Danger));
    // The tool tip falls back to type 1's name alone.
    QCOMPARE(view.table()->item(0, CSV::ColValue)->toolTip(), QStringLiteral("Acceleration"));
}

void TestChannelStateView::alarmColumnAndLatchedLamps()
{
    ChannelStateView view(nullptr, QString());
    view.setSettings(twoChannels());
    AlarmBoard board;
    NodeStatus msg = StatusFixture::typicalNode(4);
    // Sets the conditions of measurements 1/1 and 1/2 of node 4, which is board index 3, and shows
    // the board's view of them.
    const auto show = [&](quint32 status00, quint32 status01) {
        msg.channel_1.meas_1.status = status00;
        msg.channel_1.meas_2.status = status01;
        board.update(3, msg);
        view.showAlarms(board, 3);
    };
    show(0x14, 0x04); // 1/1 danger (the first), 1/2 alert
    // The row text is in upper case for an unacknowledged live level, with ", first" added for the
    // first-out.
    QCOMPARE(cell(view, 0, CSV::ColAlarm), QStringLiteral("DANGER, first"));
    QCOMPARE(cell(view, 1, CSV::ColAlarm), QStringLiteral("ALERT"));
    // Row 2 (3/4) has no alarm, so its cell is empty.
    QCOMPARE(cell(view, 2, CSV::ColAlarm), QString());
    QVERIFY(view.table()->item(0, CSV::ColAlarm)->font().bold());
    show(0x04, 0x00); // 1/1 falls to alert, 1/2 clears
    QCOMPARE(cell(view, 0, CSV::ColAlarm), QStringLiteral("ALERT, danger cleared, not ack., first"));
    QCOMPARE(cell(view, 1, CSV::ColAlarm), QStringLiteral("Normal, alert cleared, not ack."));
    // Italic marks a row whose alarm has cleared but still waits for acknowledgement.
    QVERIFY(view.table()->item(1, CSV::ColAlarm)->font().italic());
    // A lamp is latched (ringed) when its level cleared unacknowledged. Row 0's alert lamp is
    // still live, so it is not latched.
    QVERIFY(lampAt(view, 0, CSV::ColDanger)->isLatched());
    QVERIFY(!lampAt(view, 0, CSV::ColAlert)->isLatched()); // still in alert
    QVERIFY(lampAt(view, 1, CSV::ColAlert)->isLatched());
    board.acknowledge(3);
    view.showAlarms(board, 3);
    // Once acknowledged, the text is in mixed case and not bold; the cleared row 1 empties, and no
    // lamp stays latched.
    QCOMPARE(cell(view, 0, CSV::ColAlarm), QStringLiteral("Alert"));
    QCOMPARE(cell(view, 1, CSV::ColAlarm), QString());
    QVERIFY(!view.table()->item(0, CSV::ColAlarm)->font().bold());
    for (int row : {0, 1})
        for (int c : {CSV::ColAlert, CSV::ColDanger})
            QVERIFY(!lampAt(view, row, c)->isLatched());
}

void TestChannelStateView::wordsMatchTheLamps_data()
{
    QTest::addColumn<QString>("steps"); // measurement 1/1 of node 4: N, A or D, and ack
    QTest::addColumn<QString>("tile");  // the tile's state word and its two lines of alarms kept
    QTest::addColumn<QString>("row");   // the Alarm column
    QTest::addColumn<QString>("lamps"); // A and D lamps, "ringed" when latched
    QTest::addColumn<int>("bar");

    using Bar = FsBarDelegate;
    // Each row feeds N, A, D and ack steps to measurement 1/1. It then checks that the tile, the
    // Alarm column, the two lamps and the bar all agree.
    QTest::newRow("normal, nothing kept") << "N"
                                          << "Normal||"
                                          << ""
                                          << "green green" << int(Bar::Normal);
    QTest::newRow("alert waiting") << "A"
                                   << "ALERT|not ack.|"
                                   << "ALERT"
                                   << "red green" << int(Bar::Alert);
    QTest::newRow("alert acknowledged") << "A ack"
                                        << "ALERT||"
                                        << "Alert"
                                        << "red green" << int(Bar::Alert);
    QTest::newRow("danger waiting") << "D"
                                    << "DANGER|not ack.|"
                                    << "DANGER, first"
                                    << "red red" << int(Bar::Danger);
    QTest::newRow("danger acknowledged") << "D ack"
                                         << "DANGER||"
                                         << "Danger"
                                         << "red red" << int(Bar::Danger);
    QTest::newRow("alert cleared, not acknowledged") << "A N"
                                                     << "Normal|A cleared|not ack."
                                                     << "Normal, alert cleared, not ack."
                                                     << "green-ringed green" << int(Bar::Normal);
    QTest::newRow("danger cleared, not acknowledged") << "D N"
                                                      << "Normal|D cleared|not ack."
                                                      << "Normal, danger cleared, not ack., first"
                                                      << "green-ringed green-ringed" << int(Bar::Normal);
    QTest::newRow("danger fell to alert, not acknowledged") << "D A"
                                                            << "ALERT|D cleared|not ack."
                                                            << "ALERT, danger cleared, not ack., first"
                                                            << "red green-ringed" << int(Bar::Alert);
    QTest::newRow("danger acknowledged, fell to alert: follows") << "D ack A"
                                                                 << "ALERT||"
                                                                 << "Alert"
                                                                 << "red green" << int(Bar::Alert);
    QTest::newRow("alert acknowledged, rose to danger: waiting") << "A ack D"
                                                                 << "DANGER|not ack.|"
                                                                 << "DANGER, first"
                                                                 << "red red" << int(Bar::Danger);
}

void TestChannelStateView::wordsMatchTheLamps()
{
    QFETCH(QString, steps);
    AlarmBoard board;
    NodeStatus msg = StatusFixture::typicalNode(4);
    quint8 conditions = 0;
    for (const QString& step : steps.split(QLatin1Char(' '))) {
        if (step == QLatin1String("ack")) {
            board.acknowledge(3);
            continue;
        }
        // The last level is also given to the view's state, so the live lamps and the board agree.
        conditions = step == QLatin1String("D") ? 0x14 : step == QLatin1String("A") ? 0x04 : 0x00;
        msg.channel_1.meas_1.status = conditions;
        board.update(3, msg);
    }
    // The state now as the datagram has it, the history as the board keeps it.
    ChannelStateView view(nullptr, QString());
    view.setSettings(twoChannels());
    view.setChState(makeState(0, 0, {{0, 1, conditions, 0, 1.0f, 30000, 0}, {1, 2, 0, 0, 1.0f, 0, 0}}));
    view.showAlarms(board, 3);
    // The tile for node 4 shows the same board summary.
    NodeTile tile(4);
    tile.setHealth(NodeHealth::of(msg));
    tile.setAlarm(board.summary(3));

    // The tile's second line holds the state word, and its fourth line onward holds the kept
    // alarms, all joined with '|' into one string.
    QTEST(tile.lines().mid(1, 1).join(QString()) + QLatin1Char('|') +
              tile.lines().mid(3).join(QLatin1Char('|')),
          "tile");
    QTEST(cell(view, 0, CSV::ColAlarm), "row");
    const auto lamp = [&](int column) {
        const MeasCondLedIndicator* l = lampAt(view, 0, column);
        const QString colour = l->state() == MeasCondLedIndicator::Red     ? QStringLiteral("red")
                               : l->state() == MeasCondLedIndicator::Green ? QStringLiteral("green")
                                                                           : QStringLiteral("off");
        return l->isLatched() ? colour + QStringLiteral("-ringed") : colour;
    };
    QTEST(lamp(CSV::ColAlert) + QLatin1Char(' ') + lamp(CSV::ColDanger), "lamps");
    QTEST(view.table()->item(0, CSV::ColFs)->data(FsBarDelegate::LevelRole).toInt(), "bar");
}

void TestChannelStateView::conditionLamps_data()
{
    QTest::addColumn<int>("conditions");
    QTest::addColumn<int>("alert");
    QTest::addColumn<int>("danger");

    // Per these rows, a condition of -1 leaves its lamp off, 0 lights it green and 1 lights it
    // red; the alert and danger lamps each read their own condition.
    QTest::newRow("alert -1, danger 0")
        << 0x08 << int(MeasCondLedIndicator::Off) << int(MeasCondLedIndicator::Green);
    QTest::newRow("alert 0, danger 1")
        << 0x10 << int(MeasCondLedIndicator::Green) << int(MeasCondLedIndicator::Red);
    QTest::newRow("alert 1, danger -1")
        << 0x34 << int(MeasCondLedIndicator::Red) << int(MeasCondLedIndicator::Off);
}

void TestChannelStateView::conditionLamps()
{
    QFETCH(int, conditions);
    ChannelStateView view(nullptr, QString());
    view.setSettings(twoChannels());
    view.setChState(makeState(2, 0, {{3, 5, quint8(conditions), 0, 1.0f, 0, 0}}));
    QTEST(lampAt(view, 2, CSV::ColAlert)->state(), "alert");
    QTEST(lampAt(view, 2, CSV::ColDanger)->state(), "danger");
    QCOMPARE(lampAt(view, 2, CSV::ColAlert)->isLit(), lampAt(view, 2, CSV::ColAlert)->state() != 2);
}

void TestChannelStateView::stateWithoutRowIsIgnored()
{
    ChannelStateView view(nullptr, QString());
    // A state given before any settings, and a null state, have no row to fill and are dropped.
    view.setChState(makeState(0, 0, {{0, 1, 0, 0, 1.0f, 0, 0}})); // before any settings
    view.setChState(QSharedPointer<Dral_ICPMeasPoller::ChState>());
    view.setSettings(twoChannels());
    // Channels 1 and 3 are disabled, and 4, -1 and 1000 lie outside the four channels; none of
    // them may fill a row or start a timer.
    for (int channel : {1, 3, 4, -1, 1000})
        view.setChState(makeState(channel, 0, {{0, 1, 0x15, 1, 1.0f, 0, 0}}));
    QVERIFY(!view.channelTimer(1)->isActive());
    for (int r = 0; r < view.table()->rowCount(); ++r)
        QCOMPARE(cell(view, r, CSV::ColValue), QString());
    // The state given before the settings left no trace, so channel 0's lamp is still off.
    QCOMPARE(view.channelLamp(0)->state(), int(MeasCondLedIndicator::Off));
}

void TestChannelStateView::silentChannelShowsNoValidData()
{
    ChannelStateView view(nullptr, QString());
    view.setSettings(twoChannels());
    view.setChState(makeState(0, 0, {{0, 1, 0x01, 1, 1.0f, 10, 5}, {1, 2, 0, 0, 1.0f, 10, 5}}));
    view.setChState(makeState(2, 0, {{3, 5, 0, 0, 1.0f, 0, 0}}));
    QCOMPARE(view.channelLamp(0)->state(), int(MeasCondLedIndicator::Green));
    view.channelTimer(0)->start(20); // instead of 27 s
    // When the timer fires, the channel's lamp goes dark and both its rows empty.
    QTRY_COMPARE(view.channelLamp(0)->toolTip(), QStringLiteral("No valid data"));
    QVERIFY(!view.channelLamp(0)->isLit());
    QCOMPARE(cell(view, 0, CSV::ColValue), QString());
    QCOMPARE(cell(view, 1, CSV::ColFs), QString());
    QCOMPARE(lampAt(view, 0, CSV::ColAlert)->state(), int(MeasCondLedIndicator::Off));
    QCOMPARE(view.channelLamp(2)->state(), int(MeasCondLedIndicator::Green)); // other channel untouched
    QVERIFY(!cell(view, 2, CSV::ColValue).isEmpty());
}

void TestChannelStateView::followsTheLanguage()
{
    QTranslator translator;
    // The translation is looked up in the directory named by DRAL_TRANSLATIONS_DIR.
    QVERIFY(
        translator.load(QStringLiteral("dral_rodUded_ru"), qEnvironmentVariable("DRAL_TRANSLATIONS_DIR")));
    ChannelStateView view(nullptr, QStringLiteral("Title"));
    view.setSettings(twoChannels());
    view.setChState(makeState(0, 0, {{0, 1, 0, 0, 1.0f, 0, 0}}));
    // The language change reaches the view through the event loop, so the checks wait with QTRY.
    QCoreApplication::installTranslator(&translator);
    QTRY_VERIFY(view.table()->horizontalHeaderItem(CSV::ColTime)->text() != QStringLiteral("Time"));
    // The title passed in is shown as given, not translated.
    QCOMPARE(view.title(), QStringLiteral("Title"));
    QVERIFY(view.channelLamp(0)->toolTip() != QStringLiteral("Valid data"));
    // The unit after the value is translated with the rest.
    QVERIFY(!cell(view, 0, CSV::ColValue).endsWith(QStringLiteral("m/s²")));
    QVERIFY(
        view.table()->horizontalHeaderItem(CSV::ColAlert)->toolTip().startsWith(QStringLiteral("Alert:")));
    QCoreApplication::removeTranslator(&translator);
    // Removing the translator brings the English texts back.
    QTRY_COMPARE(view.table()->horizontalHeaderItem(CSV::ColTime)->text(), QStringLiteral("Time"));
    QVERIFY(cell(view, 0, CSV::ColValue).endsWith(QStringLiteral("m/s²")));
}

void TestChannelStateView::screenShowsEveryChange()
{
    // States repaint only the cells they change; what the screen shows must
    // still match a full rendering of the view.
    ChannelStateView view(nullptr, QStringLiteral("Title"));
    view.setSettings(twoChannels());
    // The width is chosen for the test; the height is the view's fixed one.
    view.resize(600, view.minimumHeight());
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const QVector<QVector<Slot>> states = {
        {{0, 1, 0x15, 1, 1.0f, 30000, 100}, {1, 2, 0x00, 1, 2.0f, 40000, 200}},
        {{0, 1, 0x00, 0, 123.0f, 65535, 0}},
        {{0, 1, 0x04, 1, -5.5f, 0, 60000}, {1, 2, 0x3F, 1, 7.25f, 1, 2}},
        {{0, 1, 0x04, 1, -5.5f, 30000, 60000}, {1, 2, 0x3F, 1, 7.25f, 1, 2}},
        {{0, 1, 0x04, 1, -5.5f, 30000, 60000}, {1, 2, 0x3F, 1, 7.25f, 1, 2}}, // a repeat
        {{0, 1, 0x04, 1, -5.5f, 30000, 61000}, {1, 2, 0x3F, 1, 7.25f, 1, 2}}, // the base alone
        {{0, 1, 0x10, 1, -5.5f, 30000, 61000}, {1, 2, 0x3F, 1, 7.25f, 1, 2}}, // the bar's colour alone
        {{0, 1, 0x11, 0, -5.5f, 30000, 61000}, {1, 2, 0x3F, 1, 7.25f, 1, 2}}, // base invalid, first condition
        {{0, 1, 0x00, 1, -5.5f, 30000, 61000}, {1, 2, 0x3F, 1, 7.25f, 1, 2}},
    };
    for (const QVector<Slot>& used : states) {
        view.setChState(makeState(0, 0, used));
        // Channel 2 reports status 2 whenever channel 0's state has one slot, so greying also
        // switches on and off; its value follows slot 0.
        view.setChState(makeState(2, used.size() == 1 ? 2 : 0, {{3, 5, 0x10, 0, used[0].value, 3, 4}}));
        // Gives the partial repaints time to reach the screen.
        QTest::qWait(30);
        // grabWindow reads the pixels actually on screen, while grab renders the whole widget
        // afresh; converting both to RGB32 compares only colours.
        const QImage screen = QGuiApplication::primaryScreen()->grabWindow(view.winId()).toImage();
        const QImage full = view.grab().toImage();
        QCOMPARE(screen.convertToFormat(QImage::Format_RGB32), full.convertToFormat(QImage::Format_RGB32));
    }
}

void TestChannelStateView::stateOutOfSight_data()
{
    QTest::addColumn<bool>("timesOut");
    QTest::addColumn<QString>("value");
    QTest::newRow("the latest state") << false << QStringLiteral("2.000000 m/s²");
    QTest::newRow("channel timed out meanwhile") << true << QString();
}

void TestChannelStateView::stateOutOfSight()
{
    // A view scrolled out of sight may put off its texts, but once in view it
    // shows what it last received, or no data if the channel fell silent since.
    QFETCH(bool, timesOut);
    QFETCH(QString, value);
    QScrollArea area;
    auto* contents = new QWidget;
    auto* layout = new QVBoxLayout(contents);
    auto* filler = new QWidget;
    // The filler pushes the view below the 300 px viewport, so the view is visible as a widget but
    // has no region in sight.
    filler->setFixedHeight(1500);
    layout->addWidget(filler);
    auto* view = new ChannelStateView(nullptr, QStringLiteral("Title"));
    view->setSettings(twoChannels());
    layout->addWidget(view);
    area.setWidget(contents);
    area.setWidgetResizable(true);
    area.resize(600, 300);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    // isVisible is true even though nothing of the view is on screen yet.
    QVERIFY(view->isVisible());
    // Two states arrive out of sight; only the second, value 2.0 with conditions 0, must be shown.
    view->setChState(makeState(0, 0, {{0, 1, 0x15, 1, 1.0f, 30000, 100}}));
    view->setChState(makeState(0, 0, {{0, 1, 0x00, 1, 2.0f, 40000, 100}}));
    if (timesOut) {
        view->channelTimer(0)->start(20); // instead of 27 s
        QTRY_COMPARE(view->channelLamp(0)->toolTip(), QStringLiteral("No valid data"));
    }
    // Scrolling the view into sight is when it must catch up.
    area.ensureWidgetVisible(view);
    QTRY_VERIFY(!view->visibleRegion().isEmpty());
    QTRY_COMPARE(cell(*view, 0, CSV::ColValue), value);
    // Conditions 0 give a green alert lamp; a timeout leaves it off.
    QCOMPARE(lampAt(*view, 0, CSV::ColAlert)->state(),
             int(timesOut ? MeasCondLedIndicator::Off : MeasCondLedIndicator::Green));
    QTest::qWait(30);
    const QImage screen = QGuiApplication::primaryScreen()->grabWindow(area.winId()).toImage();
    const QImage full = area.grab().toImage();
    // The scroll area's screen pixels must match a fresh grab, as in screenShowsEveryChange.
    QCOMPARE(screen.convertToFormat(QImage::Format_RGB32), full.convertToFormat(QImage::Format_RGB32));
}

// QTEST_MAIN creates the application object that the widgets need.
QTEST_MAIN(TestChannelStateView)
#include "tst_channelstateview.moc"
