/*
 * Exercises the table helpers through real Qt views and models. TableViewSettings::initView sets
 * up a view with alternating rows, a hidden vertical header, the object name and, unless told
 * otherwise, a TableCopyAction. Together with saveView it keeps the header state in QSettings
 * under keys prefixed by the view name. The copy action puts selected cells on the clipboard,
 * CheckBoxItemDelegate toggles a check state from mouse and Space, and ComboBoxEditorDelegate
 * offers the choices stored in Qt::UserRole. RecordingModel logs every setData, so each test can
 * count what actually reached the model.
 */
#include "checkboxitemdelegate.h"
#include "comboboxeditordelegate.h"
#include "tablecopyaction.h"
#include "tableviewsettings.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QSettings>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

// View set-up and header persistence, the copy action and the two delegates.
class TstTableViewHelpers : public QObject
{
    Q_OBJECT

private slots:
    void initView_data();
    void initView();
    void headerState_data();
    void headerState();
    void emptyNameStoresNothing();
    void copy_data();
    void copy();
    void copyWithoutSelection();
    void checkBoxClicks_data();
    void checkBoxClicks();
    void checkBoxDoubleClick();
    void comboWrites_data();
    void comboWrites();
    void comboEscape();
    void checkBoxSpace_data();
    void checkBoxSpace();
    void comboKeyboard_data();
    void comboKeyboard();
};

namespace {

// Counts the writes that reach the model.
class RecordingModel : public QStandardItemModel
{
public:
    // Each cell holds its row and column digits, so cell (1, 2) reads "12"; the copy tests build
    // their expected clipboard text from these.
    RecordingModel(int rows, int columns) : QStandardItemModel(rows, columns)
    {
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c)
                setItem(r, c, new QStandardItem(QStringLiteral("%1%2").arg(r).arg(c)));
    }
    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        // The write is logged before the base call as a (role, value) pair, so it counts whether
        // or not the base accepts it.
        writes.append({role, value});
        return QStandardItemModel::setData(index, value, role);
    }
    QList<QPair<int, QVariant>> writes;
};

// Picks out only the TableCopyAction entries among the view's actions; initView is expected to add
// one or none.
QList<TableCopyAction*> copyActions(QWidget* view)
{
    QList<TableCopyAction*> found;
    for (QAction* a : view->actions())
        if (auto* c = qobject_cast<TableCopyAction*>(a))
            found << c;
    return found;
}

} // namespace

void TstTableViewHelpers::initView_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<int>("actions");
    // InitNoFlags keeps the copy action and InitNoAction leaves it out, hence one and zero.
    QTest::newRow("copy action") << int(TableViewSettings::InitNoFlags) << 1;
    QTest::newRow("no action") << int(TableViewSettings::InitNoAction) << 0;
}

void TstTableViewHelpers::initView()
{
    QFETCH(int, flags);
    QFETCH(int, actions);
    QTemporaryDir dir;
    QSettings settings(dir.filePath("s.ini"), QSettings::IniFormat);
    RecordingModel model(2, 2);
    QTableView view;
    view.setModel(&model);
    TableViewSettings::instance()->initView(&view, QStringLiteral("SomeView"), settings, flags);
    QCOMPARE(copyActions(&view).size(), actions);
    QVERIFY(view.alternatingRowColors());
    QVERIFY(view.verticalHeader()->isHidden());
    QCOMPARE(view.objectName(), QStringLiteral("SomeView"));
    if (actions) {
        TableCopyAction* action = copyActions(&view).first();
        // WidgetShortcut makes the platform Copy keys act only while this view has focus.
        QCOMPARE(action->shortcuts(), QKeySequence::keyBindings(QKeySequence::Copy));
        QCOMPARE(action->shortcutContext(), Qt::WidgetShortcut);
        QCOMPARE(action->text(), QStringLiteral("&Copy"));
        QCOMPARE(action->statusTip(), QStringLiteral("Copy selected text"));
    }
    QCOMPARE(TableViewSettings::instance()->inactiveBrush(), QBrush(Qt::lightGray, Qt::SolidPattern));
}

