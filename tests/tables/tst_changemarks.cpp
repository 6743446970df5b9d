/*
 * Checks change marks on every parameter table. A model given both edited settings and a reference
 * marks each cell whose value differs, counts those cells, and can copy reference values back into
 * the edited settings. Tables pairs two default ICP fixtures. TypeTables loads raw images for any
 * module type, so random images from SettingImages can test each setting changed alone, and can
 * test that reading cells leaves the bytes alone. Results are judged on the bytes from toBytes,
 * and the view tests attach a QTableView to reach the context actions that revert and that hide
 * unchanged rows.
 */
#include "changemarks.h"
#include "changemarksactions.h"
#include "channelsgenmodel.h"
#include "channelsphasetriggermodel.h"
#include "generalcfgmodel.h"
#include "interfacecfgmodel.h"
#include "measurementsgenmodel.h"
#include "measurementssetpointmodel.h"
#include "relaymodel.h"
#include "tablefixture.h"

#include "eventrecord.h"
#include "eventsettings.h"
#include "logicelementrecord.h"
#include "logicsequence.h"
#include "mbsettings.h"
#include "meassettingstype.h"
#include "settingimages.h"
#include "settingslayout.h"

#include <QAction>
#include <QRandomGenerator>
#include <QFont>
#include <QSettings>
#include <QTableView>
#include <QtTest>

#include <functional>
#include <memory>

// The marks of cells that differ from a reference configuration, their count,
// reverting them and showing changed rows only, on every parameter table.
class TstChangeMarks : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void marksFollowValues_data();
    void marksFollowValues();
    void revertGivesTheReference_data();
    void revertGivesTheReference();
    void noReferenceNoMarks();
    void eventLogicComparedAsLogic_data();
    void eventLogicComparedAsLogic();
    void showChangedOnly();
    void revertActionsOnTheView();
    void everySettingMarkedAlone_data();
    void everySettingMarkedAlone();
    void showingChangesNoByte_data();
    void showingChangesNoByte();
    void nodeRelativeNamesNotMarked();
};

namespace {
// of() indexes the list from Tables::all by these values, so both must keep the same order;
// totalChanged walks ChannelsGen to General.
enum Table { ChannelsGen, PhaseTrig, MeasGen, Setpoints, Relays, Interface, General };
enum GenColumn { ChScale = 4 };
enum MeasColumn { MeasType = 2, MeasMax = 7, MeasChange = 9, MeasHighPass = 10 };
enum SpColumn { AlertType = 3, AlertUpper = 5 };
enum RelayColumn { RelayNumber = 0, RelayBounce = 4, RelayName = 5 };
// Rows of the interface table (DeviceName, NodeId) and of the general table (ScaledCode, AcqTime)
// share one enum, hence the two zero values.
enum ParamRow { DeviceName = 0, NodeId = 3, ScaledCode = 0, AcqTime = 1 };

using Edit = std::function<void(IcpFixture&)>;
// Row and column of a cell.
using Cells = QList<QPoint>;

// One table of every kind over the edited settings, compared with the reference.
struct Tables
{
    // Testers are attached before any settings arrive, so the resets done by setSettings and
    // setReference are checked as well. Each model gets the edited settings first and the
    // reference after.
    Tables(IcpFixture& edited, IcpFixture& reference)
    {
        for (QAbstractItemModel* model : all())
            attachTester(model);
        channelsGen.setSettings(edited.acq());
        phaseTrig.setSettings(edited.acq());
        measGen.setSettings(edited.acq());
        setpoints.setSettings(edited.acq());
        relays.setRelays(edited.settings.relays());
        interface.setSettings(&edited.settings);
        general.setSettings(&edited.settings);
        channelsGen.setReference(reference.acq());
        phaseTrig.setReference(reference.acq());
        measGen.setReference(reference.acq());
        setpoints.setReference(reference.acq());
        relays.setReference(reference.settings.relays());
        interface.setReference(&reference.settings);
        general.setReference(&reference.settings);
    }
    // Built anew on every call; its order must follow the Table enum.
    QList<QAbstractItemModel*> all()
    {
        return {&channelsGen, &phaseTrig, &measGen, &setpoints, &relays, &interface, &general};
    }
    QAbstractItemModel* of(int table) { return all().at(table); }
    // dynamic_cast reaches the ChangeMarksModel interface of a table model.
    ChangeMarksModel* marksOf(int table) { return dynamic_cast<ChangeMarksModel*>(of(table)); }
    // Sums the counts over all seven tables, so a test can show that an edit marked nothing
    // outside its own table.
    int totalChanged()
    {
        int count = 0;
        for (int t = ChannelsGen; t <= General; ++t)
            count += marksOf(t)->changedCellCount();
        return count;
    }

