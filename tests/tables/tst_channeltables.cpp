/*
 * Tests the General and Phase Trigger channel table models, and the widget that holds them,
 * against an IcpFixture whose channel settings the models read and write. Each cell or write case
 * is found by its index in a static case table, which the _data slot hands out under the case's
 * name. A test builds a fresh fixture, runs the case's setup on it, and only then builds Models,
 * so the models load the altered settings. Models routes the General model's dataChanged into the
 * trigger model's RefreshSettings, which is how edits to enable and type in one table move rows in
 * the other.
 */
#include "cellnotes.h"
#include "channelrecord.h"
#include "channelsbasemodel.h"
#include "channelsgenmodel.h"
#include "channelsphasetriggermodel.h"
#include "channelsviewwidget.h"
#include "littleendian.h"
#include "measurementsgenmodel.h"
#include "numberlineedit.h"
#include "tablefixture.h"

#include <QHeaderView>
#include <QSettings>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

#include <functional>

// The General and Phase Trigger channel tables: cells, writes, refusals and the rows
// that follow the channels' enable and type.
class TstChannelTables : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cells_data();
    void cells();
    void writes_data();
    void writes();
    void phaseTriggerRows();
    void sensorPowerFollowsType_data();
    void sensorPowerFollowsType();
    void sourceNodeSwitchesCells();
    void channelEditsMoveMeasurementRows();
    void decimalCommaOfUserLocale();
    void realEditor_data();
    void realEditor();
    void widgetWithoutSettings();
    void widgetRestoresLayout();
};

namespace {
// Selects which model Models::of returns.
enum Table { Gen, Trig };
// Used directly as General table column indices, so the order must match the model's columns; the
// saved column count of 8 checked in widgetRestoresLayout matches these eight names.
enum GenColumn { ChNum, En, Type, SensPwr, Scale, SrcNode, SrcChan, Timer };
// Phase Trigger table column indices; five columns, matching the saved count of 5.
enum TrigColumn { TrigChNum, EvPerRev, Threshold, Hysteresis, Polarity };

using Setup = std::function<void(IcpFixture&)>;

// Channel 1 (index 0) is an enabled Phase Trigger channel, the others as by default.
void triggerOnFirst(IcpFixture& f)
{
    // Index 2 of the type names is "Phase Trigger" (see the "type choices" case), and row 0 is
    // enabled by default ("enabled text"), so the channel gets a row in the trigger table.
    f.ch(0)->setChannelTypeByName(f.ch(0)->channelTypeName(2));
}

// Owns one model of each table, bound to the same fixture settings and wired together the way the
// widget's tables must behave.
struct Models
{
    // The testers are attached first, so they are already attached when setSettings loads the
    // channels; the connection is made before loading as well.
    explicit Models(IcpFixture& f)
    {
        attachTester(&gen);
        attachTester(&trig);
        // Without this link, enable and type edits in the General table would never reach the
        // trigger table, and the row tests would fail.
        QObject::connect(&gen, &QAbstractItemModel::dataChanged, &trig, &ChannelsBaseModel::RefreshSettings);
        gen.setSettings(f.acq());
        trig.setSettings(f.acq());
    }
    QAbstractItemModel* of(int table)
    {
        // The cast gives both branches of the conditional the common type QAbstractItemModel*.
        return table == Gen ? static_cast<QAbstractItemModel*>(&gen) : &trig;
    }