void TstTableViewHelpers::headerState_data()
{
    QTest::addColumn<int>("columnsWhenRestored");
    QTest::addColumn<bool>("applied");
    // The state is saved from a three-column view, and column 1 keeps its 211 pixels only when the
    // restoring view also has three columns.
    QTest::newRow("same column count") << 3 << true;
    QTest::newRow("one column more") << 4 << false;
    QTest::newRow("one column less") << 2 << false;
}

void TstTableViewHelpers::headerState()
{
    QFETCH(int, columnsWhenRestored);
    QFETCH(bool, applied);
    QTemporaryDir dir;
    QSettings settings(dir.filePath("s.ini"), QSettings::IniFormat);
    // The view name prefixes each key, so a view named V stores VColumnCnt and VColumnsState.
    settings.beginGroup("group");
    {
        // The first view lives in its own block, so it is gone before the second one restores from
        // the same settings.
        RecordingModel model(1, 3);
        QTableView view;
        view.setModel(&model);
        TableViewSettings::instance()->initView(&view, QStringLiteral("V"), settings);
        view.setColumnWidth(1, 211);
        TableViewSettings::instance()->saveView(&view, settings);
    }
    QCOMPARE(settings.value("VColumnCnt").toInt(), 3);
    QVERIFY(!settings.value("VColumnsState").toByteArray().isEmpty());

    RecordingModel model(1, columnsWhenRestored);
    QTableView view;
    view.setModel(&model);
    TableViewSettings::instance()->initView(&view, QStringLiteral("V"), settings);
    // With a mismatched count the saved state is not applied and column 1 keeps its default width.
    QCOMPARE(view.columnWidth(1) == 211, applied);
}

void TstTableViewHelpers::emptyNameStoresNothing()
{
    QTemporaryDir dir;
    QSettings settings(dir.filePath("s.ini"), QSettings::IniFormat);
    // The planted key is what an empty name prefix would produce; after initView and saveView with
    // no name it is the only key left, so an unnamed view adds nothing.
    settings.setValue("ColumnCnt", 2);
    RecordingModel model(1, 2);
    QTableView view;
    view.setModel(&model);
    TableViewSettings::instance()->initView(&view, QString(), settings);
    TableViewSettings::instance()->saveView(&view, settings);
    QCOMPARE(settings.allKeys(), QStringList{"ColumnCnt"});
    QVERIFY(view.objectName().isEmpty());
}

void TstTableViewHelpers::copy_data()
{
    QTest::addColumn<QList<QPoint>>("cells"); // (row, column)
    QTest::addColumn<int>("hiddenColumn");
    QTest::addColumn<QString>("text");
    // Cells of a row are joined by tabs and rows by newlines; a row gets only its selected,
    // visible cells, with no padding for the gap at (2, 2).
    QTest::newRow("non-rectangular") << QList<QPoint>{{1, 1}, {1, 2}, {2, 1}} << -1 << "11\t12\n21";
    // Selection order does not matter, because the cells come out in row and column order.
    QTest::newRow("selected in reverse") << QList<QPoint>{{2, 1}, {1, 2}, {1, 1}} << -1 << "11\t12\n21";
    QTest::newRow("hidden column left out") << QList<QPoint>{{1, 1}, {1, 2}, {2, 1}} << 2 << "11\n21";
    // Hiding column 0 still leaves (0, 0) in the text, unlike the hidden column 2 in the row
    // before.
    QTest::newRow("first cell always copied") << QList<QPoint>{{0, 0}, {1, 1}} << 0 << "00\n11";
    QTest::newRow("one cell") << QList<QPoint>{{2, 2}} << -1 << "22";
}

