// Renders docs/edit-menu.png and docs/edit-history.png with their Russian twins:
// a few edits of a filled ICP configuration, the last one undone, with the Edit
// menu open and with the history panel beside the tables, the panel in focus and
// the status bar saying the step taken last.
#include "configuratorshots.h"
#include "editmenu.h"
#include "eventsviewwidget.h"
#include "logicelement.h"
#include "mainwindow.h"
#include "measurementsviewwidget.h"
#include "qtlingo.h"
#include "shotsupport.h"
#include "tablepages.h"
#include "vibsettings.h"

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPainter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QUndoView>

using ShotSupport::settle;

namespace {
QAbstractItemModel* modelOf(MainWindow& window, const char* view)
{
    return window.findChild<QTabWidget*>(QStringLiteral("icp_TabWidget"))
        ->findChild<QTableView*>(QLatin1String(view))
        ->model();
}

// Each edit is a step of its own: the history records it once the event loop is back.
void edit(QAbstractItemModel* model, int row, int column, const QVariant& value)
{
    model->setData(model->index(row, column), value);
    settle(50);
}

void makeEdits(MainWindow& window)
{
    QAbstractItemModel* setpoints = modelOf(window, "MeasurementsSetpointModel");
    edit(setpoints, 1, 5, 6.5);
    edit(modelOf(window, "ChannelsGenView"), 1, 4, 98.5);
    edit(modelOf(window, "icp_RelayParamsView"), 0, 5, QStringLiteral("Bearing 3 trip"));
    auto* events = window.findChild<EventsViewWidget*>(QStringLiteral("icp_eventsView"));
    const quint8 self = LogicElementRecord::SourceSelf;
    events->insertVotingGate(2,
                             {LogicElement::condition(LOGIC_ELEMENT_DANGER, 0, 0, self),
                              LogicElement::condition(LOGIC_ELEMENT_DANGER, 1, 0, self),
                              LogicElement::condition(LOGIC_ELEMENT_DANGER, 2, 0, self)},
                             true);
    settle(50);
    edit(setpoints, 1, 8, 10.0);
    window.findChild<QAction*>(QStringLiteral("actionUndo"))->trigger();
}

// The window with its Edit menu dropped down over it, under its title: the
// offscreen screen is smaller than the window and would push the menu aside.
bool saveWithMenu(MainWindow& window, const QString& path)
{
    auto* menu = window.findChild<EditMenu*>();
    const QRect item = window.menuBar()->actionGeometry(menu->menuAction());
    menu->popup(window.menuBar()->mapToGlobal(item.bottomLeft()));
    menu->setActiveAction(menu->actions().first());
    settle();
    QPixmap shot = window.grab();
    QPainter painter(&shot);
    painter.drawPixmap(window.menuBar()->mapTo(&window, item.bottomLeft()), menu->grab());
    painter.end();
    menu->hide();
    return shot.save(path);
}
} // namespace

int main(int argc, char* argv[])
{
    const ConfiguratorShots::Start start(argc, argv);
    const QString outDir = start.outDir();

    MainWindow window;
    window.setWindowState(Qt::WindowNoState);
    window.resize(1720, 560);
    window.show();
    TablePages::fillIcp(window);
    // Saved and loaded back, the filled configuration is the reference and the history starts there.
    const QString filled = start.scratchFile(QStringLiteral("filled.vcfg"));
    QString error;
    bool ok = window.settingsRoot()->saveToFile(filled, error) && window.loadConfigurationFile(filled, error);
    auto* page = window.findChild<QTabWidget*>(QStringLiteral("icp_TabWidget"));
    auto* measurements = window.findChild<MeasurementsViewWidget*>(QStringLiteral("icp_measurementView"));
    page->setCurrentWidget(measurements->parentWidget());
    measurements->tabWidget()->setCurrentIndex(1);
    makeEdits(window);

    auto* dock = window.findChild<QDockWidget*>(QStringLiteral("editHistoryDock"));
    for (const QString& lang : {QStringLiteral("en"), QStringLiteral("ru")}) {
        QtLingo::instance()->setLanguage(lang);
        const QString suffix = (lang == "en" ? QString() : "-" + lang) + ".png";
        window.statusBar()->clearMessage();
        dock->hide();
        settle();
        ok &= saveWithMenu(window, outDir + "/edit-menu" + suffix);
        dock->show();
        window.resizeDocks({dock}, {420}, Qt::Horizontal);
        // Up in the focused panel goes one step back, and the status bar says so.
        auto* panel = window.findChild<QUndoView*>(QStringLiteral("editHistoryView"));
        panel->setFocus();
        settle();
        QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
        QApplication::sendEvent(panel, &up);
        settle();
        ok &= window.grab().save(outDir + "/edit-history" + suffix);
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        QApplication::sendEvent(panel, &down);
    }
    window.close();
    return ok ? 0 : 1;
}