    ChannelsGenModel gen;
    ChannelsPhaseTriggerModel trig;
};

// One read expectation: the fixture's module type, a setup run before the models exist, the cell
// and role to read, and the expected value. An invalid QVariant means the cell is blank for that
// role.
struct CellCase
{
    const char* name;
    t_DRAL_Type module;
    Setup setup;
    int table, row, column, role;
    QVariant expected;
};

// Expected source node choices: "Timer" followed by nodes 1 to 32, 33 entries in all. Entry 17 is
// labelled "Self Node", and the "source own node" write stores 17 for it.
QStringList sourceNames()
{
    QStringList names{"Timer"};
    for (int i = 1; i <= 32; ++i)
        names << (i == 17 ? QStringLiteral("Self Node id = %1") : QStringLiteral("Node id = %1")).arg(i);
    return names;
}

// The vector is static, so it is built on the first call and cells_data and cells index the same
// cases. The `none` and `invalid` locals are copied in during that first call only.
const QVector<CellCase>& cellCases()
{
    const Setup none = [](IcpFixture&) {
    };
    const QVariant invalid;
    // Most cases use channel 0 of an ICP module; PROX cases show that sensor power is blank and
    // greyed for that module, and Phase Trigger cases show General cells that go blank.
    static const QVector<CellCase> cases{
        {"number", DRAL_TYPE_ICP, none, Gen, 2, ChNum, Qt::DisplayRole, "3"},
        {"number edit role", DRAL_TYPE_ICP, none, Gen, 2, ChNum, Qt::EditRole, invalid},
        {"enabled text", DRAL_TYPE_ICP, none, Gen, 0, En, Qt::DisplayRole, "Yes"},
        {"disabled text", DRAL_TYPE_ICP, none, Gen, 1, En, Qt::DisplayRole, "No"},
        {"enabled edit", DRAL_TYPE_ICP, none, Gen, 0, En, Qt::EditRole, true},
        {"enabled check", DRAL_TYPE_ICP, none, Gen, 0, En, Qt::CheckStateRole, int(Qt::Checked)},
        {"disabled check", DRAL_TYPE_ICP, none, Gen, 1, En, Qt::CheckStateRole, int(Qt::Unchecked)},
        {"type", DRAL_TYPE_ICP, none, Gen, 0, Type, Qt::DisplayRole, "Acceleration"},
        {"type edit", DRAL_TYPE_ICP, none, Gen, 0, Type, Qt::EditRole, "Acceleration"},
        {"type choices", DRAL_TYPE_ICP, none, Gen, 0, Type, Qt::UserRole,
         QStringList{"Acceleration", "Radial Vibration", "Phase Trigger"}},
        {"type code without entry", DRAL_TYPE_ICP,
         [](IcpFixture& f) {
             // Writes a raw type code of 9 into channel 2's record in the settings image,
             // bypassing the setters, to get a code with no name entry; the cell then reads "Error
             // value".
             f.settings.image()->data()[ChannelRecord::at(1) + ChannelRecord::ChannelType] = 9;
         },
         Gen, 1, Type, Qt::DisplayRole, "Error value"},
        {"sensor power ICP acceleration", DRAL_TYPE_ICP, none, Gen, 0, SensPwr, Qt::CheckStateRole,
         int(Qt::Unchecked)},
        {"sensor power PROX blank", DRAL_TYPE_PROX, none, Gen, 0, SensPwr, Qt::CheckStateRole, invalid},
        {"sensor power PROX grey", DRAL_TYPE_PROX, none, Gen, 0, SensPwr, Qt::BackgroundRole,
         QBrush(Qt::lightGray)},
        {"sensor power trigger blank", DRAL_TYPE_ICP, triggerOnFirst, Gen, 0, SensPwr, Qt::DisplayRole,
         invalid},
        {"scale acceleration", DRAL_TYPE_ICP, none, Gen, 0, Scale, Qt::DisplayRole, "100 mV/g"},
        {"scale radial", DRAL_TYPE_ICP,
         [](IcpFixture& f) { f.ch(0)->setChannelTypeByName(f.ch(0)->channelTypeName(1)); }, Gen, 0, Scale,
         Qt::DisplayRole, "100 V/mm"},
        {"scale trigger", DRAL_TYPE_ICP, triggerOnFirst, Gen, 0, Scale, Qt::DisplayRole, "100 V/mm"},
        {"scale six digits", DRAL_TYPE_ICP, [](IcpFixture& f) { f.ch(0)->setScaleFactor(1234.5678); }, Gen, 0,
         Scale, Qt::DisplayRole, "1234.57 mV/g"},
        {"scale edit", DRAL_TYPE_ICP, none, Gen, 0, Scale, Qt::EditRole, 100.0},
        {"source node", DRAL_TYPE_ICP, none, Gen, 0, SrcNode, Qt::DisplayRole, "Timer"},
        {"source node choices", DRAL_TYPE_ICP, none, Gen, 0, SrcNode, Qt::UserRole, sourceNames()},
        {"source node of trigger blank", DRAL_TYPE_ICP, triggerOnFirst, Gen, 0, SrcNode, Qt::DisplayRole,
         invalid},
        {"source channel under timer blank", DRAL_TYPE_ICP, none, Gen, 0, SrcChan, Qt::DisplayRole, invalid},
        {"source channel of node", DRAL_TYPE_ICP,
         [](IcpFixture& f) { f.ch(0)->setPhaseSourceByName("Node id = 5"); }, Gen, 0, SrcChan, Qt::UserRole,
         QStringList{"1", "2", "3", "4"}},
        {"timer", DRAL_TYPE_ICP, [](IcpFixture& f) { f.ch(0)->setPhaseTimer(250); }, Gen, 0, Timer,
         Qt::DisplayRole, "250 ms"},
        {"timer edit", DRAL_TYPE_ICP, [](IcpFixture& f) { f.ch(0)->setPhaseTimer(250); }, Gen, 0, Timer,
         Qt::EditRole, 250},
        {"timer under node blank", DRAL_TYPE_ICP,
         [](IcpFixture& f) { f.ch(0)->setPhaseSourceByName("Node id = 5"); }, Gen, 0, Timer, Qt::DisplayRole,
         invalid},
        {"trigger number", DRAL_TYPE_ICP, triggerOnFirst, Trig, 0, TrigChNum, Qt::DisplayRole, "1"},
        {"events per revolution stored 0", DRAL_TYPE_ICP, triggerOnFirst, Trig, 0, EvPerRev, Qt::DisplayRole,
         "1"},
        {"events per revolution edit", DRAL_TYPE_ICP, triggerOnFirst, Trig, 0, EvPerRev, Qt::EditRole, 1u},
        {"threshold", DRAL_TYPE_ICP,
         [](IcpFixture& f) {
             // The type is set first so the channel has a trigger row; the threshold is then read
             // back through that row.
             triggerOnFirst(f);
             f.ch(0)->setThreshold(2.5);
         },
         Trig, 0, Threshold, Qt::DisplayRole, "2.5 V"},
        {"threshold edit", DRAL_TYPE_ICP,
         [](IcpFixture& f) {
             // Same setup as "threshold", read through the edit role, which yields the float 2.5f
             // rather than text.
             triggerOnFirst(f);
             f.ch(0)->setThreshold(2.5);
         },
         Trig, 0, Threshold, Qt::EditRole, 2.5f},
        {"polarity", DRAL_TYPE_ICP, triggerOnFirst, Trig, 0, Polarity, Qt::DisplayRole, "Projection"},
        {"polarity choices", DRAL_TYPE_ICP, triggerOnFirst, Trig, 0, Polarity, Qt::UserRole,
         QStringList{"Projection", "Notch"}},
        {"active cell background", DRAL_TYPE_ICP, none, Gen, 0, Scale, Qt::BackgroundRole, invalid},
    };
    // Returned by reference; the static outlives every caller.
    return cases;
}
} // namespace