    ChannelsGenModel channelsGen;
    ChannelsPhaseTriggerModel phaseTrig;
    MeasurementsGenModel measGen;
    MeasurementsSetpointModel setpoints;
    RelayModel relays;
    InterfaceCfgModel interface;
    GeneralCfgModel general;
};

// Scans every top-level cell for ChangedRole; points come out by row and then by column, the order
// the expected lists follow. Each point is QPoint(column, row).
Cells changedCells(const QAbstractItemModel* model)
{
    Cells found;
    for (int row = 0; row < model->rowCount(); ++row)
        for (int column = 0; column < model->columnCount(); ++column)
            if (cell(model, row, column, ChangeMarks::ChangedRole).toBool())
                found << QPoint(column, row);
    return found;
}

// Prints each point as (row,column), the reverse of the QPoint order, for failure messages:
// QPoint(4, 1) prints as (1,4).
QByteArray toText(const Cells& cells)
{
    QStringList list;
    for (const QPoint& p : cells)
        list << QStringLiteral("(%1,%2)").arg(p.y()).arg(p.x());
    return list.join(QLatin1Char(' ')).toLatin1();
}

// Two conditions of this module under an operator (AND unless given), with the
// given byte in the operator's unused channel slot.
void storeAndScheme(EventSettings* event, quint8 operatorChannelByte = 0, quint8 op = LOGIC_ELEMENT_AND)
{
    // Stores two conditions followed by the operator, so the operator is element 2; the store must
    // succeed.
    QVERIFY(LogicSequence::store(*event, {LogicElement::condition(LOGIC_ELEMENT_ALERT, 0, 0, 0),
                                          LogicElement::condition(LOGIC_ELEMENT_DANGER, 1, 0, 0),
                                          LogicElement::operation(op)}));
    // Overwrites that byte in the stored record after the store, so the same logic can be held in
    // different bytes.
    event->logicElement(2)[LogicElementRecord::Channel] = operatorChannelByte;
}
} // namespace

// Every table of one module type over edited settings, compared with a reference.
struct TypeTables
{
    // Both settings objects are made for the same type; install() fills them later.
    explicit TypeTables(t_DRAL_Type type) : type(type), edited(make(type)), reference(make(type))
    {
        for (QAbstractItemModel* model : models())
            attachTester(model);
    }
    static std::unique_ptr<SettingsInterface> make(t_DRAL_Type type)
    {
        // REL modules use the relay settings class; ICP and PROX share the measuring class, which
        // is given the type.
        if (type == DRAL_TYPE_REL)
            return std::make_unique<VIB_rel_Settings>();
        return std::make_unique<VIB_icp_prox_Settings>(type);
    }
    // Null for a REL settings object; install() calls it only after its early return for REL.
    VIB_icp_prox_Settings* measured(SettingsInterface* s) const
    {
        return dynamic_cast<VIB_icp_prox_Settings*>(s);
    }
    // A REL module gets only the relay and interface tables, so counts and reverts cover just the
    // tables its type has.
    QList<QAbstractItemModel*> models()
    {
        QList<QAbstractItemModel*> all{&relays, &interface};
        if (type != DRAL_TYPE_REL)
            all << &channelsGen << &phaseTrig << &measGen << &setpoints << &general;
        return all;
    }
    // Loads both images and points every model at them again; each call re-sets the models, so one
    // TypeTables serves many images in a row.
    void install(const QByteArray& editedImage, const QByteArray& referenceImage)
    {
        edited->fromBytes(editedImage.constData(), editedImage.size());
        reference->fromBytes(referenceImage.constData(), referenceImage.size());
        relays.setRelays(edited->relays());
        relays.setReference(reference->relays());
        // The interface table takes the common settings base, which both REL and measuring
        // settings are reached through by dynamic_cast.
        interface.setSettings(dynamic_cast<VIB_common_settings*>(edited.get()));
        interface.setReference(dynamic_cast<VIB_common_settings*>(reference.get()));
        if (type == DRAL_TYPE_REL)
            return;
        // The channel and measurement models are reached through their base classes, which take
        // acquisition settings for both the edited side and the reference.
        for (ChannelsBaseModel* m : {static_cast<ChannelsBaseModel*>(&channelsGen), static_cast<ChannelsBaseModel*>(&phaseTrig)}) {
            m->setSettings(measured(edited.get())->acqSettings());
            m->setReference(measured(reference.get())->acqSettings());
        }
        for (MeasurementsBaseModel* m : {static_cast<MeasurementsBaseModel*>(&measGen), static_cast<MeasurementsBaseModel*>(&setpoints)}) {
            m->setSettings(measured(edited.get())->acqSettings());
            m->setReference(measured(reference.get())->acqSettings());
        }
        general.setSettings(measured(edited.get()));
        general.setReference(measured(reference.get()));
    }
    int changedCells()
    {
        int count = 0;
        for (QAbstractItemModel* model : models())
            count += dynamic_cast<ChangeMarksModel*>(model)->changedCellCount();
        return count;
    }
    void revertAll()
    {
        for (QAbstractItemModel* model : models())
            dynamic_cast<ChangeMarksModel*>(model)->revertAll();
    }

