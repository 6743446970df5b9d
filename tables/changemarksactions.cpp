/*
 * Puts three context-menu actions on a table view: revert the selected cells, revert the whole
 * table, and show changed rows only. The constructor makes the actions children of the view and
 * re-runs applyFilter on every reset, data change, insertion and removal of the model. applyFilter
 * ends by updating the enabled states, which the selection also updates. The model is held by a
 * guarded pointer: once it is gone, or the view shows another model, nothing is asked of the
 * marks. Reverts emit reverted().
 */
#include "changemarksactions.h"

#include "changemarks.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QTableView>

ChangeMarksActions::ChangeMarksActions(QTableView* view, ChangeMarksModel* marks)
    : QObject(view), m_view(view), m_model(view->model()), m_marks(marks), m_revertCells(new QAction(view)),
      m_revertTable(new QAction(view)), m_showChangedOnly(new QAction(view))
{
    setObjectName(QStringLiteral("changeMarksActions"));
    m_revertCells->setObjectName(QStringLiteral("revertCellsAction"));
    m_revertTable->setObjectName(QStringLiteral("revertTableAction"));
    m_showChangedOnly->setObjectName(QStringLiteral("showChangedOnlyAction"));
    m_showChangedOnly->setCheckable(true);
    auto* separator = new QAction(view);
    separator->setSeparator(true);
    // The separator comes first, so these actions stand apart from any actions the view already
    // has.
    view->addActions({separator, m_revertCells, m_revertTable, m_showChangedOnly});
    // Makes the view's own actions form its context menu.
    view->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(m_revertCells, &QAction::triggered, this, &ChangeMarksActions::revertSelected);
    connect(m_revertTable, &QAction::triggered, this, &ChangeMarksActions::revertTable);
    // Unchecking it also re-runs the filter, so every row shows again.
    connect(m_showChangedOnly, &QAction::toggled, this, &ChangeMarksActions::applyFilter);

    // The rows shown follow every change of the table; the view has handled a
    // reset or an insertion before this runs.
    QAbstractItemModel* model = view->model();
    connect(model, &QAbstractItemModel::modelReset, this, &ChangeMarksActions::applyFilter);
    connect(model, &QAbstractItemModel::dataChanged, this, &ChangeMarksActions::applyFilter);
    connect(model, &QAbstractItemModel::rowsInserted, this, &ChangeMarksActions::applyFilter);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &ChangeMarksActions::applyFilter);
    // Without a selection model at this point, the selection is not followed.
    if (view->selectionModel())
        connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                &ChangeMarksActions::updateActionState);
    retranslate();
    // Sets the starting enabled states, before any filter runs.
    updateActionState();
}

void ChangeMarksActions::retranslate()
{
    m_revertCells->setText(tr("&Revert to reference"));
    m_revertCells->setStatusTip(tr("Give the selected cells their values of the reference configuration"));
    m_revertTable->setText(tr("Revert &table"));
    m_revertTable->setStatusTip(tr("Give every cell of this table its value of the reference configuration"));
    m_showChangedOnly->setText(tr("Show changed &only"));
    m_showChangedOnly->setStatusTip(tr("Hide the rows without a changed setting"));
}

void ChangeMarksActions::revertSelected()
{
    if (!marks() || !m_view->selectionModel() || !m_marks->hasReference())
        return;
    m_marks->revertCells(m_view->selectionModel()->selectedIndexes());
    emit reverted();
}

void ChangeMarksActions::revertTable()
{
    if (!marks() || !m_marks->hasReference())
        return;
    m_marks->revertAll();
    emit reverted();
}

void ChangeMarksActions::applyFilter()
{
    // Does nothing once the view shows a model other than the one it was built with.
    if (!marks() || m_view->model() != m_model)
        return;
    const int rows = m_model->rowCount();
    // Without a reference, the check is ignored and every row is shown.
    const bool changedOnly = m_showChangedOnly->isChecked() && m_marks->hasReference();
    for (int row = 0; row < rows; ++row) {
        const bool hide = changedOnly && !m_marks->isRowChanged(row);
        // Rows are touched only where their hidden state must change.
        if (m_view->isRowHidden(row) != hide)
            m_view->setRowHidden(row, hide);
    }
    updateActionState();
}

void ChangeMarksActions::updateActionState()
{
    const bool reference = marks() && m_marks->hasReference();
    const bool selected = m_view->selectionModel() && m_view->selectionModel()->hasSelection();
    // Reverting cells needs both a reference and a selection; the other two actions need only the
    // reference.
    m_revertCells->setEnabled(reference && selected);
    m_revertTable->setEnabled(reference);
    m_showChangedOnly->setEnabled(reference);
}