// The C locale fixes the decimal point the expected strings use ("1234.57 mV/g"). Test mode moves
// QStandardPaths locations away from the user's real ones.
void TstChannelTables::initTestCase()
{
    useCLocale();
    QStandardPaths::setTestModeEnabled(true);
}

// Each row carries only an index into cellCases, named after the case.
void TstChannelTables::cells_data()
{
    QTest::addColumn<int>("i");
    for (int i = 0; i < cellCases().size(); ++i)
        QTest::newRow(cellCases().at(i).name) << i;
}

// Setup runs on the fixture before Models is built, because the models read the settings when
// setSettings is called.
void TstChannelTables::cells()
{
    QFETCH(int, i);
    const CellCase& c = cellCases().at(i);
    IcpFixture f(c.module);
    c.setup(f);
    Models m(f);
    QCOMPARE(cell(m.of(c.table), c.row, c.column, c.role), c.expected);
}

namespace {
// One write: value and role go to a cell, ok is the expected result of write, and read pulls the
// resulting value back from the fixture for comparison with stored. Refused cases expect the
// default value to survive.
struct WriteCase
{
    const char* name;
    Setup setup;
    int table, row, column;
    QVariant value;
    int role;
    bool ok;
    std::function<QVariant(IcpFixture&)> read;
    QVariant stored;
};

// Each read lambda goes to the channel accessors, except evs.
const QVector<WriteCase>& writeCases()
{
    const Setup none = [](IcpFixture&) {
    };
    const auto timer = [](IcpFixture& f) {
        return QVariant(int(f.ch(0)->phaseTimer()));
    };
    // Reads the stored 16-bit little-endian field straight from the settings bytes, so the "events
    // 0" case shows that 1 is stored, not only displayed.
    const auto evs = [](IcpFixture& f) {
        return QVariant(int(LittleEndian::u16(f.settings.image()->data() + ChannelRecord::at(0) +
                                              ChannelRecord::EventsPerRevolution)));
    };
    const auto hyst = [](IcpFixture& f) {
        return QVariant(f.ch(0)->hysteresis());
    };
    const auto scale = [](IcpFixture& f) {
        return QVariant(f.ch(0)->scaleFactor());
    };
    const auto enabled = [](IcpFixture& f) {
        return QVariant(f.ch(1)->isEnabled());
    };
    const auto type = [](IcpFixture& f) {
        return QVariant(f.ch(0)->channelType());
    };
    const auto power = [](IcpFixture& f) {
        return QVariant(f.ch(0)->sensorPower());
    };
    const auto polarity = [](IcpFixture& f) {
        return QVariant(f.ch(0)->currentPolarityName());
    };
    const auto source = [](IcpFixture& f) {
        return QVariant(f.ch(0)->phaseSource());
    };
    const auto sourceChannel = [](IcpFixture& f) {
        return QVariant(f.ch(0)->phaseSourceChannel());
    };
    const auto toNode = [](IcpFixture& f) {
        f.ch(0)->setPhaseSourceByName("Node id = 5");
    };
    // Worked limits: the timer stays within 20 to 1000 (5 becomes 20, 1500 and 70000 become 1000).
    // Events per revolution run from 1 to 65535 (0 becomes 1, 70000 becomes 65535). Hysteresis
    // -0.5 is stored as 0.5. Source channel "3" is stored as 2. 1e39 lies beyond float range. In
    // the C locale "1,500" is refused.
    static const QVector<WriteCase> cases{
        {"enable", none, Gen, 1, En, int(Qt::Checked), Qt::CheckStateRole, true, enabled, true},
        {"enable wrong role", none, Gen, 1, En, int(Qt::Checked), Qt::EditRole, false, enabled, false},
        {"enable partial is off", none, Gen, 1, En, int(Qt::PartiallyChecked), Qt::CheckStateRole, true,
         enabled, false},
        {"type", none, Gen, 0, Type, "Radial Vibration", Qt::EditRole, true, type, 1},
        {"type unchanged", none, Gen, 0, Type, "Acceleration", Qt::EditRole, false, type, 0},
        {"type unknown name", none, Gen, 0, Type, "Radial", Qt::EditRole, false, type, 0},
        {"type check role", none, Gen, 0, Type, "Radial Vibration", Qt::CheckStateRole, false, type, 0},
        {"sensor power", none, Gen, 0, SensPwr, int(Qt::Checked), Qt::CheckStateRole, true, power, true},
        {"sensor power of trigger", triggerOnFirst, Gen, 0, SensPwr, int(Qt::Checked), Qt::CheckStateRole,
         false, power, false},
        {"scale", none, Gen, 0, Scale, 10.2, Qt::EditRole, true, scale, 10.2f},
        {"scale typed", none, Gen, 0, Scale, " 12.5 ", Qt::EditRole, true, scale, 12.5f},
        {"scale text", none, Gen, 0, Scale, "ten", Qt::EditRole, false, scale, 100.0f},
        {"scale with group separator", none, Gen, 0, Scale, "1,500", Qt::EditRole, false, scale, 100.0f},
        {"scale nan", none, Gen, 0, Scale, "nan", Qt::EditRole, false, scale, 100.0f},
        {"scale inf", none, Gen, 0, Scale, "inf", Qt::EditRole, false, scale, 100.0f},
        {"scale -inf", none, Gen, 0, Scale, "-inf", Qt::EditRole, false, scale, 100.0f},
        {"scale beyond float", none, Gen, 0, Scale, 1e39, Qt::EditRole, false, scale, 100.0f},
        {"source node", none, Gen, 0, SrcNode, "Node id = 5", Qt::EditRole, true, source, 5},
        {"source own node", none, Gen, 0, SrcNode, "Self Node id = 17", Qt::EditRole, true, source, 17},
        {"source node text of another node", none, Gen, 0, SrcNode, "Node id = 17", Qt::EditRole, false,
         source, 0},
        {"source channel", toNode, Gen, 0, SrcChan, "3", Qt::EditRole, true, sourceChannel, 2},
        {"source channel 5", toNode, Gen, 0, SrcChan, "5", Qt::EditRole, false, sourceChannel, 0},
        {"source channel under timer", none, Gen, 0, SrcChan, "3", Qt::EditRole, false, sourceChannel, 0},
        {"timer 5", none, Gen, 0, Timer, 5, Qt::EditRole, true, timer, 20},
        {"timer 1500", none, Gen, 0, Timer, 1500, Qt::EditRole, true, timer, 1000},
        {"timer 70000", none, Gen, 0, Timer, 70000, Qt::EditRole, true, timer, 1000},
        {"timer typed", none, Gen, 0, Timer, "300", Qt::EditRole, true, timer, 300},
        {"timer negative", none, Gen, 0, Timer, -5, Qt::EditRole, false, timer, 0},
        {"timer fraction", none, Gen, 0, Timer, "2.5", Qt::EditRole, false, timer, 0},
        {"timer under node", toNode, Gen, 0, Timer, 300, Qt::EditRole, false, timer, 0},
        {"events 0", triggerOnFirst, Trig, 0, EvPerRev, 0, Qt::EditRole, true, evs, 1},
        {"events 70000", triggerOnFirst, Trig, 0, EvPerRev, 70000, Qt::EditRole, true, evs, 65535},
        {"events 60", triggerOnFirst, Trig, 0, EvPerRev, "60", Qt::EditRole, true, evs, 60},
        {"events negative", triggerOnFirst, Trig, 0, EvPerRev, "-1", Qt::EditRole, false, evs, 0},
        {"hysteresis negative", triggerOnFirst, Trig, 0, Hysteresis, -0.5, Qt::EditRole, true, hyst, 0.5f},
        {"hysteresis nan", triggerOnFirst, Trig, 0, Hysteresis, "nan", Qt::EditRole, false, hyst, 0.0f},
        {"polarity", triggerOnFirst, Trig, 0, Polarity, "Notch", Qt::EditRole, true, polarity, "Notch"},
        {"polarity unknown", triggerOnFirst, Trig, 0, Polarity, "Edge", Qt::EditRole, false, polarity,
         "Projection"},
    };
    return cases;
}
} // namespace

