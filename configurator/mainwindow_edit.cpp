// The Edit menu of the main window: every change of the edited images becomes a
// step of its type's undo history; undo and redo show the step's image.
#include "mainwindow.h"

#include "editedimages.h"
#include "edithistory.h"
#include "editmenu.h"
#include "eventslogicalschemeview.h"
#include "eventsviewwidget.h"
#include "pagetables.h"
#include "tablepositions.h"
#include "vibsettings.h"

#include <QMenuBar>
#include <QStatusBar>

namespace {
constexpr int kStepMessageMs = 5000;
}

void MainWindow::buildEditMenu()
{
    m_history = new EditHistory(
        [this](t_DRAL_Type type) { return m_settings ? m_settings->imageBytes(type) : QByteArray(); },
        [this](t_DRAL_Type type, const QByteArray& image) { showEdited(type, image); }, this);
    m_editMenu = new EditMenu(this, m_history);
    m_ui.menuBar->insertMenu(m_ui.menuConnection->menuAction(), m_editMenu);
    // A step through the history, by keys or from the panel, is said where the user looks.
    connect(m_history, &EditHistory::stepsTaken, this,
            [this](const QString& message) { m_ui.statusBar->showMessage(message, kStepMessageMs); });
}

// The signals that tell of an edit are those the changed-value marks follow.
void MainWindow::watchEdits()
{
    connect(m_tables, &PageTables::marksMayHaveChanged, m_history, &EditHistory::noteChange);
    connect(m_tables, &PageTables::reverted, m_history,
            [this] { m_history->setStepVerb(EditStepName::Revert); });
}

void MainWindow::showEdited(t_DRAL_Type type, const QByteArray& image)
{
    if (!m_settings || EditedImages::slotOf(type) < 0)
        return;
    // The tables are filled anew: the cell the user was on stays current.
    const TablePositions positions(centralWidget());
    positions.dropOpenEditor(); // what it holds is no part of the image shown
    applySettings(EditedImages::withImage(*m_settings, type, image));
    positions.restore();
    m_changedCountTimer.start();
}
