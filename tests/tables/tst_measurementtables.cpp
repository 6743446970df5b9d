/*
 * Tests the General and Setpoints measurement models, the view widget that holds both, and the
 * add-measurement dialog, all driven from an IcpFixture's settings. Each test builds a fresh
 * fixture and changes it through setup lambdas. Models are attached afterwards so they load that
 * state, and later fixture changes check that the rows follow. Table-driven tests keep their cases
 * in static vectors and pass only an index through QTest data, so the cases can hold std::function
 * setups without registering them as test data types. Writes are checked by reading the stored
 * value back, often as raw little-endian fields of the settings image.
 */
#include "cellnotes.h"
#include "littleendian.h"
#include "meassettingstype.h"
#include "measurementrecord.h"
#include "measurementsadddialog.h"
#include "measurementsgenmodel.h"
#include "measurementssetpointmodel.h"
#include "measurementsviewwidget.h"
#include "modalanswerer.h"
#include "setpointconditions.h"
#include "tablefixture.h"

#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

#include <functional>

// The General and Setpoints measurement tables: cells, writes, refusals, the rows that
// follow channels and types, adding and removing measurements.
class TstMeasurementTables : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cells_data();
    void cells();
    void writes_data();
    void writes();
    void typeChangeAnnouncesRow();
    void channelDisableAndEnable();
    void channelTypeChangeDisablesMeasurements();
    void sensorPowerKeepsRows();
    void insertedInChannelOrder();
    void removal_data();
    void removal();
    void removeActionFollowsSelection();
    void addDialogSlots_data();
    void addDialogSlots();
    void addDialogRemembers();
    void addDialogWithoutFreeSlot();
    void addProposesTheRowsChannel_data();
    void addProposesTheRowsChannel();
};

namespace {
// Picks which model Models::of returns.
enum Table { Gen, Sp };
// Column numbers as cell() and write() address them in the General model.
enum GenColumn { ChNum, MeasNum, Type, NX, SecondChan, Unit, Min, Max, Clamp, Change, HighPass, LowPass };
// Column numbers of the Setpoints model; its first three columns carry the same channel, slot and
// type as the General model's first three.
enum SpColumn {
    SpChNum,
    SpMeasNum,
    SpType,
    AlertType,
    AlertUnder,
    AlertUpper,
    DangerType,
    DangerUnder,
    DangerUpper
};

using Setup = std::function<void(IcpFixture&)>;

// Both models on one fixture's settings. Building it after a case's setup runs means the models
// load that state at once instead of receiving it as a change.
struct Models
{
    explicit Models(IcpFixture& f)
    {
        // attachTester is called before setSettings, so both models already have it when they
        // first load rows.
        attachTester(&gen);
        attachTester(&sp);
        gen.setSettings(f.acq());
        sp.setSettings(f.acq());
    }
    // Any value other than Gen yields the Setpoints model.
    QAbstractItemModel* of(int table) { return table == Gen ? static_cast<QAbstractItemModel*>(&gen) : &sp; }
    // "channel/slot" of every row, both tables checked to agree.
    QString rows() const
    {
        QStringList list;
        for (int r = 0; r < gen.rowCount(); ++r)
            list << cell(&gen, r, ChNum).toString() + "/" + cell(&gen, r, MeasNum).toString();
        QStringList spList;
        for (int r = 0; r < sp.rowCount(); ++r)
            spList << cell(&sp, r, SpChNum).toString() + "/" + cell(&sp, r, SpMeasNum).toString();
        // Numbers are shown 1-based: channel index 1, slot index 4 appears as "2/5". Two rows on
        // channel 1 give "1/1,1/2", and empty tables give an empty string.
        return list == spList ? list.join(',') : QStringLiteral("tables differ");
    }