void TstTableViewHelpers::copy()
{
    QFETCH(QList<QPoint>, cells);
    QFETCH(int, hiddenColumn);
    QFETCH(QString, text);
    QTemporaryDir dir;
    QSettings settings(dir.filePath("s.ini"), QSettings::IniFormat);
    RecordingModel model(3, 3);
    QTableView view;
    view.setModel(&model);
    // The empty name keeps the settings untouched, and the default flags still add the copy
    // action.
    TableViewSettings::instance()->initView(&view, QString(), settings);
    if (hiddenColumn >= 0)
        view.setColumnHidden(hiddenColumn, true);
    for (const QPoint& c : cells)
        view.selectionModel()->select(model.index(c.x(), c.y()), QItemSelectionModel::Select);
    copyActions(&view).first()->trigger();
    QCOMPARE(QApplication::clipboard()->text(), text);
}

void TstTableViewHelpers::copyWithoutSelection()
{
    QTemporaryDir dir;
    QSettings settings(dir.filePath("s.ini"), QSettings::IniFormat);
    RecordingModel model(2, 2);
    QTableView view;
    view.setModel(&model);
    TableViewSettings::instance()->initView(&view, QString(), settings);
    // With nothing selected, the trigger leaves the clipboard as it was.
    QApplication::clipboard()->setText(QStringLiteral("kept"));
    copyActions(&view).first()->trigger();
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("kept"));
}

namespace {
// One editable, unchecked check-box cell in a shown 300 by 200 view with a 120-pixel column;
// writes made during set-up are cleared so each test sees only its own.
struct CheckView
{
    CheckView() : model(1, 1)
    {
        model.item(0, 0)->setData(Qt::Unchecked, Qt::CheckStateRole);
        model.item(0, 0)->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable);
        view.setModel(&model);
        // The indicator is centred horizontally, so the cell centre hits it and a point 3 pixels
        // from the left edge misses it.
        view.setItemDelegateForColumn(0, new CheckBoxItemDelegate(&view, Qt::AlignHCenter));
        view.setColumnWidth(0, 120);
        view.resize(300, 200);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        model.writes.clear();
    }
    // The cell rectangle is in viewport coordinates, which is where the clicks are sent.
    QRect cellRect() const { return view.visualRect(model.index(0, 0)); }
    int state() const { return model.index(0, 0).data(Qt::CheckStateRole).toInt(); }

    RecordingModel model;
    QTableView view;
};
} // namespace

void TstTableViewHelpers::checkBoxClicks_data()
{
    QTest::addColumn<bool>("onIndicator");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<int>("state");
    QTest::newRow("on the box") << true << 1 << int(Qt::Checked);
    // Two clicks toggle twice and write twice, ending unchecked.
    QTest::newRow("on the box twice") << true << 2 << int(Qt::Unchecked);
    QTest::newRow("beside the box") << false << 1 << int(Qt::Unchecked);
}

