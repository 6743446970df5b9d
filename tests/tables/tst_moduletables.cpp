/*
 * Drives the relay table and the two transposed parameter tables (interface and general) through
 * plain QAbstractItemModel calls and checks what they show and what lands in the settings. Each
 * test builds fresh settings from IcpFixture or VIB_rel_Settings, hands them to a model with
 * setRelays or setSettings, and reads or writes cells with the cell() and write() helpers. The
 * relay and parameter write cases live in static tables, so each _data function registers only a
 * name and an index into its table. Settings are attached after the model is built, and one test
 * checks the parameter tables with no settings at all.
 */
#include "cellnotes.h"
#include "generalcfgmodel.h"
#include "interfacecfgmodel.h"
#include "relaymodel.h"
#include "tablefixture.h"

#include "eventrecord.h"
#include "littleendian.h"

#include <QHeaderView>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

// The relay table and the transposed interface and general tables.
class TstModuleTables : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void relayRows_data();
    void relayRows();
    void relayCells_data();
    void relayCells();
    void relayWrites_data();
    void relayWrites();
    void paramTablesWithoutSettings();
    void paramTableWrites_data();
    void paramTableWrites();
    void paramTablesAttach();
};

namespace {
// Column order of RelayModel as the tests index it, from Number at 0 to Name at 5, matching the
// columnCount of 6 checked in relayRows.
enum RelayColumn { Number, En, Inverse, Fix, Bounce, Name };

// Reads the 16-bit little-endian flag word of the first event record straight from the settings
// image, so flag edits are checked at byte level rather than through RelaySettings getters.
quint16 relayFlags(const SettingsInterface& s)
{
    return LittleEndian::u16(s.image()->data() + EventRecord::at(0) + EventRecord::RelayFlags);
}
} // namespace

void TstModuleTables::initTestCase()
{
    // Runs once before all rows, so texts such as "250 ms" and typed values such as "40" are
    // formatted and parsed the same way on every machine.
    useCLocale();
}

void TstModuleTables::relayRows_data()
{
    QTest::addColumn<bool>("rel");
    QTest::addColumn<QStringList>("numbers");
    // An ICP unit exposes a single relay and a REL unit five, numbered from 1 in the Number
    // column.
    QTest::newRow("ICP") << false << QStringList{"1"};
    QTest::newRow("REL") << true << QStringList{"1", "2", "3", "4", "5"};
}

void TstModuleTables::relayRows()
{
    QFETCH(bool, rel);
    QFETCH(QStringList, numbers);
    IcpFixture icp;
    VIB_rel_Settings relSettings;
    RelayModel model;
    attachTester(&model);
    // Before setRelays the model lists no rows at all.
    QCOMPARE(model.rowCount(), 0);
    model.setRelays(rel ? relSettings.relays() : icp.settings.relays());
    QStringList shown;
    for (int r = 0; r < model.rowCount(); ++r)
        shown << cell(&model, r, Number).toString();
    QCOMPARE(shown, numbers);
    QCOMPARE(model.columnCount(), 6);
    QCOMPARE(model.headerData(Bounce, Qt::Horizontal).toString(), QStringLiteral("Bounce(ms)"));
}

void TstModuleTables::relayCells_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("role");
    QTest::addColumn<QVariant>("expected");
    QTest::newRow("enabled text") << int(En) << int(Qt::DisplayRole) << QVariant("Yes");
    QTest::newRow("enabled check") << int(En) << int(Qt::CheckStateRole) << QVariant(int(Qt::Checked));
    QTest::newRow("inverse text") << int(Inverse) << int(Qt::DisplayRole) << QVariant("No");
    QTest::newRow("inverse edit") << int(Inverse) << int(Qt::EditRole) << QVariant(false);
    QTest::newRow("fix check") << int(Fix) << int(Qt::CheckStateRole) << QVariant(int(Qt::Unchecked));
    QTest::newRow("bounce") << int(Bounce) << int(Qt::DisplayRole) << QVariant("250 ms");
    QTest::newRow("bounce edit") << int(Bounce) << int(Qt::EditRole) << QVariant(250u);
    QTest::newRow("name") << int(Name) << int(Qt::EditRole) << QVariant("Pump");
    // The Number column yields no EditRole value, unlike the other columns.
    QTest::newRow("number read-only") << int(Number) << int(Qt::EditRole) << QVariant();
}