// Each row carries an index into writeCases, as in cells_data.
void TstChannelTables::writes_data()
{
    QTest::addColumn<int>("i");
    for (int i = 0; i < writeCases().size(); ++i)
        QTest::newRow(writeCases().at(i).name) << i;
}

// The fixture is built with its default module, so every write case runs against the same
// channels.
void TstChannelTables::writes()
{
    QFETCH(int, i);
    const WriteCase& c = writeCases().at(i);
    IcpFixture f;
    c.setup(f);
    Models m(f);
    // The return of write shows whether the model accepted the value.
    QCOMPARE(write(m.of(c.table), c.row, c.column, c.value, c.role), c.ok);
    // The stored value is checked even when the write is refused, to show that a refusal changes
    // nothing.
    QCOMPARE(c.read(f), c.stored);
}

// Trigger rows list only channels that are both enabled and of Phase Trigger type, in channel
// order, whichever of the two conditions is set first.
void TstChannelTables::phaseTriggerRows()
{
    IcpFixture f;
    Models m(f);
    // Joins the channel numbers of the trigger rows, e.g. "2,3", or an empty string when there are
    // none.
    const auto rows = [&] {
        QStringList numbers;
        for (int r = 0; r < m.trig.rowCount(); ++r)
            numbers << cell(&m.trig, r, TrigChNum).toString();
        return numbers.join(',');
    };
    // No channel is a trigger by default.
    QCOMPARE(rows(), QString());
    // Channel 3 becomes a trigger while disabled: listed only once enabled.
    QVERIFY(write(&m.gen, 2, Type, "Phase Trigger"));
    QCOMPARE(rows(), QString());
    QVERIFY(write(&m.gen, 2, En, int(Qt::Checked), Qt::CheckStateRole));
    QCOMPARE(rows(), QStringLiteral("3"));
    QVERIFY(write(&m.gen, 1, En, int(Qt::Checked), Qt::CheckStateRole));
    QVERIFY(write(&m.gen, 1, Type, "Phase Trigger"));
    QCOMPARE(rows(), QStringLiteral("2,3"));
    QVERIFY(write(&m.gen, 1, En, int(Qt::Unchecked), Qt::CheckStateRole));
    QCOMPARE(rows(), QStringLiteral("3"));
    QVERIFY(write(&m.gen, 1, En, int(Qt::Checked), Qt::CheckStateRole));
    QCOMPARE(rows(), QStringLiteral("2,3"));
    QVERIFY(write(&m.gen, 2, Type, "Acceleration"));
    QCOMPARE(rows(), QStringLiteral("2"));
    // Other columns leave the trigger table alone.
    QSignalSpy reset(&m.trig, &QAbstractItemModel::modelReset);
    // The General dataChanged still reaches RefreshSettings through the connection, yet the
    // trigger model must not be reset.
    QVERIFY(write(&m.gen, 0, Scale, 50));
    QCOMPARE(reset.size(), 0);
}