    MeasurementsGenModel gen;
    MeasurementsSetpointModel sp;
};

// Measurement 1 of channel 1 (row 0) gets the type code.
Setup firstIs(int code)
{
    // The code is captured by value so the setup still holds it when cells() or writes() runs it
    // later.
    return [code](IcpFixture& f) {
        f.meas(0, 0)->setType(code);
    };
}
// Sets the Alert condition of measurement 1 of channel 1, the row-0 measurement in both tables.
Setup alertIs(int condition)
{
    return [condition](IcpFixture& f) {
        f.meas(0, 0)->alert()->setType(condition);
    };
}

// One expected cell: after setup, row 0 of the table at this column and role must equal expected.
// An invalid QVariant means the model returns nothing for that role.
struct CellCase
{
    const char* name;
    Setup setup;
    int table, column, role;
    QVariant expected;
};

// The names MeasSettings lists for channel type 0, in its order, which the Type column's UserRole
// must return as its choices.
QStringList accelerationTypeNames()
{
    QStringList names;
    for (const auto* t : MeasSettings::typesForChannelType(0))
        names << t->name();
    return names;
}

// Built once on first call and kept static, so cells_data and cells see the same cases at the same
// indices.
const QVector<CellCase>& cellCases()
{
    const Setup none = [](IcpFixture&) {
    };
    const QVariant invalid;
    // Cells that do not apply to a type are painted with this brush through BackgroundRole.
    const QVariant grey = QBrush(Qt::lightGray);
    static const QVector<CellCase> cases{
        {"channel", none, Gen, ChNum, Qt::DisplayRole, "1"},
        {"slot", none, Gen, MeasNum, Qt::DisplayRole, "1"},
        {"type", none, Gen, Type, Qt::DisplayRole, "Acceleration"},
        {"type choices", none, Gen, Type, Qt::UserRole, accelerationTypeNames()},
        {"nX of DC blank", firstIs(12), Gen, NX, Qt::DisplayRole, invalid},
        {"nX of DC grey", firstIs(12), Gen, NX, Qt::BackgroundRole, grey},
        {"nX of amplitude",
         [](IcpFixture& f) {
             f.meas(0, 0)->setType(8);
             // nX is stored in hundredths, so 150 reads back as 1.5 in EditRole.
             f.meas(0, 0)->setNX(150);
         },
         Gen, NX, Qt::EditRole, 1.5f},
        {"second channel of deviation",
         [](IcpFixture& f) {
             // The channel takes the type name at index 1 of its own list before the measurement
             // type is set.
             f.ch(0)->setChannelTypeByName(f.ch(0)->channelTypeName(1));
             f.meas(0, 0)->setType(16);
             // The second channel is stored zero-based, so 2 is shown as channel 3.
             f.meas(0, 0)->setSecondChannel(2);
         },
         Gen, SecondChan, Qt::DisplayRole, 3u},
        {"second channel choices",
         [](IcpFixture& f) {
             f.ch(0)->setChannelTypeByName(f.ch(0)->channelTypeName(1));
             f.meas(0, 0)->setType(16);
         },
         Gen, SecondChan, Qt::UserRole, QStringList{"1", "2", "3", "4"}},
        {"second channel of acceleration blank", none, Gen, SecondChan, Qt::DisplayRole, invalid},
        {"unit", none, Gen, Unit, Qt::DisplayRole, QString::fromUtf8("m/s²")},
        {"unit plain background", none, Gen, Unit, Qt::BackgroundRole, invalid},
        {"unit read-only", none, Gen, Unit, Qt::EditRole, invalid},
        {"maximum", none, Gen, Max, Qt::EditRole, 100.0},
        {"minimum", none, Gen, Min, Qt::DisplayRole, 0.0},
        {"clamp", none, Gen, Clamp, Qt::EditRole, 0.0},
        {"change threshold", none, Gen, Change, Qt::DisplayRole, "3 %"},
        {"change threshold edit", none, Gen, Change, Qt::EditRole, 3.0},
        {"high pass", none, Gen, HighPass, Qt::DisplayRole, "5 Hz"},
        {"high pass on", none, Gen, HighPass, Qt::CheckStateRole, int(Qt::Checked)},
        {"high pass off", [](IcpFixture& f) { f.meas(0, 0)->setHighPassOn(false); }, Gen, HighPass,
         Qt::CheckStateRole, int(Qt::Unchecked)},
        {"low pass", none, Gen, LowPass, Qt::DisplayRole, "10000 Hz"},
        {"low pass edit", none, Gen, LowPass, Qt::EditRole, 10000.0},
        {"high pass of amplitude blank", firstIs(8), Gen, HighPass, Qt::CheckStateRole, invalid},
        {"alert condition", none, Sp, AlertType, Qt::DisplayRole, "Disabled"},
        {"condition choices", none, Sp, DangerType, Qt::UserRole,
         QStringList{"Disabled", "Above", "Below", "Out of band", "In band"}},
        {"alert under of disabled", none, Sp, AlertUnder, Qt::DisplayRole, invalid},
        {"alert under of above", alertIs(1), Sp, AlertUnder, Qt::DisplayRole, invalid},
        {"alert under of below", alertIs(2), Sp, AlertUnder, Qt::EditRole, double(0.1f)},
        {"alert upper of below", alertIs(2), Sp, AlertUpper, Qt::DisplayRole, invalid},
        {"alert upper of above",
         [](IcpFixture& f) {
             f.meas(0, 0)->alert()->setType(1);
             f.meas(0, 0)->alert()->setUpper(7.5);
         },
         Sp, AlertUpper, Qt::EditRole, 7.5},
        {"alert level with the measurement's unit",
         [](IcpFixture& f) {
             // Same state as the edit case above; DisplayRole appends the measurement's unit to
             // the level.
             f.meas(0, 0)->alert()->setType(1);
             f.meas(0, 0)->alert()->setUpper(7.5);
         },
         Sp, AlertUpper, Qt::DisplayRole, QString::fromUtf8("7.5 m/s²")},
        {"danger upper of in band", [](IcpFixture& f) { f.meas(0, 0)->danger()->setType(4); }, Sp,
         DangerUpper, Qt::BackgroundRole, invalid},
    };
    return cases;
}
} // namespace

