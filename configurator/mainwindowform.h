#pragma once

#include "dral_type.h"

#include <QCoreApplication>
#include <QList>

class EventsViewWidget;
class QAction;
class QMainWindow;
class QMenu;
class QMenuBar;
class QStatusBar;
class QTabWidget;
class QToolBar;
class QWidget;

// The main window's widgets: actions, menus, tool bar, status bar and the
// three module-type pages, with their translatable texts.
class MainWindowForm
{
    Q_DECLARE_TR_FUNCTIONS(MainWindow)

public:
    // Everything but the module-type pages, which buildPage adds one at a time.
    void setupUi(QMainWindow* window);
    void retranslateUi(QMainWindow* window);
    // The page of tabs of a module type, built on the first call.
    QTabWidget* buildPage(QMainWindow* window, t_DRAL_Type type);
    // Null while the type's page is not built.
    QTabWidget* page(t_DRAL_Type type) const;
    EventsViewWidget* eventsView(t_DRAL_Type type) const;
    // What the object names of a type's page and views start with: "icp", "prox", "rel".
    static QString pagePrefix(t_DRAL_Type type);
    // The Events views of the pages built.
    QList<EventsViewWidget*> eventsViews() const;

    QAction* actionOpenConnection = nullptr;
    QAction* actionCloseConnection = nullptr;
    QAction* actionFirmwareUpdate = nullptr;
    QAction* actionReset = nullptr;
    QAction* actionWriteConfig = nullptr;
    QAction* actionReadConfig = nullptr;
    QAction* actionConfigNew = nullptr;
    QAction* actionConfigSave = nullptr;
    QAction* actionConfigLoad = nullptr;
    QAction* action_ICP = nullptr;
    QAction* action_REL = nullptr;
    QAction* action_PROX = nullptr;
    QAction* actionWaveform = nullptr;
    QAction* actionQuit = nullptr;

    QMenuBar* menuBar = nullptr;
    QMenu* menuConfiguration = nullptr;
    QMenu* menuConnection = nullptr;
    QMenu* menuAdditional_Actions = nullptr;
    QMenu* menuLanguage = nullptr;
    QToolBar* toolBar = nullptr;
    QStatusBar* statusBar = nullptr;

    QTabWidget* icp_TabWidget = nullptr;
    QTabWidget* prox_TabWidget = nullptr;
    QTabWidget* rel_TabWidget = nullptr;

    EventsViewWidget* icp_eventsView = nullptr;
    EventsViewWidget* prox_eventsView = nullptr;
    EventsViewWidget* rel_eventsView = nullptr;

private:
    // Where a type's page and its Events view are kept; all null for no module type.
    struct PageSlot
    {
        QTabWidget** tabs = nullptr;
        EventsViewWidget** events = nullptr;
    };
    PageSlot slotOf(t_DRAL_Type type) const;
};