// Sensor power is a live cell only on ICP modules; on PROX it stays blank after the type change.
void TstChannelTables::sensorPowerFollowsType_data()
{
    QTest::addColumn<int>("module");
    QTest::addColumn<bool>("active");
    QTest::newRow("ICP") << int(DRAL_TYPE_ICP) << true;
    QTest::newRow("PROX") << int(DRAL_TYPE_PROX) << false;
}

// Starts from a trigger on channel 1 and turns it back into Acceleration.
void TstChannelTables::sensorPowerFollowsType()
{
    QFETCH(int, module);
    QFETCH(bool, active);
    IcpFixture f{t_DRAL_Type(module)};
    triggerOnFirst(f);
    Models m(f);
    QCOMPARE(m.trig.rowCount(), 1);
    // A trigger channel's sensor power cell is not editable on either module.
    QVERIFY(!(m.gen.flags(m.gen.index(0, SensPwr)) & Qt::ItemIsEditable));
    // The spy must exist before the write so it records the dataChanged signals the type change
    // emits.
    QSignalSpy changed(&m.gen, &QAbstractItemModel::dataChanged);
    QVERIFY(write(&m.gen, 0, Type, "Acceleration"));
    QCOMPARE(m.trig.rowCount(), 0);
    QCOMPARE(bool(m.gen.flags(m.gen.index(0, SensPwr)) & Qt::ItemIsEditable), active);
    QCOMPARE(cell(&m.gen, 0, SensPwr, Qt::CheckStateRole).isValid(), active);
    // The row is announced, so its newly active cells repaint at once; the note the change
    // leaves (the scale factor's new unit) comes on its own.
    QList<QList<QVariant>> rows;
    // Argument 2 of dataChanged is the role list; signals carrying NoteRole are the scale unit's
    // note and are set aside.
    for (const QList<QVariant>& signal : qAsConst(changed))
        if (!signal.at(2).value<QVector<int>>().contains(CellNotes::NoteRole))
            rows << signal;
    // The one remaining signal must cover the whole row, from column 0 to the last column, so
    // every cell that changes state repaints.
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first().at(0).toModelIndex().column(), 0);
    QCOMPARE(rows.first().at(1).toModelIndex().column(), m.gen.columnCount() - 1);
}