void TstMeasurementTables::initTestCase()
{
    // Fixes number formatting so expected texts such as "7.5 m/s²" and "3 %" hold on any system
    // locale.
    useCLocale();
}

void TstMeasurementTables::cells_data()
{
    // Only the case index travels through QTest; cells() looks the case up again.
    QTest::addColumn<int>("i");
    for (int i = 0; i < cellCases().size(); ++i)
        QTest::newRow(cellCases().at(i).name) << i;
}

void TstMeasurementTables::cells()
{
    QFETCH(int, i);
    const CellCase& c = cellCases().at(i);
    IcpFixture f;
    // The setup runs on the bare fixture before any model exists.
    c.setup(f);
    Models m(f);
    QCOMPARE(cell(m.of(c.table), 0, c.column, c.role), c.expected);
    // Every case also checks one header text of its table: the second-channel column for General,
    // the Alert upper column for Setpoints.
    QCOMPARE(m.of(c.table)
                 ->headerData(c.table == Sp ? int(AlertUpper) : int(SecondChan), Qt::Horizontal)
                 .toString(),
             c.table == Sp ? QStringLiteral("Alert: Upper") : QStringLiteral("MaxDeviationSecondChan"));
}

namespace {
// ok is what write() must return. read fetches the value from the fixture afterwards, and stored
// is expected whether or not the write was accepted, so a refused write must leave the old value.
struct WriteCase
{
    const char* name;
    Setup setup;
    int table, column;
    QVariant value;
    int role;
    bool ok;
    std::function<QVariant(IcpFixture&)> read;
    QVariant stored;
};

// Reads a 16-bit little-endian field at the given offset inside the record of channel index 0,
// slot index 0 in the settings image.
quint16 u16At(IcpFixture& f, int field)
{
    return LittleEndian::u16(f.settings.image()->data() + MeasurementRecord::at(0, 0) + field);
}
quint32 u32At(IcpFixture& f, int field)
{
    return LittleEndian::u32(f.settings.image()->data() + MeasurementRecord::at(0, 0) + field);
}

// Raw fields hold nX in hundredths, the second channel zero-based and filter frequencies in tenths
// of a hertz. High pass "7.25" becomes 72.5 tenths, stored as 73, and the 5 Hz default shows as
// 50.
const QVector<WriteCase>& writeCases()
{
    const Setup none = [](IcpFixture&) {
    };
    const Setup amplitude = firstIs(8);
    // The deviation type needs the channel switched to its second type first, as in the cell
    // cases.
    const Setup deviation = [](IcpFixture& f) {
        f.ch(0)->setChannelTypeByName(f.ch(0)->channelTypeName(1));
        f.meas(0, 0)->setType(16);
    };
    const auto nx = [](IcpFixture& f) {
        return QVariant(int(u16At(f, MeasurementRecord::NX)));
    };
    const auto second = [](IcpFixture& f) {
        return QVariant(int(u16At(f, MeasurementRecord::SecondChannel)));
    };
    const auto highPass = [](IcpFixture& f) {
        return QVariant(int(u32At(f, MeasurementRecord::HighPass)));
    };
    const auto lowPass = [](IcpFixture& f) {
        return QVariant(int(u32At(f, MeasurementRecord::LowPass)));
    };
    const auto highOn = [](IcpFixture& f) {
        return QVariant(int(u16At(f, MeasurementRecord::HighPassOn)));
    };
    const auto code = [](IcpFixture& f) {
        return QVariant(f.meas(0, 0)->code());
    };
    const auto change = [](IcpFixture& f) {
        return QVariant(f.meas(0, 0)->changeThreshold());
    };
    const auto minimum = [](IcpFixture& f) {
        return QVariant(f.meas(0, 0)->minimum());
    };
    const auto maximum = [](IcpFixture& f) {
        return QVariant(f.meas(0, 0)->maximum());
    };
    const auto clamp = [](IcpFixture& f) {
        return QVariant(f.meas(0, 0)->clamp());
    };
    const auto alert = [](IcpFixture& f) {
        return QVariant(int(f.meas(0, 0)->alert()->type()->value()));
    };
    const auto alertUpper = [](IcpFixture& f) {
        return QVariant(f.meas(0, 0)->alert()->upper());
    };
    const auto dangerLower = [](IcpFixture& f) {
        return QVariant(f.meas(0, 0)->danger()->lower());
    };
    // Accepted values are clamped, not refused. nX is held to 0.1..10, so 0.05 stores 10 and 20 or
    // 1e30 store 1000. Minimum 200 stores 99.99, just under the maximum of 100, and maximum -5
    // stores 0.01, just above the minimum of 0. NaN, text, out-of-range channels and negative
    // frequencies are refused. Writing the value a cell already holds also returns false.
    static const QVector<WriteCase> cases{
        {"nX 1.5", amplitude, Gen, NX, 1.5, Qt::EditRole, true, nx, 150},
        {"nX 0.29", amplitude, Gen, NX, 0.29, Qt::EditRole, true, nx, 29},
        {"nX 0.29 as float", amplitude, Gen, NX, 0.29f, Qt::EditRole, true, nx, 29},
        {"nX typed 2.57", amplitude, Gen, NX, "2.57", Qt::EditRole, true, nx, 257},
        {"nX below 0.1", amplitude, Gen, NX, 0.05, Qt::EditRole, true, nx, 10},
        {"nX above 10", amplitude, Gen, NX, 20, Qt::EditRole, true, nx, 1000},
        {"nX huge", amplitude, Gen, NX, 1e30, Qt::EditRole, true, nx, 1000},
        {"nX negative huge", amplitude, Gen, NX, -1e30, Qt::EditRole, true, nx, 10},
        {"nX nan", amplitude, Gen, NX, "nan", Qt::EditRole, false, nx, 0},
        {"nX text", amplitude, Gen, NX, "x2", Qt::EditRole, false, nx, 0},
        {"nX of acceleration", none, Gen, NX, 1.5, Qt::EditRole, false, nx, 0},
        {"second channel 2", deviation, Gen, SecondChan, "2", Qt::EditRole, true, second, 1},
        {"second channel 4", deviation, Gen, SecondChan, 4, Qt::EditRole, true, second, 3},
        {"second channel 0", deviation, Gen, SecondChan, 0, Qt::EditRole, false, second, 0},
        {"second channel 5", deviation, Gen, SecondChan, "5", Qt::EditRole, false, second, 0},
        {"high pass 7.25", none, Gen, HighPass, "7.25", Qt::EditRole, true, highPass, 73},
        {"high pass below minimum", none, Gen, HighPass, 2, Qt::EditRole, true, highPass, 50},
        {"high pass negative", none, Gen, HighPass, -20, Qt::EditRole, false, highPass, 50},
        {"high pass inf", none, Gen, HighPass, "inf", Qt::EditRole, false, highPass, 50},
        {"high pass off", none, Gen, HighPass, int(Qt::Unchecked), Qt::CheckStateRole, true, highOn, 0},
        {"high pass of amplitude", amplitude, Gen, HighPass, int(Qt::Unchecked), Qt::CheckStateRole, false,
         highOn, 1},
        {"low pass above maximum", none, Gen, LowPass, 20000, Qt::EditRole, true, lowPass, 100000},
        {"low pass negative", none, Gen, LowPass, -0.5, Qt::EditRole, false, lowPass, 100000},
        {"type", none, Gen, Type, "Velocity", Qt::EditRole, true, code, 2},
        {"type unchanged", none, Gen, Type, "Acceleration", Qt::EditRole, false, code, 1},
        {"type of another channel type", none, Gen, Type, "Gap", Qt::EditRole, false, code, 1},
        {"type wrong role", none, Gen, Type, "Velocity", Qt::DisplayRole, false, code, 1},
        {"type in setpoints table", none, Sp, SpType, "Velocity", Qt::EditRole, true, code, 2},
        {"change threshold 150", none, Gen, Change, 150, Qt::EditRole, true, change, 100.0f},
        {"change threshold text", none, Gen, Change, "lots", Qt::EditRole, false, change, 3.0f},
        {"change threshold -1e39", none, Gen, Change, -1e39, Qt::EditRole, false, change, 3.0f},
        {"minimum above maximum", none, Gen, Min, 200, Qt::EditRole, true, minimum, 99.99f},
        {"maximum negative", none, Gen, Max, -5, Qt::EditRole, true, maximum, 0.01f},
        {"maximum text", none, Gen, Max, "", Qt::EditRole, false, maximum, 100.0f},
        {"clamp above range", none, Gen, Clamp, 500, Qt::EditRole, true, clamp, 100.0f},
        {"alert above", none, Sp, AlertType, "Above", Qt::EditRole, true, alert, 1},
        {"alert same condition", none, Sp, AlertType, "Disabled", Qt::EditRole, false, alert, 0},
        {"alert unknown condition", none, Sp, AlertType, "Sideways", Qt::EditRole, false, alert, 0},
        {"alert upper above range", alertIs(1), Sp, AlertUpper, 500, Qt::EditRole, true, alertUpper, 100.0f},
        {"alert upper of disabled", none, Sp, AlertUpper, 50, Qt::EditRole, false, alertUpper, 0.0f},
        {"danger under", [](IcpFixture& f) { f.meas(0, 0)->danger()->setType(3); }, Sp, DangerUnder, "12.5",
         Qt::EditRole, true, dangerLower, 12.5f},
    };
    return cases;
}
} // namespace

