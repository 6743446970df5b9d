/*
 * Tests the generic column framework on a minimal table of Thing objects whose two columns are
 * both ThingParam: column 0 with the default ColumnSpec and column 1 with the spec under test.
 * ThingModel forwards data, setData, flags and headerData to the TableParamsModelHelper param*
 * functions. It implements the TableParamsModelIface hooks by emitting dataChanged or the row
 * insert and remove signals. The tests therefore see what the helper decides through plain model
 * calls and QSignalSpy. The cases cover cell roles and flags, write announcements, headers,
 * invalid indexes and attaching a view.
 */
#include "tableparameter.h"
#include "tableparamsmodelhelper.h"
#include "tableviewsettings.h"

#include <QAbstractItemModelTester>
#include <QAbstractTableModel>
#include <QGuiApplication>
#include <QSettings>
#include <QStyledItemDelegate>
#include <QTemporaryDir>
#include <QtTest>

// The column framework: the data, setData and flags rules, backgrounds, headers,
// announcements after writes and attaching a view.
class TstTableFramework : public QObject
{
    Q_OBJECT

private slots:
    void cells_data();
    void cells();
    void writes_data();
    void writes();
    void headers();
    void invalidIndex();
    void attachView();
};

namespace {

// Starts active, editable and holding 7, the value the tests expect unchanged after refused
// writes.
struct Thing
{
    bool active = true;
    bool readOnly = false;
    int value = 7;
};

// A thing is no setting of an image: its columns name no settings.
SettingLocation locate(const Thing*)
{
    return {};
}

// What a column answers is set per test.
struct ColumnSpec
{
    bool plainBackground = false;
    bool updatesRow = false;
    bool updatesCell = false;
    int width = 0;
    bool delegate = false;
};

// A column whose answers come from the Thing and from its ColumnSpec; a null result from
// createDelegate leaves the column without a delegate of its own.
class ThingParam : public TableParameter<Thing*>
{
public:
    explicit ThingParam(ColumnSpec spec) : m_spec(spec) {}
    QString name() const override { return QStringLiteral("Value"); }
    bool isActive(Thing* t) const override { return t->active; }
    bool isReadOnly(Thing* t) const override { return t->readOnly; }
    bool plainReadOnlyBackground(Thing*) const override { return m_spec.plainBackground; }
    bool updatesRow() const override { return m_spec.updatesRow; }
    bool updatesCell() const override { return m_spec.updatesCell; }
    int columnWidth() const override { return m_spec.width; }
    QAbstractItemDelegate* createDelegate(QObject* parent) const override
    {
        return m_spec.delegate ? new QStyledItemDelegate(parent) : nullptr;
    }
    QVariant value(Thing* t, int role) const override
    {
        // Display text, edit value and check state all derive from value; any nonzero value counts
        // as checked.
        if (role == Qt::DisplayRole)
            return QString::number(t->value);
        if (role == Qt::EditRole)
            return t->value;
        if (role == Qt::CheckStateRole)
            return t->value ? Qt::Checked : Qt::Unchecked;
        return QVariant();
    }
    CellVerdict setValue(Thing* t, const QVariant& value, int role) override
    {
        bool ok = false;
        const int v = value.toInt(&ok);
        // Refuses values that do not convert to int, and any role other than edit and check state,
        // so DisplayRole writes fail even on active cells.
        if (!ok || (role != Qt::EditRole && role != Qt::CheckStateRole))
            return false;
        t->value = v;
        return true;
    }

private:
    ColumnSpec m_spec;
};

class ThingModel : public QAbstractTableModel,
                   public TableParamsModelHelper<Thing>,
                   public TableParamsModelIface
{
public:
    ThingModel(QList<Thing*> things, ColumnSpec spec)
    {
        // Column 0 always uses the default spec, so the tests can compare it with column 1, for
        // example a column with no width or delegate of its own.
        m_params << new ThingParam(ColumnSpec()) << new ThingParam(spec);
        // The things are test locals, so they must outlive the model.
        m_objects = things;
    }
    // Table cells have no children.
    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : paramRowCount();
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : paramColumnCount();
    }
    QVariant data(const QModelIndex& index, int role) const override { return paramData(index, role); }
    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        return paramSetData(index, value, role, this);
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        return paramHeaderData(section, orientation, role);
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override { return paramFlags(index); }