    // Set once in the constructor; models() and install() both branch on it.
    const t_DRAL_Type type;
    std::unique_ptr<SettingsInterface> edited;
    std::unique_ptr<SettingsInterface> reference;
    ChannelsGenModel channelsGen;
    ChannelsPhaseTriggerModel phaseTrig;
    MeasurementsGenModel measGen;
    MeasurementsSetpointModel setpoints;
    RelayModel relays;
    InterfaceCfgModel interface;
    GeneralCfgModel general;
};

// The cells that show a setting: the type in both measurement tables, the port in none.
int cellsShowing(SettingId id)
{
    // everySettingMarkedAlone compares this with the marked total over a type's tables, and skips
    // the revert check wherever it is 0.
    return id == SettingId::MeasurementType ? 2 : id == SettingId::Port ? 0 : 1;
}

// Every cell of every role, as views ask for them.
void readEveryCell(QAbstractItemModel* model)
{
    for (int row = 0; row < model->rowCount(); ++row)
        for (int column = 0; column < model->columnCount(); ++column)
            for (int role : {int(Qt::DisplayRole), int(Qt::EditRole), int(Qt::CheckStateRole),
                             int(Qt::BackgroundRole), int(Qt::ToolTipRole), int(Qt::FontRole),
                             ChangeMarks::ChangedRole})
                model->index(row, column).data(role);
}

// Lets the std::function go through QTest data columns, which hold their values as QVariant.
Q_DECLARE_METATYPE(Edit)

void TstChangeMarks::initTestCase()
{
    // Fixes the number format, so tool tips such as "Reference: 100 mV/g" compare as plain text.
    useCLocale();
    QSettings::setDefaultFormat(QSettings::IniFormat);
}

void TstChangeMarks::marksFollowValues_data()
{
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<int>("table");
    QTest::addColumn<Cells>("marked"); // (column, row)
    QTest::addColumn<QString>("toolTip");

    // An empty toolTip skips the check of the exact tip text.
    QTest::newRow("nothing edited") << Edit([](IcpFixture&) {}) << int(ChannelsGen) << Cells{} << QString();
    // Doubling the scale factor and then restoring it leaves bytes equal to the reference, so no
    // cell may be marked.
    QTest::newRow("value set and set back") << Edit([](IcpFixture& f) {
        const double before = f.ch(1)->scaleFactor();
        QVERIFY(f.ch(1)->setScaleFactor(before * 2));
        QVERIFY(f.ch(1)->setScaleFactor(before));
    }) << int(ChannelsGen) << Cells{} << QString();
    QTest::newRow("channel 2 scale factor")
        << Edit([](IcpFixture& f) { QVERIFY(f.ch(1)->setScaleFactor(f.ch(1)->scaleFactor() * 2)); })
        << int(ChannelsGen) << Cells{QPoint(ChScale, 1)} << QStringLiteral("Reference: 100 mV/g");
    QTest::newRow("first measurement change threshold")
        << Edit([](IcpFixture& f) { QVERIFY(f.meas(0, 0)->setChangeThreshold(12.5)); }) << int(MeasGen)
        << Cells{QPoint(MeasChange, 0)} << QString();
    // The bytes decide, also of a setting the row does not use now.
    QTest::newRow("alert level not in use") << Edit([](IcpFixture& f) {
        QVERIFY(f.meas(0, 0)->alert()->setUpper(f.meas(0, 0)->alert()->upper() + 1));
    }) << int(Setpoints) << Cells{QPoint(AlertUpper, 0)}
                                            << QStringLiteral("Reference: 0 m/s² (not in use)");
    // Setting the alert type also marks the level beside it, so one edit gives two marks in the
    // same row.
    QTest::newRow("alert type and the level it sets")
        << Edit([](IcpFixture& f) { QVERIFY(f.meas(0, 0)->alert()->setType(1)); }) << int(Setpoints)
        << Cells{QPoint(AlertType, 0), QPoint(AlertUpper, 0)} << QString();
    QTest::newRow("high pass switched off")
        << Edit([](IcpFixture& f) { QVERIFY(f.meas(0, 0)->setHighPassOn(false)); }) << int(MeasGen)
        << Cells{QPoint(MeasHighPass, 0)} << QStringLiteral("Reference: On, 5 Hz");
    QTest::newRow("relay bounce") << Edit([](IcpFixture& f) {
        QVERIFY(f.settings.relays()->relay(0)->setBounceMs(250));
    }) << int(Relays) << Cells{QPoint(RelayBounce, 0)}
                                  << QString();
    QTest::newRow("relay name") << Edit([](IcpFixture& f) {
        QVERIFY(f.settings.relays()->relay(0)->setName(QStringLiteral("Trip A")));
    }) << int(Relays) << Cells{QPoint(RelayName, 0)}
                                << QStringLiteral("Reference: (empty)");
    QTest::newRow("device name") << Edit([](IcpFixture& f) {
        QVERIFY(f.settings.setCustomDeviceName(QStringLiteral("Pump 3")));
    }) << int(Interface) << Cells{QPoint(1, DeviceName)}
                                 << QStringLiteral("Reference: (empty)");
    QTest::newRow("node id") << Edit([](IcpFixture& f) {
        QVERIFY(f.settings.setNodeId(f.settings.nodeId() + 1));
    }) << int(Interface) << Cells{QPoint(1, NodeId)}
                             << QString();
    QTest::newRow("acquisition time")
        << Edit([](IcpFixture& f) { QVERIFY(f.acq()->setAcqTime(f.acq()->acqTime() + 100)); }) << int(General)
        << Cells{QPoint(1, AcqTime)} << QString();
}

