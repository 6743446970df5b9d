/*
 * Takes a snapshot under a root widget when constructed: the focus widget with its parents, and
 * for each table its current cell, selected cells and scroll values. restore() puts them back
 * after the models were filled anew. Tables and focus widgets are held through QPointer, so any
 * deleted in between are skipped. dropOpenEditor closes the editor that has the focus without
 * committing its value.
 */
#include "tablepositions.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QScrollBar>
#include <QTableView>

TablePositions::TablePositions(QWidget* root)
{
    if (!root)
        return;
    // Walks up from the focus widget while it stays under root; with focus outside root the path
    // stays empty.
    for (QWidget* w = QApplication::focusWidget(); w && root->isAncestorOf(w); w = w->parentWidget())
        m_focusPath.append(w);
    for (QTableView* view : root->findChildren<QTableView*>()) {
        if (!view->model() || !view->selectionModel())
            continue;
        Entry e;
        e.view = view;
        // Without a current index both row and column are -1.
        e.row = view->currentIndex().row();
        e.column = view->currentIndex().column();
        for (const QModelIndex& index : view->selectionModel()->selectedIndexes())
            e.selected.append({index.row(), index.column()});
        e.horizontal = view->horizontalScrollBar()->value();
        e.vertical = view->verticalScrollBar()->value();
        m_entries.append(e);
    }
}

void TablePositions::dropOpenEditor() const
{
    QWidget* focus = QApplication::focusWidget();
    for (const Entry& e : m_entries) {
        QTableView* view = e.view;
        if (!view || !focus || !view->viewport()->isAncestorOf(focus))
            continue;
        QWidget* editor = focus;
        // Climbs from the focused widget to the direct child of the viewport, which is the editor
        // the view opened.
        while (editor->parentWidget() != view->viewport())
            editor = editor->parentWidget();
        // closeEditor is a protected slot of the view, so it is invoked by name. No commitData is
        // called, so the edited value is left untaken.
        QMetaObject::invokeMethod(view, "closeEditor", Q_ARG(QWidget*, editor),
                                  Q_ARG(QAbstractItemDelegate::EndEditHint, QAbstractItemDelegate::NoHint));
        // Only one widget holds the focus, so the first table containing it ends the search.
        return;
    }
}

void TablePositions::restore() const
{
    for (const Entry& e : m_entries) {
        QTableView* view = e.view;
        if (!view || !view->model() || !view->selectionModel())
            continue;
        const QAbstractItemModel* model = view->model();
        QItemSelection selection;
        for (const QPair<int, int>& cell : e.selected) {
            const QModelIndex index = model->index(cell.first, cell.second);
            // Cells outside the refilled model's range are dropped.
            if (index.isValid())
                selection.select(index, index);
        }
        view->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
        // The row is clamped to the new size: a saved row 12 with 10 rows gives row 9. A saved row
        // -1, or a column that is now out of range, gives an invalid index, and no current cell is
        // set.
        const QModelIndex current = model->index(qMin(e.row, model->rowCount() - 1), e.column);
        if (current.isValid())
            view->selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
        view->doItemsLayout(); // the scroll ranges of the new rows, before the positions are set
        view->horizontalScrollBar()->setValue(e.horizontal);
        view->verticalScrollBar()->setValue(e.vertical);
    }
    // Focus is given back only when it was lost.
    if (QApplication::focusWidget())
        return;
    for (QWidget* w : m_focusPath) {
        // Picks the nearest entry of the path, from the old focus widget upward, that is still
        // visible and can take focus.
        if (w && w->isVisible() && w->focusPolicy() != Qt::NoFocus) {
            w->setFocus();
            return;
        }
    }
}