    void rowChanged(int row) override { rowsChanged(row, row); }
    void rowsChanged(int first, int last) override
    {
        // An empty roles vector announces every role across the whole row.
        emit dataChanged(index(first, 0), index(last, columnCount() - 1), {});
    }
    void cellChanged(int row, int column) override
    {
        // Announces only the written cell, with all roles.
        emit dataChanged(index(row, column), index(row, column));
    }
    void beginInsert(int first, int last) override { beginInsertRows(QModelIndex(), first, last); }
    void endInsert() override { endInsertRows(); }
    void beginRemove(int first, int last) override { beginRemoveRows(QModelIndex(), first, last); }
    void endRemove() override { endRemoveRows(); }
};

// The brush expected behind read-only active cells: the window brush of the application palette's
// disabled group.
QBrush disabledWindow()
{
    QPalette palette = QGuiApplication::palette();
    palette.setCurrentColorGroup(QPalette::Disabled);
    return palette.window();
}

} // namespace

void TstTableFramework::cells_data()
{
    QTest::addColumn<bool>("active");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<bool>("plainBackground");
    QTest::addColumn<QVariant>("display");
    QTest::addColumn<QVariant>("background");
    QTest::addColumn<int>("flags");
    const int selectable = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    // Inactive cells show nothing on light gray; read-only cells show their value on the disabled
    // window brush unless plainReadOnlyBackground is set. Neither kind is editable.
    QTest::newRow("active, editable")
        << true << false << false << QVariant("7") << QVariant() << (selectable | Qt::ItemIsEditable);
    QTest::newRow("inactive") << false << false << false << QVariant() << QVariant(QBrush(Qt::lightGray))
                              << selectable;
    QTest::newRow("inactive and read-only")
        << false << true << false << QVariant() << QVariant(QBrush(Qt::lightGray)) << selectable;
    QTest::newRow("read-only") << true << true << false << QVariant("7") << QVariant(disabledWindow())
                               << selectable;
    QTest::newRow("read-only, plain background")
        << true << true << true << QVariant("7") << QVariant() << selectable;
}

void TstTableFramework::cells()
{
    QFETCH(bool, active);
    QFETCH(bool, readOnly);
    QFETCH(bool, plainBackground);
    QFETCH(QVariant, display);
    QFETCH(QVariant, background);
    QFETCH(int, flags);
    Thing thing{active, readOnly, 7};
    ColumnSpec spec;
    spec.plainBackground = plainBackground;
    ThingModel model({&thing}, spec);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Column 1 carries the spec under test.
    const QModelIndex index = model.index(0, 1);
    QCOMPARE(index.data(Qt::DisplayRole), display);
    QCOMPARE(index.data(Qt::BackgroundRole), background);
    QCOMPARE(int(model.flags(index)), flags);
    // A check state is offered only on active cells.
    QCOMPARE(index.data(Qt::CheckStateRole).isValid(), active);
    QVERIFY(!index.data(Qt::ToolTipRole).isValid());
    // No write reaches an inactive or read-only cell, whatever the role.
    for (int role : {int(Qt::EditRole), int(Qt::CheckStateRole), int(Qt::DisplayRole)})
        QCOMPARE(model.setData(index, 3, role), active && !readOnly && role != Qt::DisplayRole);
}

void TstTableFramework::writes_data()
{
    QTest::addColumn<bool>("updatesRow");
    QTest::addColumn<bool>("updatesCell");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("firstColumn"); // of the announced range; -1: nothing announced
    QTest::addColumn<int>("lastColumn");
    QTest::newRow("row announced") << true << false << QVariant(5) << true << 0 << 1;
    // When both are asked, the whole row (columns 0 to 1) is announced once, not the row and the
    // cell.
    QTest::newRow("row wins over cell") << true << true << QVariant(5) << true << 0 << 1;
    QTest::newRow("cell announced") << false << true << QVariant(5) << true << 1 << 1;
    // Every taken value is announced, as the model contract asks: marks and counts follow it.
    QTest::newRow("neither asked: the cell announced") << false << false << QVariant(5) << true << 1 << 1;
    QTest::newRow("refused: no announcement") << true << true << QVariant("five") << false << -1 << -1;
}