// A cell is marked exactly when its value differs from the reference's; the
// marks and the count come from the values, not from the edits made.
void TstChangeMarks::marksFollowValues()
{
    QFETCH(Edit, edit);
    QFETCH(int, table);
    QFETCH(Cells, marked);
    QFETCH(QString, toolTip);
    IcpFixture edited;
    IcpFixture reference;
    Tables tables(edited, reference);
    // The edits go straight into the settings without setData, so the marks must follow changes
    // the models did not make.
    edit(edited);
    // A failed QVERIFY inside the lambda only returns from the lambda; this stops the test itself.
    if (QTest::currentTestFailed())
        return;

    QAbstractItemModel* model = tables.of(table);
    // Compared as lists, so the order of the expected points matters.
    QVERIFY2(changedCells(model) == marked, toText(changedCells(model)));
    QCOMPARE(tables.marksOf(table)->changedCellCount(), marked.size());
    // The total over all tables equals this table's count, so nothing else was marked.
    QCOMPARE(tables.totalChanged(), marked.size());
    for (const QPoint& p : qAsConst(marked)) {
        QVERIFY(tables.marksOf(table)->isRowChanged(p.y()));
        // A marked cell uses the shared change brush and a bold font.
        QCOMPARE(cell(model, p.y(), p.x(), Qt::BackgroundRole).value<QBrush>(), ChangeMarks::brush());
        QVERIFY(cell(model, p.y(), p.x(), Qt::FontRole).value<QFont>().bold());
        const QString tip = cell(model, p.y(), p.x(), Qt::ToolTipRole).toString();
        QVERIFY2(tip.startsWith(QStringLiteral("Reference: ")), qPrintable(tip));
        if (!toolTip.isEmpty())
            QCOMPARE(tip, toolTip);
    }
    // Unmarked cells keep the column's own look.
    QVERIFY(!cell(model, model->rowCount() - 1, 0, Qt::FontRole).isValid() ||
            marked.contains(QPoint(0, model->rowCount() - 1)));
}