void TstModuleTables::relayCells()
{
    QFETCH(int, column);
    QFETCH(int, role);
    QFETCH(QVariant, expected);
    VIB_rel_Settings rel;
    // Row 2 of the table is relay index 2, so only that relay is changed and then read through the
    // model.
    RelaySettings* relay = rel.relays()->relay(2);
    relay->setEnabled(true);
    relay->setBounceMs(250);
    relay->setName("Pump");
    RelayModel model;
    attachTester(&model);
    model.setRelays(rel.relays());
    QCOMPARE(cell(&model, 2, column, role), expected);
}

namespace {
// One write through the relay table: ok is what setData must return, and read pulls the resulting
// value out of the settings so it can be compared with stored.
struct RelayWrite
{
    const char* name;
    int column;
    QVariant value;
    int role;
    bool ok;
    std::function<QVariant(VIB_rel_Settings&)> read;
    // Expected after the write; for refused writes it is the starting state set in relayWrites:
    // flags 0x8001, bounce 100, name "Old".
    QVariant stored;
};

const QVector<RelayWrite>& relayWriteCases()
{
    const auto flags = [](VIB_rel_Settings& s) {
        return QVariant(int(relayFlags(s)));
    };
    const auto bounce = [](VIB_rel_Settings& s) {
        return QVariant(int(s.relays()->relay(0)->bounceMs()));
    };
    const auto name = [](VIB_rel_Settings& s) {
        return QVariant(s.relays()->relay(0)->name());
    };
    // Forty two-byte UTF-8 letters: 31 of them (62 bytes) are kept, the same 63-byte limit that
    // cuts 70 ASCII letters to 63.
    const QString cyrillic40(40, QChar(0x0416));
    // Used below where it straddles or fits that limit: 61 letters plus 4 bytes make 65, so the
    // whole pair is dropped rather than split; 59 plus 4 make exactly 63 and are kept.
    const QString emoji = QString::fromUtf8("\xF0\x9F\x94\xA7"); // 4 UTF-8 bytes, a surrogate pair
    // With the starting word 0x8001, "enabled off" leaving 0x0001 and "fix off" leaving 0x8000
    // place Enabled on bit 15 and the fix flag on bit 0. Bounce is taken up to 29999 and refused
    // from 30000, including values past 32 bits; dots are stripped from names.
    static const QVector<RelayWrite> cases{
        // Bits 0 and 15 are set beforehand; ticking Inverse adds bit 1 only.
        {"inverse", Inverse, int(Qt::Checked), Qt::CheckStateRole, true, flags, 0x8003},
        {"inverse wrong role", Inverse, true, Qt::EditRole, false, flags, 0x8001},
        {"enabled off", En, int(Qt::Unchecked), Qt::CheckStateRole, true, flags, 0x0001},
        {"fix off", Fix, int(Qt::Unchecked), Qt::CheckStateRole, true, flags, 0x8000},
        {"bounce 29999", Bounce, 29999, Qt::EditRole, true, bounce, 29999},
        {"bounce 30000", Bounce, 30000, Qt::EditRole, false, bounce, 100},
        {"bounce typed", Bounce, "40", Qt::EditRole, true, bounce, 40},
        {"bounce negative", Bounce, -1, Qt::EditRole, false, bounce, 100},
        {"bounce 2^32 - 1", Bounce, "4294967295", Qt::EditRole, false, bounce, 100},
        {"bounce beyond 32 bits", Bounce, "4294967396", Qt::EditRole, false, bounce, 100},
        {"bounce text", Bounce, "fast", Qt::EditRole, false, bounce, 100},
        {"name with dots", Name, "Main.Pump", Qt::EditRole, true, name, "MainPump"},
        {"name of 70 letters", Name, QString(70, 'x'), Qt::EditRole, true, name, QString(63, 'x')},
        {"cyrillic name", Name, cyrillic40, Qt::EditRole, true, name, cyrillic40.left(31)},
        {"pair at the end", Name, QString(61, 'x') + emoji, Qt::EditRole, true, name, QString(61, 'x')},
        {"pair fits", Name, QString(59, 'x') + emoji, Qt::EditRole, true, name, QString(59, 'x') + emoji},
        {"name check role", Name, "Other", Qt::CheckStateRole, false, name, "Old"},
    };
    return cases;
}
} // namespace