void TstMeasurementTables::writes_data()
{
    QTest::addColumn<int>("i");
    for (int i = 0; i < writeCases().size(); ++i)
        QTest::newRow(writeCases().at(i).name) << i;
}

void TstMeasurementTables::writes()
{
    QFETCH(int, i);
    // The reference stays valid because the vector is static.
    const WriteCase& c = writeCases().at(i);
    IcpFixture f;
    c.setup(f);
    Models m(f);
    // write() reports whether the model accepted the value for that role.
    QCOMPARE(write(m.of(c.table), 0, c.column, c.value, c.role), c.ok);
    // Read from the fixture, not the model, so the value must have reached the stored settings.
    QCOMPARE(c.read(f), c.stored);
}

// Changing a type keeps the row in place and announces it.
void TstMeasurementTables::typeChangeAnnouncesRow()
{
    IcpFixture f;
    Models m(f);
    QSignalSpy changed(&m.gen, &QAbstractItemModel::dataChanged);
    // Row 1 is slot 2 of channel 1; the new type keeps it a listed measurement.
    QVERIFY(write(&m.gen, 1, Type, "Amplitude of Velocity"));
    QCOMPARE(m.rows(), QStringLiteral("1/1,1/2"));
    // The row, then the note saying the range and filters took the new type's defaults.
    QCOMPARE(changed.size(), 2);
    // The first signal spans row 1 from its first to its last column.
    QCOMPARE(changed.first().at(0).toModelIndex(), m.gen.index(1, 0));
    QCOMPARE(changed.first().at(1).toModelIndex(), m.gen.index(1, m.gen.columnCount() - 1));
    QVERIFY(changed.last().at(2).value<QVector<int>>().contains(CellNotes::NoteRole));
    // nX becomes editable because the new type uses it, while the previous type showed it blank.
    QVERIFY(m.gen.flags(m.gen.index(1, NX)) & Qt::ItemIsEditable);
}