void TstChangeMarks::revertGivesTheReference_data()
{
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<bool>("byCells"); // the marked cells selected, else the whole tables

    // Each edit becomes a whole-table row and, unless it is listed in hidden, a marked-cells row.
    const QList<QPair<const char*, Edit>> edits = {
        {"scale factor and node id",
         [](IcpFixture& f) {
             QVERIFY(f.ch(1)->setScaleFactor(f.ch(1)->scaleFactor() * 2));
             QVERIFY(f.settings.setNodeId(f.settings.nodeId() + 1));
         }},
        {"channel type, with the cells it resets",
         [](IcpFixture& f) {
             // Moves to the next name in the channel's list, wrapping round: with three names and
             // the current one at index 2, (2 + 1) % 3 = 0 picks the first.
             const QStringList names = f.ch(2)->channelTypeNames();
             const QString other =
                 names.at((names.indexOf(f.ch(2)->currentChannelTypeName()) + 1) % names.size());
             QVERIFY(f.ch(2)->setChannelTypeByName(other));
         }},
        {"measurement type and its limits",
         [](IcpFixture& f) {
             // Takes the first type allowed for the channel that differs from the current one,
             // then halves the maximum.
             const auto types = MeasSettings::typesForChannelType(f.ch(0)->channelType());
             for (const MeasSettings::Type* type : types)
                 if (type->code() != f.meas(0, 0)->code()) {
                     QVERIFY(f.meas(0, 0)->setType(type->code()));
                     break;
                 }
             QVERIFY(f.meas(0, 0)->setMax(f.meas(0, 0)->maximum() / 2));
         }},
        {"relay switches, bounce and name",
         [](IcpFixture& f) {
             RelaySettings* relay = f.settings.relays()->relay(0);
             relay->setInverse(!relay->inverse());
             relay->setEnabled(!relay->isEnabled());
             QVERIFY(relay->setBounceMs(1234));
             QVERIFY(relay->setName(QStringLiteral("Trip A")));
         }},
        {"relay event logic",
         [](IcpFixture& f) {
             storeAndScheme(f.settings.relays()->relay(0)->event());
         }},
        {"filter cut-off",
         [](IcpFixture& f) {
             QVERIFY(f.meas(0, 0)->setHighPass(f.meas(0, 0)->highPass() + 10));
             QVERIFY(f.meas(0, 1)->setLowPassOn(false));
         }},
        // Not listed any more, yet changed: counted, and brought back by a revert.
        {"measurement removed",
         [](IcpFixture& f) {
             // The second measurement must hold a nonzero code beforehand, or setting code 0 would
             // change nothing.
             QVERIFY(f.meas(0, 1)->code() != 0);
             QVERIFY(f.meas(0, 1)->setType(0));
         }},
        {"general and interface",
         [](IcpFixture& f) {
             QVERIFY(f.acq()->setAcqTime(f.acq()->acqTime() + 100));
             QVERIFY(
                 f.settings.mbSettings()->setScaledCode(f.settings.mbSettings()->scaledCode() == 0 ? 1 : 0));
             QVERIFY(f.settings.setCustomDeviceName(QStringLiteral("Pump 3")));
             QVERIFY(f.settings.setNetMaster(!f.settings.netMaster()));
         }},
    };
    // A measurement taken out of the tables has no cell to select: only its table reverts it.
    const QStringList hidden{QStringLiteral("channel type, with the cells it resets"),
                             QStringLiteral("measurement removed")};
    for (const auto& e : edits) {
        QTest::addRow("%s, whole tables", e.first) << e.second << false;
        if (!hidden.contains(QLatin1String(e.first)))
            QTest::addRow("%s, marked cells", e.first) << e.second << true;
    }
}

// Reverting leaves no mark and gives back the reference's bytes, also where one
// value decides whether another is in use.
void TstChangeMarks::revertGivesTheReference()
{
    QFETCH(Edit, edit);
    QFETCH(bool, byCells);
    IcpFixture edited;
    IcpFixture reference;
    Tables tables(edited, reference);
    edit(edited);
    if (QTest::currentTestFailed())
        return;
    // The edit must have made marks and changed bytes, or a matching image after the revert would
    // prove nothing.
    QVERIFY(tables.totalChanged() > 0);
    QVERIFY(edited.bytes() != reference.bytes());

    for (int table = ChannelsGen; table <= General; ++table) {
        QAbstractItemModel* model = tables.of(table);
        if (!byCells) {
            tables.marksOf(table)->revertAll();
            continue;
        }
        // Selects exactly the marked cells of this table before reverting them.
        QModelIndexList selected;
        for (const QPoint& p : changedCells(model))
            selected << model->index(p.y(), p.x());
        tables.marksOf(table)->revertCells(selected);
    }
    QCOMPARE(tables.totalChanged(), 0);
    // The whole image must equal the reference's, not only the values that were marked.
    QCOMPARE(edited.bytes(), reference.bytes());
}

