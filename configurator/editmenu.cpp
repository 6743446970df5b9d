/*
 * Builds the Edit menu: Undo and Redo actions that go through EditHistory, and a hidden dock on
 * the window's right with a QUndoView of the history's group. The dock's own toggle action shows
 * and hides the panel. Each change of the group's undo or redo ability, texts or active stack
 * refreshes the actions. A language change renames the menu, actions and dock, renames each step
 * and rebinds the view so it shows the new names.
 */
#include "editmenu.h"

#include "edithistory.h"

#include <QAction>
#include <QDockWidget>
#include <QEvent>
#include <QMainWindow>
#include <QUndoGroup>
#include <QUndoStack>
#include <QUndoView>

namespace {
constexpr int kHistoryMinWidth = 260;
}

EditMenu::EditMenu(QMainWindow* window, EditHistory* history)
    : QMenu(window), m_history(history), m_undo(new QAction(this)), m_redo(new QAction(this)),
      m_dock(new QDockWidget(window)), m_view(new QUndoView(history->group(), m_dock))
{
    setObjectName(QStringLiteral("menuEdit"));
    m_undo->setObjectName(QStringLiteral("actionUndo"));
    m_undo->setShortcut(QKeySequence(Qt::CTRL + Qt::Key_Z));
    m_redo->setObjectName(QStringLiteral("actionRedo"));
    // Redo answers both Ctrl+Shift+Z and Ctrl+Y.
    m_redo->setShortcuts(
        {QKeySequence(Qt::CTRL + Qt::SHIFT + Qt::Key_Z), QKeySequence(Qt::CTRL + Qt::Key_Y)});
    addAction(m_undo);
    addAction(m_redo);
    addSeparator();
    m_dock->setObjectName(QStringLiteral("editHistoryDock"));
    m_view->setObjectName(QStringLiteral("editHistoryView"));
    m_view->setMinimumWidth(kHistoryMinWidth);
    // Long step names wrap rather than run out of the panel.
    m_view->setWordWrap(true);
    // Adjust lays the items out again on resize, so wrapped names rewrap at the new width; with no
    // horizontal scroll bar, wrapping is how a long name fits.
    m_view->setResizeMode(QListView::Adjust);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The arrow keys step through the history: where the focus is, and which step is
    // current, must show plainly, with or without the focus.
    m_view->setStyleSheet(QStringLiteral("QUndoView { border: 2px solid palette(mid); }"
                                         "QUndoView:focus { border: 2px solid palette(highlight); }"));
    // The inactive highlight colours copy the active ones, so the current step stays marked after
    // the view loses the focus.
    QPalette palette = m_view->palette();
    for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        palette.setColor(QPalette::Inactive, role, palette.color(QPalette::Active, role));
    m_view->setPalette(palette);
    m_dock->setWidget(m_view);
    window->addDockWidget(Qt::RightDockWidgetArea, m_dock);
    // Hidden at start; historyAction, the dock's toggle action, shows it.
    m_dock->hide();
    historyAction()->setObjectName(QStringLiteral("actionEditHistory"));
    addAction(historyAction());

    // The actions call EditHistory's undo and redo rather than the group's, so a pending edit is
    // settled before the stack moves.
    connect(m_undo, &QAction::triggered, history, &EditHistory::undo);
    connect(m_redo, &QAction::triggered, history, &EditHistory::redo);
    QUndoGroup* group = history->group();
    connect(group, &QUndoGroup::canUndoChanged, this, &EditMenu::updateActions);
    connect(group, &QUndoGroup::canRedoChanged, this, &EditMenu::updateActions);
    connect(group, &QUndoGroup::undoTextChanged, this, &EditMenu::updateActions);
    connect(group, &QUndoGroup::redoTextChanged, this, &EditMenu::updateActions);
    connect(group, &QUndoGroup::activeStackChanged, this, &EditMenu::updateActions);
    // Called once here so the actions and panel have texts before any language change.
    retranslate();
}

QAction* EditMenu::historyAction() const
{
    return m_dock->toggleViewAction();
}

void EditMenu::changeEvent(QEvent* event)
{
    QMenu::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

void EditMenu::retranslate()
{
    setTitle(tr("&Edit"));
    m_undo->setStatusTip(tr("Undo the last edit of this module type's configuration; the module is not "
                            "changed until Write Configuration"));
    m_redo->setStatusTip(tr("Redo the edit undone last"));
    m_dock->setWindowTitle(tr("Edit history"));
    historyAction()->setText(tr("Edit &history"));
    historyAction()->setStatusTip(tr("Show the edits of this module type's configuration since it was last "
                                     "read, written, loaded or made new"));
    m_view->setEmptyLabel(tr("Before the first edit"));
    // The steps store their texts, so they are renamed before the view is rebound and reads them.
    m_history->retranslate();
    // The list asks for the steps' texts again.
    m_view->setGroup(nullptr);
    m_view->setGroup(m_history->group());
    updateActions();
}

void EditMenu::updateActions()
{
    const QUndoGroup* group = m_history->group();
    m_undo->setEnabled(group->canUndo());
    m_redo->setEnabled(group->canRedo());
    // Example: with undo text "Change X" the action reads "&Undo Change X"; with nothing to undo
    // it reads plain "&Undo" and is disabled.
    m_undo->setText(group->canUndo() ? tr("&Undo %1").arg(group->undoText()) : tr("&Undo"));
    m_redo->setText(group->canRedo() ? tr("&Redo %1").arg(group->redoText()) : tr("&Redo"));
}