// Channel rows disappear and come back with their channel while the stored measurements stay
// untouched.
void TstMeasurementTables::channelDisableAndEnable()
{
    IcpFixture f;
    f.ch(1)->setEnabled(true);
    // Besides the two slots channel 2 lists on enabling, slot 5 gets a type so it appears too.
    f.meas(1, 4)->setType(8);
    Models m(f);
    QCOMPARE(m.rows(), QStringLiteral("1/1,1/2,2/1,2/2,2/5"));
    // Changed while rows exist. Row 3 (2/2) still reads 50 after disable and enable, so the
    // returning rows come from the stored settings.
    f.meas(1, 1)->setMax(50);
    f.ch(1)->setEnabled(false);
    QCOMPARE(m.rows(), QStringLiteral("1/1,1/2"));
    QCOMPARE(f.meas(1, 4)->code(), 8); // the measurements keep their settings
    f.ch(1)->setEnabled(true);
    QCOMPARE(m.rows(), QStringLiteral("1/1,1/2,2/1,2/2,2/5"));
    QCOMPARE(cell(&m.gen, 3, Max, Qt::EditRole).toDouble(), 50.0);
}

// Switching a channel's type sets each of its measurement codes to 0, which empties both tables.
void TstMeasurementTables::channelTypeChangeDisablesMeasurements()
{
    IcpFixture f;
    Models m(f);
    QCOMPARE(m.rows(), QStringLiteral("1/1,1/2"));
    QVERIFY(f.ch(0)->setChannelTypeByName(f.ch(0)->channelTypeName(1)));
    QCOMPARE(m.rows(), QString());
    QCOMPARE(f.meas(0, 0)->code(), 0);
    QCOMPARE(f.meas(0, 1)->code(), 0);
}