void TstModuleTables::relayWrites_data()
{
    QTest::addColumn<int>("i");
    // Each row carries only an index into relayWriteCases(), named after the case.
    for (int i = 0; i < relayWriteCases().size(); ++i)
        QTest::newRow(relayWriteCases().at(i).name) << i;
}

void TstModuleTables::relayWrites()
{
    QFETCH(int, i);
    const RelayWrite& c = relayWriteCases().at(i);
    VIB_rel_Settings rel;
    // Relay 0 starts enabled with the fix flag on, 100 ms bounce and the name "Old", which is what
    // every refused case expects to find unchanged.
    RelaySettings* relay = rel.relays()->relay(0);
    relay->setEnabled(true);
    relay->setActiveStateFix(true);
    relay->setBounceMs(100);
    relay->setName("Old");
    RelayModel model;
    attachTester(&model);
    model.setRelays(rel.relays());
    // Created after setRelays, so only signals emitted by the write itself are counted.
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QCOMPARE(write(&model, 0, c.column, c.value, c.role), c.ok);
    QCOMPARE(c.read(rel), c.stored);
    // A taken value announces its cell; a note (refusal or adjustment) is announced apart.
    int valueChanges = 0;
    for (const QList<QVariant>& change : qAsConst(changed))
        valueChanges += change.at(2).value<QVector<int>>().contains(CellNotes::NoteRole) ? 0 : 1;
    QCOMPARE(valueChanges, c.ok ? 1 : 0);
}