// The source node decides which of Timer and Source Channel is editable: under "Timer" only the
// timer, under a node only the channel.
void TstChannelTables::sourceNodeSwitchesCells()
{
    IcpFixture f;
    Models m(f);
    QVERIFY(m.gen.flags(m.gen.index(0, Timer)) & Qt::ItemIsEditable);
    QVERIFY(!(m.gen.flags(m.gen.index(0, SrcChan)) & Qt::ItemIsEditable));
    QVERIFY(write(&m.gen, 0, SrcNode, "Node id = 3"));
    QVERIFY(!(m.gen.flags(m.gen.index(0, Timer)) & Qt::ItemIsEditable));
    QVERIFY(m.gen.flags(m.gen.index(0, SrcChan)) & Qt::ItemIsEditable);
    QVERIFY(write(&m.gen, 0, SrcNode, "Timer"));
    QVERIFY(m.gen.flags(m.gen.index(0, Timer)) & Qt::ItemIsEditable);
}

// The measurement tables follow enable and type edits made in the General table.
void TstChannelTables::channelEditsMoveMeasurementRows()
{
    // Measurement rows come two per enabled channel that is not a trigger, e.g. the default "1,1"
    // for channel 1 alone.
    IcpFixture f;
    Models m(f);
    // Built outside Models; it learns of General edits through the shared settings, not through
    // the Models connection.
    MeasurementsGenModel meas;
    attachTester(&meas);
    meas.setSettings(f.acq());
    const auto channels = [&] {
        QStringList list;
        for (int r = 0; r < meas.rowCount(); ++r)
            list << cell(&meas, r, 0).toString();
        return list.join(',');
    };
    QCOMPARE(channels(), QStringLiteral("1,1"));
    QVERIFY(write(&m.gen, 2, En, int(Qt::Checked), Qt::CheckStateRole));
    QCOMPARE(channels(), QStringLiteral("1,1,3,3"));
    QVERIFY(write(&m.gen, 1, En, int(Qt::Checked), Qt::CheckStateRole));
    QCOMPARE(channels(), QStringLiteral("1,1,2,2,3,3"));
    QVERIFY(write(&m.gen, 0, En, int(Qt::Unchecked), Qt::CheckStateRole));
    QCOMPARE(channels(), QStringLiteral("2,2,3,3"));
    // Making channel 2 a trigger drops its measurement rows and gives it a trigger row.
    QVERIFY(write(&m.gen, 1, Type, "Phase Trigger"));
    QCOMPARE(channels(), QStringLiteral("3,3"));
    QCOMPARE(m.trig.rowCount(), 1);
    QVERIFY(write(&m.gen, 0, En, int(Qt::Checked), Qt::CheckStateRole));
    QCOMPARE(channels(), QStringLiteral("1,1,3,3"));
}