// Channel changes that leave types and enablement alone must not add or drop rows.
void TstMeasurementTables::sensorPowerKeepsRows()
{
    IcpFixture f;
    f.ch(0)->setSensorPower(true);
    Models m(f);
    // Sensor power and phase source changes send the channel's one signal too.
    f.ch(0)->setSensorPower(false);
    QCOMPARE(m.rows(), QStringLiteral("1/1,1/2"));
    f.ch(0)->setSensorPower(true);
    f.ch(0)->setPhaseSourceByName("Node id = 3");
    QCOMPARE(m.rows(), QStringLiteral("1/1,1/2"));
    f.ch(1)->setSensorPower(true); // a disabled channel shows nothing
    QCOMPARE(m.rows(), QStringLiteral("1/1,1/2"));
}

// Rows are kept sorted by channel, then slot, whatever order measurements appear in.
void TstMeasurementTables::insertedInChannelOrder()
{
    IcpFixture f;
    f.ch(2)->setEnabled(true);
    Models m(f);
    QCOMPARE(m.rows(), QStringLiteral("1/1,1/2,3/1,3/2"));
    f.ch(1)->setEnabled(true);
    // Clears the two slots channel 2 would list, so enabling it adds no row.
    f.meas(1, 0)->setType(0);
    f.meas(1, 1)->setType(0);
    QCOMPARE(m.rows(), QStringLiteral("1/1,1/2,3/1,3/2"));
    f.meas(1, 3)->setType(13);
    // 2/4 is inserted between 1/2 and 3/1, not appended.
    QCOMPARE(m.rows(), QStringLiteral("1/1,1/2,2/4,3/1,3/2"));
    f.meas(1, 1)->setType(2);
    // Slot 2 goes before the existing slot 4 of the same channel.
    QCOMPARE(m.rows(), QStringLiteral("1/1,1/2,2/2,2/4,3/1,3/2"));
    f.meas(0, 0)->setType(0);
    // Clearing a type removes its row from both tables.
    QCOMPARE(m.rows(), QStringLiteral("1/2,2/2,2/4,3/1,3/2"));
}

// tab 0 is General and 1 Setpoints. Yes removes 1/1 and 2/1, leaving 1/2; No keeps all three rows.
void TstMeasurementTables::removal_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("rowsAfter");
    QTest::newRow("general, yes") << 0 << int(QMessageBox::Yes) << "1/2";
    QTest::newRow("setpoints, yes") << 1 << int(QMessageBox::Yes) << "1/2";
    QTest::newRow("general, no") << 0 << int(QMessageBox::No) << "1/1,1/2,2/1";
}

void TstMeasurementTables::removal()
{
    QFETCH(int, tab);
    QFETCH(int, answer);
    QFETCH(QString, rowsAfter);
    // Clears values stored by earlier tests so they cannot leak into this one.
    QSettings().clear();
    IcpFixture f;
    f.ch(1)->setEnabled(true);
    // Leaves channel 2 with slot 1 only, giving rows 1/1, 1/2, 2/1.
    f.meas(1, 1)->setType(0);
    MeasurementsViewWidget w;
    attachTester(w.genModel());
    attachTester(w.setpointModel());
    w.setSettings(f.acq());
    w.tabWidget()->setCurrentIndex(tab);
    QTableView* view = tab == 0 ? w.genView() : w.setpointsView();
    // Three cells of two measurements: rows 0 and 2.
    for (const QPoint& c : {QPoint(0, 3), QPoint(0, 4), QPoint(2, 5)})
        view->selectionModel()->select(view->model()->index(c.x(), c.y()), QItemSelectionModel::Select);
    // Selecting cells alone enables the action; no current index is set.
    QVERIFY(w.removeMeasAction()->isEnabled());
    QString text;
    // The lambda receives the confirmation box the action opens, records its text and clicks the
    // button from the data row.
    answerNextModal<QMessageBox>([&](QMessageBox* box) {
        text = box->text();
        QCOMPARE(box->windowTitle(), QStringLiteral("Measurents removal"));
        box->button(QMessageBox::StandardButton(answer))->click();
    });
    w.removeMeasAction()->trigger();
    QCOMPARE(text, QStringLiteral("Remove all selected measurements (count - 2)?"));
    // Fresh models read the fixture, so this checks that removal reached the stored settings and
    // not only the widget's models.
    Models m(f);
    QCOMPARE(m.rows(), rowsAfter);
    // One slash per row, so "1/2" means one row.
    QCOMPARE(w.genModel()->rowCount(), rowsAfter.count('/'));
    QCOMPARE(w.setpointModel()->rowCount(), rowsAfter.count('/'));
    // Detaches the widget from the fixture's settings before both go out of scope.
    w.setSettings(nullptr);
}