void TstTableViewHelpers::checkBoxClicks()
{
    QFETCH(bool, onIndicator);
    QFETCH(int, clicks);
    QFETCH(int, state);
    CheckView v;
    const QRect cell = v.cellRect();
    const QPoint at = onIndicator ? cell.center() : QPoint(cell.left() + 3, cell.center().y());
    for (int i = 0; i < clicks; ++i)
        QTest::mouseClick(v.view.viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(v.state(), state);
    // Each click on the box writes exactly one CheckStateRole value, and clicks beside it write
    // none.
    QCOMPARE(v.model.writes.size(), onIndicator ? clicks : 0);
    for (const auto& w : qAsConst(v.model.writes))
        QCOMPARE(w.first, int(Qt::CheckStateRole));
}

void TstTableViewHelpers::checkBoxDoubleClick()
{
    CheckView v;
    const QPoint at = v.cellRect().center();
    // press, release, double click, release: as a real double click arrives
    QTest::mouseDClick(v.view.viewport(), Qt::LeftButton, {}, at);
    // The whole double click counts as one toggle: one write, checked, and no editor widget left
    // in the cell although the item is editable.
    QTest::mouseRelease(v.view.viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(v.model.writes.size(), 1);
    QCOMPARE(v.state(), int(Qt::Checked));
    QVERIFY(!v.view.indexWidget(v.model.index(0, 0)));
}

void TstTableViewHelpers::comboWrites_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<int>("choose"); // -1: close without choosing
    QTest::addColumn<QStringList>("written");
    // Choosing the entry that matches the cell text again writes nothing.
    QTest::newRow("current chosen again") << "B" << 1 << QStringList();
    QTest::newRow("another entry") << "B" << 2 << QStringList{"C"};
    QTest::newRow("closed unchanged") << "B" << -1 << QStringList();
    // Z is not among A, B and C, so the editor starts on the first entry and closing it writes A.
    QTest::newRow("value not among choices, closed") << "Z" << -1 << QStringList{"A"};
}

void TstTableViewHelpers::comboWrites()
{
    QFETCH(QString, current);
    QFETCH(int, choose);
    QFETCH(QStringList, written);
    RecordingModel model(1, 1);
    model.item(0, 0)->setText(current);
    model.item(0, 0)->setData(QStringList{"A", "B", "C"}, Qt::UserRole);
    model.writes.clear();
    QWidget parent;
    ComboBoxEditorDelegate delegate(&parent);
    const QModelIndex index = model.index(0, 0);
    // The editor must be a non-editable combo box with the three entries from the Qt::UserRole
    // list.
    auto* combo = qobject_cast<QComboBox*>(delegate.createEditor(&parent, QStyleOptionViewItem(), index));
    QVERIFY(combo);
    QVERIFY(!combo->isEditable());
    QCOMPARE(combo->count(), 3);
    delegate.setEditorData(combo, index);
    // The current text selects its entry, so B is at index 1 and an unknown text falls back to
    // index 0.
    QCOMPARE(combo->currentIndex(), current == "Z" ? 0 : 1);
    if (choose >= 0)
        combo->setCurrentIndex(choose);
    // setModelData is called in every row, but only a choice that differs from the cell text
    // reaches the model.
    delegate.setModelData(combo, &model, index);
    QStringList texts;
    for (const auto& w : qAsConst(model.writes)) {
        QCOMPARE(w.first, int(Qt::EditRole));
        texts << w.second.toString();
    }
    QCOMPARE(texts, written);
}

void TstTableViewHelpers::comboEscape()
{
    RecordingModel model(1, 1);
    model.item(0, 0)->setText("B");
    model.item(0, 0)->setData(QStringList{"A", "B", "C"}, Qt::UserRole);
    QTableView view;
    view.setModel(&model);
    view.setItemDelegateForColumn(0, new ComboBoxEditorDelegate(&view));
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    model.writes.clear();
    view.edit(model.index(0, 0));
    auto* combo = view.findChild<QComboBox*>();
    QVERIFY(combo);
    QTRY_VERIFY(combo->view()->isVisible()); // the list opens with the editor
    combo->setCurrentIndex(2);               // moved through the list, then Escape
    QTest::keyClick(combo->view(), Qt::Key_Escape);
    // Escape closes the editor without committing, so the moved index 2 is dropped.
    QTRY_VERIFY(!view.findChild<QComboBox*>());
    QVERIFY(model.writes.isEmpty());
    QCOMPARE(model.item(0, 0)->text(), QStringLiteral("B"));

    // Choosing an entry writes it and closes the editor at once.
    view.edit(model.index(0, 0));
    combo = view.findChild<QComboBox*>();
    QVERIFY(combo);
    combo->setCurrentIndex(0);
    // activated is emitted by hand, as a click in the list would do; the delegate commits on it
    // and closes the editor.
    emit combo->activated(0);
    QTRY_VERIFY(!view.findChild<QComboBox*>());
    QCOMPARE(model.item(0, 0)->text(), QStringLiteral("A"));
    QCOMPARE(model.writes.size(), 1);
}

void TstTableViewHelpers::checkBoxSpace_data()
{
    QTest::addColumn<bool>("editable");
    QTest::addColumn<int>("presses");
    QTest::addColumn<int>("state");
    QTest::newRow("Space toggles") << true << 1 << int(Qt::Checked);
    QTest::newRow("Space twice") << true << 2 << int(Qt::Unchecked);
    QTest::newRow("read-only cell stays") << false << 1 << int(Qt::Unchecked);
}

// A focused check-box cell toggles with Space, as a check box does.
void TstTableViewHelpers::checkBoxSpace()
{
    QFETCH(bool, editable);
    QFETCH(int, presses);
    QFETCH(int, state);
    CheckView v;
    // Without ItemIsEditable the cell ignores Space.
    if (!editable)
        v.model.item(0, 0)->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    v.model.writes.clear();
    // Space acts on the current index, so the cell is made current and the view is focused first.
    v.view.setCurrentIndex(v.model.index(0, 0));
    v.view.setFocus();
    for (int i = 0; i < presses; ++i)
        QTest::keyClick(&v.view, Qt::Key_Space);
    QCOMPARE(v.state(), state);
    QCOMPARE(v.model.writes.size(), editable ? presses : 0);
}

void TstTableViewHelpers::comboKeyboard_data()
{
    QTest::addColumn<int>("openKey");
    QTest::addColumn<bool>("closeList"); // move in the closed combo box instead of the list
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QStringList>("written");
    // Down then Return from B moves to C and confirms it.
    const QList<int> downEnter{Qt::Key_Down, Qt::Key_Return};
    QTest::newRow("Alt+Down, Down, Enter in the list")
        << int(Qt::Key_Down) << false << downEnter << QStringList{"C"};
    QTest::newRow("F2, Down, Enter in the list") << int(Qt::Key_F2) << false << downEnter << QStringList{"C"};
    QTest::newRow("list closed: Down, Down, Enter")
        << int(Qt::Key_F2) << true << QList<int>{Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}
        << QStringList{"C"};
    // Up moves to A, but Escape drops it, so nothing is written.
    QTest::newRow("list closed: Up, Escape")
        << int(Qt::Key_Down) << true << QList<int>{Qt::Key_Up, Qt::Key_Escape} << QStringList();
}

// F2 or Alt+Down opens a list cell; arrow keys move the choice and only Enter writes it.
void TstTableViewHelpers::comboKeyboard()
{
    QFETCH(int, openKey);
    QFETCH(bool, closeList);
    QFETCH(QList<int>, keys);
    QFETCH(QStringList, written);
    QTemporaryDir dir;
    QSettings settings(dir.filePath("v.ini"), QSettings::IniFormat);
    RecordingModel model(1, 1);
    model.item(0, 0)->setText("B");
    model.item(0, 0)->setData(QStringList{"A", "B", "C"}, Qt::UserRole);
    QTableView view;
    view.setModel(&model);
    view.setItemDelegateForColumn(0, new ComboBoxEditorDelegate(&view));
    TableViewSettings::instance()->initView(&view, QString(), settings, TableViewSettings::InitNoAction);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    model.writes.clear();
    view.setCurrentIndex(model.index(0, 0));
    view.setFocus();
    // Down is sent with Alt and F2 is sent plain; both open the editor.
    QTest::keyClick(&view, Qt::Key(openKey), openKey == Qt::Key_Down ? Qt::AltModifier : Qt::NoModifier);
    auto* combo = view.findChild<QComboBox*>();
    QVERIFY(combo);
    // The list shows as soon as the editor opens, whichever key opened it.
    QTRY_VERIFY(combo->view()->isVisible());
    QWidget* target = combo->view();
    if (closeList) {
        // With the list hidden, the keys go to the closed combo box, where Down and Up step
        // through the entries directly.
        combo->hidePopup();
        target = combo;
    }
    // In the closed box Down, Down from B stops at C, the last entry, so C is still the one
    // written.
    for (int key : qAsConst(keys)) {
        if (key == Qt::Key_Return || key == Qt::Key_Escape)
            QVERIFY(model.writes.isEmpty()); // nothing written while moving
        QTest::keyClick(target, Qt::Key(key));
    }
    // Return and Escape both close the editor; only the written texts tell them apart.
    QTRY_VERIFY(!view.findChild<QComboBox*>());
    QStringList texts;
    for (const auto& w : qAsConst(model.writes))
        texts << w.second.toString();
    QCOMPARE(texts, written);
}

QTEST_MAIN(TstTableViewHelpers)
#include "tst_tableviewhelpers.moc"