// In the Russian locale the comma is the decimal separator, so "12,5" parses as 12.5 and the cell
// shows "7,25".
void TstChannelTables::decimalCommaOfUserLocale()
{
    QLocale::setDefault(QLocale(QLocale::Russian));
    IcpFixture f;
    Models m(f);
    QVERIFY(write(&m.gen, 0, Scale, "12,5"));
    QCOMPARE(f.ch(0)->scaleFactor(), 12.5f);
    QVERIFY(write(&m.gen, 0, Scale, "7.25")); // the C form is understood too
    QCOMPARE(f.ch(0)->scaleFactor(), 7.25f);
    QCOMPARE(cell(&m.gen, 0, Scale).toString(), QStringLiteral("7,25 mV/g"));
    // Restores the C locale for the tests that follow.
    useCLocale();
}

// Empty `typed` means the editor is closed unchanged. "shown" is the float's text: 123456789
// cannot be held in a float, and the nearest float is 123456792.
void TstChannelTables::realEditor_data()
{
    QTest::addColumn<double>("stored");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("typed"); // empty: closed as it was
    QTest::addColumn<float>("after");
    QTest::newRow("three decimals kept") << 10.234 << "10.234"
                                         << "" << 10.234f;
    QTest::newRow("small value kept") << 0.005 << "0.005"
                                      << "" << 0.005f;
    QTest::newRow("large value kept") << 123456789.0 << "123456792"
                                      << "" << 123456789.0f;
    QTest::newRow("typed with digits") << 100.0 << "100"
                                       << "0.0125" << 0.0125f;
    QTest::newRow("typed text refused") << 100.0 << "100"
                                        << "abc" << 100.0f;
}