void TstChangeMarks::noReferenceNoMarks()
{
    IcpFixture edited;
    ChannelsGenModel model;
    attachTester(&model);
    model.setSettings(edited.acq());
    QVERIFY(edited.ch(1)->setScaleFactor(edited.ch(1)->scaleFactor() * 2));
    // With settings but no reference, the doubled scale factor gives no mark.
    QVERIFY(!model.hasReference());
    QCOMPARE(model.changedCellCount(), 0);
    // Without a reference these roles give an invalid QVariant, not false or a normal font.
    QVERIFY(!cell(&model, 1, ChScale, ChangeMarks::ChangedRole).isValid());
    QVERIFY(!cell(&model, 1, ChScale, Qt::FontRole).isValid());
    const QByteArray before = edited.bytes();
    // revertAll has nothing to copy from, so the bytes stay as they were.
    model.revertAll();
    QCOMPARE(edited.bytes(), before);

    // A reference taken away clears the marks it made.
    IcpFixture reference;
    model.setReference(reference.acq());
    // Giving a reference marks the doubled scale factor at once, with no edit.
    QCOMPARE(model.changedCellCount(), 1);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    model.setReference(nullptr);
    // Removing the reference sends exactly one dataChanged for the table.
    QCOMPARE(changed.size(), 1);
    QCOMPARE(model.changedCellCount(), 0);
}

void TstChangeMarks::eventLogicComparedAsLogic_data()
{
    QTest::addColumn<bool>("editedScheme");
    QTest::addColumn<int>("operatorByte");
    QTest::addColumn<int>("editedOperator");
    QTest::addColumn<bool>("marked");
    QTest::newRow("same scheme, same bytes") << true << 0 << int(LOGIC_ELEMENT_AND) << false;
    // The reference stores operator byte 0 and the edited copy 3, yet nothing is marked.
    QTest::newRow("same scheme stored differently") << true << 3 << int(LOGIC_ELEMENT_AND) << false;
    // editedScheme false: only the edited relay gets a scheme, and the reference keeps its default
    // event.
    QTest::newRow("scheme added") << false << 0 << int(LOGIC_ELEMENT_AND) << true;
    // OR instead of AND in the last element alone is enough for a mark.
    QTest::newRow("only the last element differs") << true << 0 << int(LOGIC_ELEMENT_OR) << true;
}

void TstChangeMarks::eventLogicComparedAsLogic()
{
    QFETCH(bool, editedScheme);
    QFETCH(int, operatorByte);
    QFETCH(int, editedOperator);
    QFETCH(bool, marked);
    IcpFixture edited;
    IcpFixture reference;
    Tables tables(edited, reference);
    EventSettings* event = edited.settings.relays()->relay(0)->event();
    if (editedScheme)
        storeAndScheme(reference.settings.relays()->relay(0)->event());
    // The edited relay always gets a scheme, with the row's channel byte and operator.
    storeAndScheme(event, quint8(operatorByte), quint8(editedOperator));

    // A logic difference shows as a single mark on the relay number cell of row 0.
    QCOMPARE(cell(&tables.relays, 0, RelayNumber, ChangeMarks::ChangedRole).toBool(), marked);
    QCOMPARE(tables.relays.changedCellCount(), marked ? 1 : 0);
    if (!marked)
        return;
    QCOMPARE(cell(&tables.relays, 0, RelayNumber, Qt::ToolTipRole).toString(),
             QStringLiteral("Event logic differs from the reference (relay 1)."));
    // Reverting that one cell copies the whole reference logic, so the element count and every
    // byte must match.
    tables.relays.revertCells({tables.relays.index(0, RelayNumber)});
    QCOMPARE(event->logicCount(), reference.settings.relays()->relay(0)->event()->logicCount());
    QCOMPARE(edited.bytes(), reference.bytes());
}

