#pragma once

#include <QMenu>

class EditHistory;
class QDockWidget;
class QMainWindow;
class QUndoView;

// The Edit menu: Undo and Redo of the edits of the module type shown, and the
// history panel that lists them (a click on a step goes back or forth to it).
class EditMenu : public QMenu
{
    Q_OBJECT

public:
    // Adds the history panel, hidden, to the window's right side.
    EditMenu(QMainWindow* window, EditHistory* history);

    QAction* undoAction() const { return m_undo; }
    QAction* redoAction() const { return m_redo; }
    QAction* historyAction() const;
    QDockWidget* historyDock() const { return m_dock; }
    QUndoView* historyView() const { return m_view; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();
    void updateActions();

    EditHistory* m_history;
    QAction* m_undo;
    QAction* m_redo;
    QDockWidget* m_dock;
    QUndoView* m_view;
};