// Opening and closing a real number's editor leaves the value as it was.
void TstChannelTables::realEditor()
{
    QFETCH(double, stored);
    QFETCH(QString, shown);
    QFETCH(QString, typed);
    QFETCH(float, after);
    // Start from empty settings, so attachView has no stored layout under "V".
    QSettings().clear();
    IcpFixture f;
    f.ch(0)->setScaleFactor(stored);
    ChannelsGenModel model;
    model.setSettings(f.acq());
    QTableView view;
    QSettings settings;
    model.attachView(&view, QStringLiteral("V"), settings);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // Raw bytes are taken before editing, to prove that closing an untouched editor writes nothing
    // back.
    const QByteArray before = f.bytes();
    view.edit(model.index(0, Scale));
    auto* editor = view.findChild<NumberLineEdit*>();
    QVERIFY(editor);
    QCOMPARE(editor->text(), shown);
    if (!typed.isEmpty())
        editor->setText(typed);
    QTest::keyClick(editor, Qt::Key_Return);
    // The editor closes asynchronously, so the check waits for it to disappear.
    QTRY_VERIFY(!view.findChild<NumberLineEdit*>());
    QCOMPARE(f.ch(0)->scaleFactor(), after);
    // Bytes are compared only when the value should be unchanged; a refused "abc" also keeps 100.
    if (typed.isEmpty() || after == float(stored))
        QCOMPARE(f.bytes(), before);
    // Detaches the model before the fixture, which owns the settings, is destroyed.
    model.setSettings(nullptr);
}

// Without acquisition settings the tables have no rows but keep their headers, the first tab, and
// the default Scale width of 130.
void TstChannelTables::widgetWithoutSettings()
{
    QSettings().clear();
    ChannelsViewWidget w;
    attachTester(w.genModel());
    attachTester(w.phaseTrigModel());
    QCOMPARE(w.genModel()->rowCount(), 0);
    QCOMPARE(w.phaseTrigModel()->rowCount(), 0);
    QCOMPARE(w.genView()->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Channel Type"));
    QCOMPARE(w.phaseTrigView()->model()->headerData(4, Qt::Horizontal).toString(),
             QStringLiteral("Phase Trigger Polarity"));
    QCOMPARE(w.tabWidget()->currentIndex(), 0);
    QCOMPARE(w.genView()->columnWidth(Scale), 130);
    QCOMPARE(w.genView()->objectName(), QStringLiteral("ChannelsGenView"));

    IcpFixture f;
    // Once bound, the General table shows one row per channel of the fixture, 4 here.
    w.setSettings(f.acq());
    QCOMPARE(w.genModel()->rowCount(), 4);
    QCOMPARE(w.acqSettings(), f.acq());
    // The widget must not keep the fixture's settings after the fixture is destroyed.
    w.setSettings(nullptr); // before the fixture goes
}

// The widget saves its tab index and each view's column count under "channelsView" when destroyed,
// and a new widget reads them back.
void TstChannelTables::widgetRestoresLayout()
{
    QSettings().clear();
    {
        // The inner scope destroys the widget, which triggers the save.
        ChannelsViewWidget w;
        w.tabWidget()->setCurrentIndex(1);
        w.genView()->setColumnWidth(Scale, 277);
    }
    QSettings settings;
    QCOMPARE(settings.value("channelsView/channelsTabIndex").toInt(), 1);
    QCOMPARE(settings.value("channelsView/ChannelsGenViewColumnCnt").toInt(), 8);
    QCOMPARE(settings.value("channelsView/ChannelsPhaseTrigViewColumnCnt").toInt(), 5);
    ChannelsViewWidget w;
    QCOMPARE(w.tabWidget()->currentIndex(), 1);
    QCOMPARE(w.genView()->columnWidth(Scale), 277);
}

// Creates the application object that the views and QSettings need, then runs the slots in
// declaration order.
QTEST_MAIN(TstChannelTables)
#include "tst_channeltables.moc"