// Rows without a changed cell are hidden while the filter is on, and the rows
// shown follow edits and reverts.
void TstChangeMarks::showChangedOnly()
{
    IcpFixture edited;
    IcpFixture reference;
    ChannelsGenModel model;
    attachTester(&model);
    model.setSettings(edited.acq());
    model.setReference(reference.acq());
    QTableView view;
    QSettings store;
    // attachView puts a ChangeMarksActions child on the view, and its actions go into the view's
    // context menu.
    model.attachView(&view, QStringLiteral("MarksView"), store);
    auto* actions = view.findChild<ChangeMarksActions*>();
    QVERIFY(actions);
    QCOMPARE(view.contextMenuPolicy(), Qt::ActionsContextMenu);
    QVERIFY(view.actions().contains(actions->showChangedOnlyAction()));

    const auto hiddenRows = [&view, &model] {
        QList<int> rows;
        for (int row = 0; row < model.rowCount(); ++row)
            if (view.isRowHidden(row))
                rows << row;
        return rows;
    };
    // Only row 2 differs, so with the filter on it alone of the four rows is shown.
    QVERIFY(write(&model, 2, ChScale, QStringLiteral("7")));
    actions->showChangedOnlyAction()->setChecked(true);
    QCOMPARE(hiddenRows(), (QList<int>{0, 1, 3}));
    // A second change shows row 0 as well.
    QVERIFY(write(&model, 0, ChScale, QStringLiteral("9")));
    QCOMPARE(hiddenRows(), (QList<int>{1, 3}));
    // Reverting row 2's only change hides it again.
    model.revertCells({model.index(2, ChScale)});
    QCOMPARE(hiddenRows(), (QList<int>{1, 2, 3}));
    // A new reference, a new settings root: the filter applies to the new rows.
    model.setReference(edited.acq());
    QCOMPARE(hiddenRows(), (QList<int>{0, 1, 2, 3}));
    // The former reference is now the settings, compared with the edited fixture where row 0 still
    // holds 9, so only row 0 shows.
    model.setSettings(reference.acq());
    QCOMPARE(hiddenRows(), (QList<int>{1, 2, 3}));
    // Turning the filter off shows every row again.
    actions->showChangedOnlyAction()->setChecked(false);
    QCOMPARE(hiddenRows(), QList<int>{});
}

void TstChangeMarks::revertActionsOnTheView()
{
    IcpFixture edited;
    IcpFixture reference;
    RelayModel model;
    attachTester(&model);
    model.setRelays(edited.settings.relays());
    QTableView view;
    QSettings store;
    model.attachView(&view, QStringLiteral("MarksRelayView"), store);
    auto* actions = view.findChild<ChangeMarksActions*>();
    QVERIFY(actions);
    // Without a reference there is nothing to revert to.
    QVERIFY(!actions->revertTableAction()->isEnabled());
    QVERIFY(!actions->showChangedOnlyAction()->isEnabled());
    // A reference enables the table revert; reverting cells still waits for a selection.
    model.setReference(reference.settings.relays());
    QVERIFY(actions->revertTableAction()->isEnabled());
    QVERIFY(!actions->revertCellsAction()->isEnabled());

    // Two writes through the model mark the bounce and the name in row 0.
    QVERIFY(write(&model, 0, RelayBounce, 1500));
    QVERIFY(write(&model, 0, RelayName, QStringLiteral("Trip A")));
    QSignalSpy reverted(actions, &ChangeMarksActions::reverted);
    // Selecting the name cell enables reverting cells.
    view.selectionModel()->select(model.index(0, RelayName), QItemSelectionModel::Select);
    QVERIFY(actions->revertCellsAction()->isEnabled());
    // Only the selected name reverts and the bounce mark stays; each revert emits reverted once.
    actions->revertCellsAction()->trigger();
    QCOMPARE(reverted.size(), 1);
    QCOMPARE(changedCells(&model), (Cells{QPoint(RelayBounce, 0)}));
    // The table revert clears the rest, leaving the bytes equal to the reference's.
    actions->revertTableAction()->trigger();
    QCOMPARE(reverted.size(), 2);
    QCOMPARE(model.changedCellCount(), 0);
    QCOMPARE(edited.bytes(), reference.bytes());
}

void TstChangeMarks::everySettingMarkedAlone_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("ICP") << int(DRAL_TYPE_ICP);
    QTest::newRow("REL") << int(DRAL_TYPE_REL);
    QTest::newRow("PROX") << int(DRAL_TYPE_PROX);
}

// Each setting changed alone in a random image is counted in the cells that show
// it and nowhere else, and reverting the tables gives the reference back byte for byte.
void TstChangeMarks::everySettingMarkedAlone()
{
    QFETCH(int, type);
    const auto t = t_DRAL_Type(type);
    // A fixed seed for each type, so every run builds the same images and a failure can be
    // repeated.
    QRandomGenerator random(4242u + quint32(type));
    TypeTables tables(t);
    // Each setting instance of the type gets its own random reference and a copy with only that
    // setting changed.
    for (const SettingInstance& s : SettingCatalogue::instances(t)) {
        const QByteArray reference = SettingImages::randomImage(t, random);
        const QByteArray edited = SettingImages::withOneChange(reference, s, random);
        // install reloads both images into the same models, so earlier rounds leave nothing
        // behind.
        tables.install(edited, reference);
        // Loading and saving must give the edited image back unchanged, so the image is one the
        // settings can hold.
        QCOMPARE(tables.edited->toBytes(), edited);
        const QByteArray what = SettingImages::instanceText(s).toLatin1();
        // The marked total across the type's tables must equal the number of cells that show this
        // setting.
        QVERIFY2(tables.changedCells() == cellsShowing(s.id), what.constData());
        if (cellsShowing(s.id) == 0)
            continue;
        tables.revertAll();
        QVERIFY2(tables.edited->toBytes() == reference, what.constData());
        QVERIFY2(tables.changedCells() == 0, what.constData());
    }
}

