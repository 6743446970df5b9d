#include "tablepositions.h"

#include <QItemSelectionModel>
#include <QScrollBar>
#include <QTableView>

TablePositions::TablePositions(QWidget* root)
{
    if (!root)
        return;
    for (QTableView* view : root->findChildren<QTableView*>()) {
        if (!view->model() || !view->selectionModel())
            continue;
        Entry e;
        e.view = view;
        e.row = view->currentIndex().row();
        e.column = view->currentIndex().column();
        for (const QModelIndex& index : view->selectionModel()->selectedIndexes())
            e.selected.append({index.row(), index.column()});
        e.horizontal = view->horizontalScrollBar()->value();
        e.vertical = view->verticalScrollBar()->value();
        m_entries.append(e);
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
            if (index.isValid())
                selection.select(index, index);
        }
        view->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
        const QModelIndex current = model->index(qMin(e.row, model->rowCount() - 1), e.column);
        if (current.isValid())
            view->selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
        view->doItemsLayout(); // the scroll ranges of the new rows, before the positions are set
        view->horizontalScrollBar()->setValue(e.horizontal);
        view->verticalScrollBar()->setValue(e.vertical);
    }
}