// Add follows whether settings are present; Remove follows the selection of the tab currently
// shown.
void TstMeasurementTables::removeActionFollowsSelection()
{
    QSettings().clear();
    MeasurementsViewWidget w;
    QVERIFY(!w.addMeasAction()->isEnabled());
    QVERIFY(!w.removeMeasAction()->isEnabled());
    IcpFixture f;
    w.setSettings(f.acq());
    QVERIFY(w.addMeasAction()->isEnabled());
    QVERIFY(!w.removeMeasAction()->isEnabled());
    // A single cell of row 1 is enough to enable removal.
    w.genView()->selectionModel()->select(w.genModel()->index(1, 2), QItemSelectionModel::Select);
    QVERIFY(w.removeMeasAction()->isEnabled());
    w.tabWidget()->setCurrentIndex(1); // nothing selected on the other tab
    QVERIFY(!w.removeMeasAction()->isEnabled());
    w.setSettings(nullptr);
}

namespace {
// lastChannel is written to the remembered channel key before the dialog opens, and offered lists
// the channel combo texts in order.
struct DialogCase
{
    const char* name;
    Setup setup;
    int lastChannel;
    QStringList offered;
    int chosen; // channel index of the initial item
    int slot;   // slot of that channel the addition fills
};

const QVector<DialogCase>& dialogCases()
{
    // When the remembered channel is not offered, the dialog falls back to its first item.
    static const QVector<DialogCase> cases{
        {"only channel 1", [](IcpFixture&) {}, 0, {"Channel 1"}, 0, 2},
        {"remembered channel",
         [](IcpFixture& f) { f.ch(2)->setEnabled(true); },
         2,
         {"Channel 1", "Channel 3"},
         2,
         2},
        {"remembered channel not offered",
         [](IcpFixture& f) { f.ch(2)->setEnabled(true); },
         1,
         {"Channel 1", "Channel 3"},
         0,
         2},
        {"slot with a type the channel does not allow",
         [](IcpFixture& f) {
             // Fills slots 3 to 8 of channel 1, so the only slot left is the one overwritten
             // below. The dialog still offers channel 1 and fills that slot.
             for (int m = 2; m < 8; ++m)
                 f.meas(0, m)->setType(2);
             // A type of another channel type, written behind the tables' back.
             LittleEndian::setU16(f.settings.image()->data() + MeasurementRecord::at(0, 5), 4);
         },
         0,
         {"Channel 1"},
         0,
         5},
        {"full channel not offered",
         [](IcpFixture& f) {
             // Channel 1 has no free slot left, so only the newly enabled channel 4 is offered,
             // and its first free slot is index 2.
             for (int m = 2; m < 8; ++m)
                 f.meas(0, m)->setType(2);
             f.ch(3)->setEnabled(true);
         },
         0,
         {"Channel 4"},
         3,
         2},
    };
    return cases;
}
} // namespace

void TstMeasurementTables::addDialogSlots_data()
{
    QTest::addColumn<int>("i");
    for (int i = 0; i < dialogCases().size(); ++i)
        QTest::newRow(dialogCases().at(i).name) << i;
}

void TstMeasurementTables::addDialogSlots()
{
    QFETCH(int, i);
    const DialogCase& c = dialogCases().at(i);
    QSettings().clear();
    // The dialog reads its starting channel from this key.
    QSettings().setValue("MeasurementsAddDialog/LastChNum", c.lastChannel);
    IcpFixture f;
    c.setup(f);
    // Kept to count rows before and after the dialog adds a measurement.
    Models m(f);
    MeasurementsAddDialog dialog(nullptr, f.acq());
    QStringList offered;
    for (int k = 0; k < dialog.channelBox()->count(); ++k)
        offered << dialog.channelBox()->itemText(k);
    QCOMPARE(offered, c.offered);
    QCOMPARE(dialog.channelBox()->currentData().toInt(), c.chosen);
    // The type list must start with "Acceleration" only for a channel of type 0.
    QCOMPARE(dialog.typeBox()->itemText(0), f.ch(c.chosen)->channelType() == 0 ? "Acceleration" : "");
    dialog.typeBox()->setCurrentIndex(dialog.typeBox()->findText("RMS of Velocity"));
    const int rowsBefore = m.gen.rowCount();
    // A type the channel does not allow is listed already; the new type replaces it.
    const int added = f.meas(c.chosen, c.slot)->code() == 0 ? 1 : 0;
    dialog.accept();
    // Accepting writes the chosen type into the expected slot of the proposed channel.
    QCOMPARE(f.meas(c.chosen, c.slot)->code(), 14);
    // Both tables grow by one row only when the filled slot had no type before.
    QCOMPARE(m.gen.rowCount(), rowsBefore + added);
    QCOMPARE(m.sp.rowCount(), rowsBefore + added);
}