void TstChangeMarks::showingChangesNoByte_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("image");
    // A fixed seed gives the same eight images for each type on every run.
    QRandomGenerator random(77);
    for (t_DRAL_Type t : {DRAL_TYPE_ICP, DRAL_TYPE_PROX, DRAL_TYPE_REL}) {
        for (int i = 0; i < 8; ++i)
            QTest::addRow("%d, random %d", int(t), i) << int(t) << SettingImages::randomImage(t, random);
    }
    // A radial channel with the acceleration measurements of the defaults.
    QByteArray radial = SettingImages::bytesOf(DefaultImage::make(DRAL_TYPE_ICP));
    // Only the channel type byte changes, so the default measurement codes no longer match the
    // channel.
    radial[ChannelRecord::at(0) + ChannelRecord::ChannelType] = char(ChannelRecord::RadialVibration);
    QTest::newRow("channel type against measurement types") << int(DRAL_TYPE_ICP) << radial;
    QByteArray every = SettingImages::bytesOf(DefaultImage::make(DRAL_TYPE_PROX));
    for (int n = 0; n < ChannelRecord::Count; ++n) {
        every[AcquisitionRecord::Offset + AcquisitionRecord::ChannelEnableMask] = char(0x0F);
        // Channel n gets type code n, so each code from 0 to Count - 1 appears once.
        every[ChannelRecord::at(n) + ChannelRecord::ChannelType] = char(n);
        for (int m = 0; m < MeasurementRecord::Count; ++m) {
            quint8* r = reinterpret_cast<quint8*>(every.data()) + MeasurementRecord::at(n, m);
            // Codes cycle through 1 to 20 by (n * 8 + m) % 20: channel 0, measurement 0 gets 1;
            // channel 2, measurement 3 gets 1 + 19 = 20.
            LittleEndian::setU16(r + MeasurementRecord::Type, quint16(1 + (n * 8 + m) % 20));
            LittleEndian::setU32(r + MeasurementRecord::Maximum, 0x7FC00000u); // NaN
            LittleEndian::setU32(r + MeasurementRecord::Minimum, 0x7F800000u); // infinity
        }
    }
    QTest::newRow("every channel type, codes beyond the list, NaN and infinite ranges")
        << int(DRAL_TYPE_PROX) << every;
}

// Showing an image, with its marks, changes none of its bytes, whatever it holds.
void TstChangeMarks::showingChangesNoByte()
{
    QFETCH(int, type);
    QFETCH(QByteArray, image);
    TypeTables tables{t_DRAL_Type(type)};
    // The reference is SettingImages::scrambled of the same image, so the reads also compute marks
    // against a second image.
    tables.install(image, SettingImages::scrambled(image));
    for (QAbstractItemModel* model : tables.models())
        readEveryCell(model);
    // Reading every role of every cell must leave toBytes equal to the image loaded.
    QCOMPARE(tables.edited->toBytes(), image);
}

// The phase source reads "Self Node id = 17" or "Node id = 17" by the node id: the
// bytes decide, so only the node id is marked.
void TstChangeMarks::nodeRelativeNamesNotMarked()
{
    QByteArray reference = SettingImages::bytesOf(DefaultImage::make(DRAL_TYPE_ICP));
    // The reference has 17 as both the phase source node and the node id.
    reference[ChannelRecord::at(0) + ChannelRecord::PhaseSourceNode] = 17;
    reference[NetworkRecord::Offset + NetworkRecord::NodeId] = 17;
    QByteArray edited = reference;
    // Only the node id moves to 18; the phase source byte stays 17, so its text changes but its
    // byte does not.
    edited[NetworkRecord::Offset + NetworkRecord::NodeId] = 18;
    TypeTables tables(DRAL_TYPE_ICP);
    tables.install(edited, reference);
    // The channel table shows no mark despite the changed text.
    QCOMPARE(tables.channelsGen.changedCellCount(), 0);
    QCOMPARE(changedCells(&tables.interface), (Cells{QPoint(1, NodeId)}));
    QCOMPARE(tables.changedCells(), 1);
}

// Generates main(): it makes the application object and runs the private slots, with each _data
// slot feeding its test.
QTEST_MAIN(TstChangeMarks)
#include "tst_changemarks.moc"
