#pragma once

#include <QCoreApplication>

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
    void setupUi(QMainWindow* window);
    void retranslateUi(QMainWindow* window);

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
};