// The dialog stores its last channel and size when it is destroyed, and the next dialog opens with
// both.
void TstMeasurementTables::addDialogRemembers()
{
    QSettings().clear();
    IcpFixture f;
    f.ch(1)->setEnabled(true);
    {
        // The inner scope destroys this dialog before the settings are read.
        MeasurementsAddDialog dialog(nullptr, f.acq());
        QCOMPARE(dialog.size(), QSize(300, 150));
        dialog.channelBox()->setCurrentIndex(1);
        // Switching the channel refills the type list with that channel's types.
        QCOMPARE(dialog.typeBox()->count(), 9);
        dialog.resize(410, 190);
    }
    QCOMPARE(QSettings().value("MeasurementsAddDialog/LastChNum").toInt(), 1);
    MeasurementsAddDialog dialog(nullptr, f.acq());
    QCOMPARE(dialog.size(), QSize(410, 190));
    QCOMPARE(dialog.channelBox()->currentData().toInt(), 1);
}

// With its only channel disabled, the fixture has no free slot anywhere.
void TstMeasurementTables::addDialogWithoutFreeSlot()
{
    QSettings().clear();
    IcpFixture f;
    f.ch(0)->setEnabled(false);
    MeasurementsAddDialog dialog(nullptr, f.acq());
    QCOMPARE(dialog.channelBox()->count(), 0);
    QVERIFY(!dialog.buttonBox()->button(QDialogButtonBox::Ok)->isEnabled());
    QVERIFY(!dialog.channelBox()->isEnabled());
    QVERIFY(!dialog.typeBox()->isEnabled());
    // Accept must not touch a single byte of the settings.
    const QByteArray before = f.bytes();
    dialog.accept();
    QCOMPARE(f.bytes(), before);
}

void TstMeasurementTables::addProposesTheRowsChannel_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<int>("row");        // -1: no row current
    QTest::addColumn<int>("remembered"); // the channel chosen last time
    QTest::addColumn<int>("proposed");
    // Rows: channel 1 slots 1 and 2, channel 2 slot 1.
    QTest::newRow("General, channel 2 row") << 0 << 2 << 0 << 1;
    QTest::newRow("Setpoints, channel 2 row") << 1 << 2 << 0 << 1;
    QTest::newRow("channel 1 row over the remembered 2") << 0 << 0 << 1 << 0;
    // Without a current row, the remembered channel decides.
    QTest::newRow("no row: the remembered channel") << 0 << -1 << 1 << 1;
}

// Add measurement offers the channel of the row the user is on.
void TstMeasurementTables::addProposesTheRowsChannel()
{
    QFETCH(int, tab);
    QFETCH(int, row);
    QFETCH(int, remembered);
    QFETCH(int, proposed);
    QSettings().clear();
    QSettings().setValue("MeasurementsAddDialog/LastChNum", remembered);
    IcpFixture f;
    f.ch(1)->setEnabled(true);
    f.meas(1, 0)->setType(1);
    MeasurementsViewWidget w;
    w.setSettings(f.acq());
    w.tabWidget()->setCurrentIndex(tab);
    QTableView* view = tab == 0 ? w.genView() : w.setpointsView();
    if (row >= 0)
        view->setCurrentIndex(view->model()->index(row, 2));
    int offered = -1;
    // The dialog is rejected, so nothing is added; only the proposed channel is recorded.
    answerNextModal<MeasurementsAddDialog>([&offered](MeasurementsAddDialog* dialog) {
        offered = dialog->channelBox()->currentData().toInt();
        dialog->reject();
    });
    w.addMeasAction()->trigger();
    QCOMPARE(offered, proposed);
    w.setSettings(nullptr);
}

// Creates the application object the widget and dialog tests need, then runs every test slot.
QTEST_MAIN(TstMeasurementTables)
#include "tst_measurementtables.moc"
