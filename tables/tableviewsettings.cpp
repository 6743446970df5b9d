/*
 * Holds one process-wide object that prepares each parameter table view: copy and change-mark
 * actions, header, keyboard handling and column widths. The view's layout is saved under its
 * object name by saveView and restored by initView. Columns only ever grow, both when the view is
 * set up and afterwards as the language, the model's rows or its data change. The object is its
 * views' event filter and their source of languageChanged.
 */
#include "tableviewsettings.h"

#include "changemarks.h"
#include "changemarksactions.h"
#include "comboboxeditordelegate.h"
#include "tablecopyaction.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QSettings>
#include <QTableView>

#include <algorithm>

namespace {
// The stored column count and header state are kept under the view's name with these suffixes.
QString countKey(const QString& name)
{
    return name + QStringLiteral("ColumnCnt");
}
QString stateKey(const QString& name)
{
    return name + QStringLiteral("ColumnsState");
}
} // namespace

TableViewSettings::TableViewSettings() : m_inactiveBrush(Qt::lightGray, Qt::SolidPattern) {}

TableViewSettings* TableViewSettings::instance()
{
    // Created on first use and lives until the process exits, so connections made to it in
    // initView stay valid for every view.
    static TableViewSettings settings;
    return &settings;
}

void TableViewSettings::retranslate()
{
    emit languageChanged();
}

void TableViewSettings::initView(QTableView* view, const QString& name, QSettings& settings, int flags)
{
    if (!(flags & InitNoAction)) {
        auto* action = new TableCopyAction(view);
        connect(this, &TableViewSettings::languageChanged, action, &TableCopyAction::retranslate);
        view->addAction(action);
        // The change-mark actions are added only when the view's model keeps marks.
        if (auto* marks = dynamic_cast<ChangeMarksModel*>(view->model())) {
            auto* actions = new ChangeMarksActions(view, marks);
            connect(this, &TableViewSettings::languageChanged, actions, &ChangeMarksActions::retranslate);
        }
    }
    view->setAlternatingRowColors(true);
    view->verticalHeader()->hide();
    // eventFilter then sees every key press of the view, for Alt+Down.
    view->installEventFilter(this);
    // Tab leaves the table for the next field, so the keyboard is never caught in it;
    // the arrow keys move between cells.
    view->setTabKeyNavigation(false);
    if (!name.isEmpty()) {
        view->setObjectName(name);
        // Without a model the header has no sections to restore onto.
        if (view->model())
            restoreView(view, settings);
    }
    // Headers change with the language and texts with the settings: no header or value is cut off.
    fitColumns(view);
    connect(this, &TableViewSettings::languageChanged, view, [view] { fitColumns(view); });
    if (QAbstractItemModel* model = view->model()) {
        connect(model, &QAbstractItemModel::modelReset, view, [view] { fitColumns(view); });
        connect(model, &QAbstractItemModel::rowsInserted, view, [view] { fitColumns(view); });
        connect(
            model, &QAbstractItemModel::dataChanged, view,
            [view](const QModelIndex& topLeft, const QModelIndex& bottomRight, const QVector<int>& roles) {
                // When a dataChanged signal carries exactly the mark roles, only the marks
                // changed, so only marked cells are measured.
                fitCells(view, topLeft, bottomRight, roles == ChangeMarks::markRoles());
            });
    }
}

void TableViewSettings::fitCells(QTableView* view, const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                 bool onlyMarked)
{
    const QAbstractItemModel* model = view->model();
    if (!model || !topLeft.isValid() || !bottomRight.isValid())
        return;
    // One pixel is added for the grid line when the grid is shown.
    const int grid = view->showGrid() ? 1 : 0;
    for (int column = topLeft.column(); column <= bottomRight.column(); ++column) {
        if (view->isColumnHidden(column))
            continue;
        int needed = 0;
        for (int row = topLeft.row(); row <= bottomRight.row(); ++row) {
            const QModelIndex cell = model->index(row, column);
            if (!onlyMarked || cell.data(ChangeMarks::ChangedRole).toBool())
                needed = std::max(needed, view->sizeHintForIndex(cell).width() + grid);
        }
        // A column is only widened, never narrowed, so a width the user widened or restored stays.
        if (view->columnWidth(column) < needed)
            view->setColumnWidth(column, needed);
    }
}

void TableViewSettings::fitColumns(QTableView* view, int first, int last)
{
    QHeaderView* header = view->horizontalHeader();
    // A last of -1, or one past the end, means up to the final column. For example, with 5
    // columns, last = 9 becomes 4.
    if (last < 0 || last >= header->count())
        last = header->count() - 1;
    for (int column = std::max(first, 0); column <= last; ++column) {
        if (view->isColumnHidden(column))
            continue;
        // The width is the larger of the header's and the contents' hint. The cast reaches
        // sizeHintForColumn, which is public in QAbstractItemView but protected in QTableView.
        const int needed = std::max(header->sectionSizeHint(column),
                                    static_cast<QAbstractItemView*>(view)->sizeHintForColumn(column));
        if (view->columnWidth(column) < needed)
            view->setColumnWidth(column, needed);
    }
}

void TableViewSettings::restoreView(QTableView* view, QSettings& settings)
{
    const QString name = view->objectName();
    if (name.isEmpty())
        return;
    QHeaderView* header = view->horizontalHeader();
    // Zero means nothing has been saved under this name yet.
    const int stored = settings.value(countKey(name), 0).toInt();
    // A state recorded for another column set would put widths on the wrong columns.
    if (stored == 0 || stored != header->count())
        return;
    const QByteArray state = settings.value(stateKey(name)).toByteArray();
    if (!state.isEmpty())
        header->restoreState(state);
}

// Alt+Down opens the list of a cell chosen from a list, as it opens a combo box.
bool TableViewSettings::eventFilter(QObject* watched, QEvent* event)
{
    auto* view = qobject_cast<QTableView*>(watched);
    if (!view || event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // Only plain Alt+Down counts: any other modifier held with it lets the key pass to the view.
    if (key->key() != Qt::Key_Down || key->modifiers() != Qt::AltModifier)
        return false;
    const QModelIndex current = view->currentIndex();
    // Only editable cells that use a combo box delegate open, so other cells keep Alt+Down's
    // default handling.
    if (!current.isValid() || !(current.flags() & Qt::ItemIsEditable) ||
        !qobject_cast<ComboBoxEditorDelegate*>(view->itemDelegate(current)))
        return false;
    view->edit(current);
    return true;
}

void TableViewSettings::saveView(QTableView* view, QSettings& settings)
{
    const QString name = view->objectName();
    if (name.isEmpty())
        return;
    QHeaderView* header = view->horizontalHeader();
    // The count is saved with the state so restoreView can reject a state saved for a different
    // column set.
    settings.setValue(countKey(name), header->count());
    settings.setValue(stateKey(name), header->saveState());
}