void TstTableFramework::writes()
{
    QFETCH(bool, updatesRow);
    QFETCH(bool, updatesCell);
    QFETCH(QVariant, value);
    QFETCH(bool, ok);
    QFETCH(int, firstColumn);
    QFETCH(int, lastColumn);
    Thing a, b;
    ColumnSpec spec;
    spec.updatesRow = updatesRow;
    spec.updatesCell = updatesCell;
    // Row 1 is written, so row 0 shows whether the write stayed in its own thing.
    ThingModel model({&a, &b}, spec);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QCOMPARE(model.setData(model.index(1, 1), value, Qt::EditRole), ok);
    QCOMPARE(b.value, ok ? 5 : 7);
    QCOMPARE(a.value, 7);
    // Exactly one dataChanged for a taken value, none for a refused one.
    QCOMPARE(changed.size(), firstColumn < 0 ? 0 : 1);
    if (firstColumn >= 0) {
        QCOMPARE(changed.first().at(0).toModelIndex(), model.index(1, firstColumn));
        QCOMPARE(changed.first().at(1).toModelIndex(), model.index(1, lastColumn));
    }
}

void TstTableFramework::headers()
{
    Thing thing;
    ThingModel model({&thing}, ColumnSpec());
    QCOMPARE(model.headerData(1, Qt::Horizontal, Qt::DisplayRole), QVariant("Value"));
    // The tooltip is an empty string rather than an invalid variant.
    QCOMPARE(model.headerData(1, Qt::Horizontal, Qt::ToolTipRole), QVariant(QString()));
    QVERIFY(!model.headerData(0, Qt::Vertical, Qt::DisplayRole).isValid());
    // Sections past either end of the two columns give nothing.
    QVERIFY(!model.headerData(2, Qt::Horizontal, Qt::DisplayRole).isValid());
    QVERIFY(!model.headerData(-1, Qt::Horizontal, Qt::DisplayRole).isValid());
}

void TstTableFramework::invalidIndex()
{
    Thing thing;
    ThingModel model({&thing}, ColumnSpec());
    QCOMPARE(model.flags(QModelIndex()), Qt::NoItemFlags);
    QVERIFY(!model.data(QModelIndex(), Qt::DisplayRole).isValid());
    QVERIFY(!model.setData(QModelIndex(), 1, Qt::EditRole));
}

void TstTableFramework::attachView()
{
    QTemporaryDir dir;
    QSettings settings(dir.filePath("s.ini"), QSettings::IniFormat);
    Thing thing;
    ColumnSpec spec;
    spec.width = 321;
    spec.delegate = true;
    ThingModel model({&thing}, spec);
    QTableView view;
    // Taken before attaching, to show that column 0 keeps the header's default width.
    const int defaultWidth = view.horizontalHeader()->defaultSectionSize();
    model.attachView(&view, QStringLiteral("ThingView"), settings);
    QCOMPARE(view.model(), &model);
    QCOMPARE(view.objectName(), QStringLiteral("ThingView"));
    QVERIFY(!view.itemDelegateForColumn(0));
    QVERIFY(qobject_cast<QStyledItemDelegate*>(view.itemDelegateForColumn(1)));
    // The delegate is parented to the view, which then owns it.
    QCOMPARE(view.itemDelegateForColumn(1)->parent(), &view);
    QCOMPARE(view.columnWidth(1), 321);
    QCOMPARE(view.columnWidth(0), defaultWidth); // no width of its own
    // As in the parameter tables, attachView hides the vertical header.
    QVERIFY(view.verticalHeader()->isHidden());
}

QTEST_MAIN(TstTableFramework)
#include "tst_tableframework.moc"