void TstModuleTables::paramTablesWithoutSettings()
{
    InterfaceCfgModel interface;
    GeneralCfgModel general;
    attachTester(&interface);
    attachTester(&general);
    // Without settings the tables still list their parameter names in column 0: five interface
    // rows and two general rows.
    QCOMPARE(interface.rowCount(), 5);
    QCOMPARE(general.rowCount(), 2);
    QCOMPARE(cell(&interface, 1, 0).toString(), QStringLiteral("IP Address"));
    QCOMPARE(cell(&general, 1, 0).toString(), QStringLiteral("Waveform acquisition time (ms)"));
    // Value cells are empty, carry no flags and refuse writes until setSettings supplies an image.
    QVERIFY(!cell(&interface, 1, 1).isValid());
    QVERIFY(!cell(&general, 0, 1).isValid());
    QCOMPARE(interface.flags(interface.index(1, 1)), Qt::NoItemFlags);
    QVERIFY(!write(&interface, 3, 1, 5));
    QCOMPARE(interface.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Parameter Name"));
    QCOMPARE(general.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Value"));
    // Vertical headers give nothing, since the row names are shown in column 0.
    QVERIFY(!general.headerData(0, Qt::Vertical).isValid());
}

namespace {
// general picks GeneralCfgModel instead of InterfaceCfgModel; shown is the value column read back,
// which for refused writes is the starting value of a fresh fixture.
struct ParamWrite
{
    const char* name;
    bool general;
    int row;
    QVariant value;
    bool ok;
    QVariant shown;
};
const QVector<ParamWrite>& paramWriteCases()
{
    // Some accepted values are adjusted: node id 300 reads back as 44, scaled value 0 and 70000 as
    // 65535, acquisition time 0 and 5000 as 1000. Refused values leave the starting ones: node id
    // 17, net master "No", scaled value 65535, acquisition time 4000.
    static const QVector<ParamWrite> cases{
        {"device name with dots", false, 0, "Pump.Station.1", true, "PumpStation1"},
        {"address", false, 1, "10.0.0.7", true, "10.0.0.7"},
        {"address 192.168.1.300", false, 1, "192.168.1.300", false, "192.168.0.100"},
        {"address 10.0.0", false, 1, "10.0.0", false, "192.168.0.100"},
        {"mask", false, 2, "255.255.0.0", true, "255.255.0.0"},
        {"node id 300", false, 3, 300, true, 44},
        {"node id typed", false, 3, "21", true, 21},
        {"node id text", false, 3, "twenty", false, 17},
        {"node id negative", false, 3, -3, false, 17},
        {"net master", false, 4, true, true, "Yes"},
        {"net master typed", false, 4, "true", true, "Yes"},
        {"net master nonsense", false, 4, "maybe", false, "No"},
        {"scaled value 0", true, 0, 0, true, 65535u},
        {"scaled value 1000", true, 0, 1000, true, 1000u},
        {"scaled value 70000", true, 0, 70000, true, 65535u},
        {"scaled value text", true, 0, "abc", false, 65535u},
        {"acquisition time 0", true, 1, 0, true, 1000u},
        {"acquisition time 5000", true, 1, 5000, true, 1000u},
        {"acquisition time 4000", true, 1, "4000", true, 4000u},
        {"acquisition time text", true, 1, "long", false, 4000u},
    };
    return cases;
}
} // namespace

void TstModuleTables::paramTableWrites_data()
{
    QTest::addColumn<int>("i");
    for (int i = 0; i < paramWriteCases().size(); ++i)
        QTest::newRow(paramWriteCases().at(i).name) << i;
}

void TstModuleTables::paramTableWrites()
{
    QFETCH(int, i);
    const ParamWrite& c = paramWriteCases().at(i);
    IcpFixture f;
    // A known address, so refused address writes can be checked against 192.168.0.100.
    f.settings.setIpAddress("192.168.0.100");
    InterfaceCfgModel interface;
    GeneralCfgModel general;
    attachTester(&interface);
    attachTester(&general);
    interface.setSettings(&f.settings);
    general.setSettings(&f.settings);
    // The cast gives both branches of the conditional operator one common pointer type.
    QAbstractItemModel* model = c.general ? static_cast<QAbstractItemModel*>(&general) : &interface;
    // Only the value column is editable; the name column is just selectable and enabled.
    QCOMPARE(model->flags(model->index(c.row, 1)),
             Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable);
    QCOMPARE(model->flags(model->index(c.row, 0)), Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    QVERIFY(!write(model, c.row, 0, c.value)); // the name column takes nothing
    // CheckStateRole is refused on value cells whatever the value, even on the boolean net master
    // row.
    QVERIFY(!write(model, c.row, 1, c.value, Qt::CheckStateRole));
    QCOMPARE(write(model, c.row, 1, c.value), c.ok);
    QCOMPARE(cell(model, c.row, 1), c.shown);
}

void TstModuleTables::paramTablesAttach()
{
    QTemporaryDir dir;
    // An INI file in a temporary directory keeps whatever attachView stores away from the user's
    // own settings.
    QSettings settings(dir.filePath("s.ini"), QSettings::IniFormat);
    InterfaceCfgModel interface;
    GeneralCfgModel general;
    QTableView interfaceView, generalView;
    interface.attachView(&interfaceView, settings);
    general.attachView(&generalView, settings);
    QCOMPARE(interfaceView.objectName(), QStringLiteral("InterfaceConfigView"));
    QCOMPARE(generalView.objectName(), QStringLiteral("GeneralConfigView"));
    QVERIFY(!interfaceView.horizontalHeader()->isHidden());
    // The row names sit in column 0, so the vertical header is hidden while the horizontal one
    // stays.
    QVERIFY(interfaceView.verticalHeader()->isHidden());
    QVERIFY(interfaceView.alternatingRowColors());
}

QTEST_MAIN(TstModuleTables)
#include "tst_moduletables.moc"
