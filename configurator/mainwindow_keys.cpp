// The keys of the main window that no menu entry carries: F10 for the menu bar,
// Ctrl+PgUp and Ctrl+PgDown between the tabs of the page, and the mnemonics of
// the Russian texts from a Latin keyboard layout.
#include "mainwindow.h"

#include "buttonmnemonics.h"
#include "layoutmnemonics.h"

#include <QApplication>
#include <QMenuBar>
#include <QShortcut>
#include <QTabWidget>

namespace {
// The first widget of a page that Tab would reach.
QWidget* firstFocusable(QWidget* page)
{
    for (QWidget* w = page->nextInFocusChain(); w && w != page; w = w->nextInFocusChain()) {
        if (page->isAncestorOf(w) && w->isVisibleTo(page) && w->isEnabled() &&
            (w->focusPolicy() & Qt::TabFocus))
            return w;
    }
    return nullptr;
}
} // namespace

void MainWindow::buildKeys()
{
    qApp->installEventFilter(new LayoutMnemonics(this));
    qApp->installEventFilter(new ButtonMnemonics(this));
    auto* menuKey = new QShortcut(QKeySequence(Qt::Key_F10), this);
    connect(menuKey, &QShortcut::activated, this, [this] {
        const QList<QAction*> menus = m_ui.menuBar->actions();
        if (!menus.isEmpty())
            m_ui.menuBar->setActiveAction(menus.first());
    });
    // Ctrl+Tab moves the innermost tabs (a table's); these move the page's own.
    auto* next = new QShortcut(QKeySequence(Qt::CTRL + Qt::Key_PageDown), this);
    connect(next, &QShortcut::activated, this, [this] { stepPageTab(1); });
    auto* previous = new QShortcut(QKeySequence(Qt::CTRL + Qt::Key_PageUp), this);
    connect(previous, &QShortcut::activated, this, [this] { stepPageTab(-1); });
}

void MainWindow::stepPageTab(int step)
{
    QTabWidget* tabs = m_ui.page(m_currentModuleType);
    if (!tabs || tabs->count() < 2)
        return;
    tabs->setCurrentIndex((tabs->currentIndex() + step + tabs->count()) % tabs->count());
    if (QWidget* first = firstFocusable(tabs->currentWidget()))
        first->setFocus(Qt::TabFocusReason);
}
