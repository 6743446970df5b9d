#pragma once

#include <QObject>
#include <QPointer>

class ChangeMarksModel;
class QAbstractItemModel;
class QAction;
class QTableView;

// The context-menu actions of a table with changed-cell marks: revert the
// selected cells or the whole table to the reference, and show changed rows only.
class ChangeMarksActions : public QObject
{
    Q_OBJECT

public:
    // Becomes a child of the view; the view's model must be the marks' model.
    ChangeMarksActions(QTableView* view, ChangeMarksModel* marks);

    QAction* revertCellsAction() const { return m_revertCells; }
    QAction* revertTableAction() const { return m_revertTable; }
    QAction* showChangedOnlyAction() const { return m_showChangedOnly; }

public slots:
    void retranslate();
    void revertSelected();
    void revertTable();
    // Hides the rows without a changed cell while "Show changed only" is on.
    void applyFilter();

signals:
    // Settings were given their reference values from this table.
    void reverted();

private:
    void updateActionState();
    // Null once the model has gone.
    ChangeMarksModel* marks() const { return m_model ? m_marks : nullptr; }

    QTableView* m_view;
    QPointer<QAbstractItemModel> m_model;
    ChangeMarksModel* m_marks;
    QAction* m_revertCells;
    QAction* m_revertTable;
    QAction* m_showChangedOnly;
};
