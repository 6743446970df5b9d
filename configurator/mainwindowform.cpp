/*
 * Builds the main window's widgets in code: setupUi makes the actions, menus, tool bar and status
 * bar, and buildPage makes a module type's tab page when first asked for. Pages are assembled from
 * tables of tab specs, and each tab keeps its untranslated text as a property of its page, so
 * retranslateUi can set every text again in the current language. slotOf maps a module type to the
 * member pointers of its page and events view, which buildPage fills and page, eventsView and
 * eventsViews read. setupUi must run before retranslateUi, which uses the actions and menus it
 * creates; pages not yet built stay null and are skipped.
 */
#include "mainwindowform.h"

#include "channelsviewwidget.h"
#include "eventsviewwidget.h"
#include "measurementsviewwidget.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
// The icon is read from the given resource path; checkable is used only for the three module-type
// actions.
QAction* makeAction(QMainWindow* window, const char* name, const char* icon, bool checkable = false)
{
    auto* action = new QAction(window);
    action->setObjectName(QLatin1String(name));
    action->setIcon(QIcon(QLatin1String(icon)));
    action->setCheckable(checkable);
    return action;
}

// These makers share one signature so a TabSpec can hold any of them as its make pointer.
QWidget* tableView(QWidget* parent)
{
    return new QTableView(parent);
}
QWidget* channelsView(QWidget* parent)
{
    return new ChannelsViewWidget(parent);
}
QWidget* measurementsView(QWidget* parent)
{
    return new MeasurementsViewWidget(parent);
}
QWidget* eventsView(QWidget* parent)
{
    return new EventsViewWidget(parent);
}

// view becomes part of the object name of the widget made by make, and text is the untranslated
// tab text.
struct TabSpec
{
    const char* view;
    const char* text;
    QWidget* (*make)(QWidget* parent);
};
const TabSpec kChannels{"channelsView", QT_TRANSLATE_NOOP("MainWindow", "Channels"), channelsView};
const TabSpec kRelay{"relayParams", QT_TRANSLATE_NOOP("MainWindow", "Relay"), tableView};
const TabSpec kMeasurements{"measurementView", QT_TRANSLATE_NOOP("MainWindow", "Measurements"),
                            measurementsView};
const TabSpec kEvents{"eventsView", QT_TRANSLATE_NOOP("MainWindow", "Events"), eventsView};
const TabSpec kInterface{"interfaceParams", QT_TRANSLATE_NOOP("MainWindow", "Interface"), tableView};
const TabSpec kGeneral{"generalParams", QT_TRANSLATE_NOOP("MainWindow", "General"), tableView};
const std::vector<TabSpec> kIcpProxTabs{kChannels, kRelay, kMeasurements, kEvents, kInterface, kGeneral};
// REL pages get three tabs and ICP and PROX pages all six; both lists include kEvents, which
// buildPage relies on to find the events view.
const std::vector<TabSpec> kRelTabs{kRelay, kEvents, kInterface};
// Name of the page property that holds a tab's source text for retranslatePage.
const char kTabTextProperty[] = "dralTabText";

// Each tab holds one view filling it; the view's object name is prefix + "_" + view.
QTabWidget* makePage(QMainWindow* window, const QString& prefix, const std::vector<TabSpec>& tabs)
{
    auto* tabWidget = new QTabWidget(window);
    tabWidget->setObjectName(prefix + QStringLiteral("_TabWidget"));
    for (const TabSpec& tab : tabs) {
        // For prefix "rel" and the Relay spec, the tab widget is named "rel_TabWidget" and its
        // view "rel_relayParams".
        auto* page = new QWidget(tabWidget);
        page->setProperty(kTabTextProperty, QByteArray(tab.text));
        auto* layout = new QVBoxLayout(page);
        // Zero margins let the single view fill its tab completely.
        layout->setContentsMargins(0, 0, 0, 0);
        QWidget* view = tab.make(page);
        view->setObjectName(prefix + QLatin1Char('_') + QLatin1String(tab.view));
        layout->addWidget(view);
        // The tab is added without text; retranslatePage fills it from the stored property.
        tabWidget->addTab(page, QString());
    }
    return tabWidget;
}

void retranslatePage(QTabWidget* tabs)
{
    // Each pass translates the stored source text again, so it can be repeated after a change of
    // language.
    for (int i = 0; i < tabs->count(); ++i)
        tabs->setTabText(
            i, MainWindowForm::tr(tabs->widget(i)->property(kTabTextProperty).toByteArray().constData()));
}
} // namespace

void MainWindowForm::setupUi(QMainWindow* window)
{
    window->setObjectName(QStringLiteral("MainWindow"));
    actionOpenConnection = makeAction(window, "actionOpenConnection", ":/icons/connect.png");
    actionCloseConnection = makeAction(window, "actionCloseConnection", ":/icons/disconnect.png");
    actionFirmwareUpdate = makeAction(window, "actionFirmwareUpdate", ":/icons/firm_update.png");
    actionReset = makeAction(window, "actionReset", ":/icons/reset.png");
    actionWriteConfig = makeAction(window, "actionWriteConfig", ":/icons/download.png");
    actionReadConfig = makeAction(window, "actionReadConfig", ":/icons/upload.png");
    actionConfigNew = makeAction(window, "actionConfigNew", ":/icons/file_new.png");
    actionConfigSave = makeAction(window, "actionConfigSave", ":/icons/file_save.png");
    actionConfigLoad = makeAction(window, "actionConfigLoad", ":/icons/file_load.png");
    action_ICP = makeAction(window, "action_ICP", ":/icons/ICP_icon.png", true);
    action_REL = makeAction(window, "action_REL", ":/icons/REL_icon.png", true);
    action_PROX = makeAction(window, "action_PROX", ":/icons/PROX_icon.png", true);
    // The Waveform action gets no icon and appears only in the Additional Actions menu, not on the
    // tool bar.
    actionWaveform = new QAction(window);
    actionWaveform->setObjectName(QStringLiteral("actionWaveform"));
    // Added last to the Configuration menu by the window, after its own entries.
    actionQuit = new QAction(window);
    actionQuit->setObjectName(QStringLiteral("actionQuit"));
    // With QuitRole, Qt may move the entry to the platform's application menu.
    actionQuit->setMenuRole(QAction::QuitRole);

    menuBar = new QMenuBar(window);
    menuBar->setObjectName(QStringLiteral("menuBar"));
    // Menus are created without titles; retranslateUi at the end of setupUi sets every title and
    // text.
    menuConfiguration = menuBar->addMenu(QString());
    menuConfiguration->setObjectName(QStringLiteral("menuConfiguration"));
    menuConfiguration->addActions({actionConfigNew, actionConfigSave, actionConfigLoad});
    menuConfiguration->addSeparator();
    menuConfiguration->addActions({actionReadConfig, actionWriteConfig});
    menuConnection = menuBar->addMenu(QString());
    menuConnection->setObjectName(QStringLiteral("menuConnection"));
    menuConnection->addActions({actionOpenConnection, actionCloseConnection});
    menuAdditional_Actions = menuBar->addMenu(QString());
    menuAdditional_Actions->setObjectName(QStringLiteral("menuAdditional_Actions"));
    menuAdditional_Actions->addActions({actionFirmwareUpdate, actionReset});
    menuAdditional_Actions->addSeparator();
    menuAdditional_Actions->addAction(actionWaveform);
    menuLanguage = menuBar->addMenu(QString());
    // The Language menu is left empty here.
    menuLanguage->setObjectName(QStringLiteral("menuLanguage"));
    window->setMenuBar(menuBar);

    toolBar = new QToolBar(window);
    toolBar->setObjectName(QStringLiteral("toolBar"));
    toolBar->addActions({actionConfigNew, actionConfigLoad, actionConfigSave});
    toolBar->addSeparator();
    toolBar->addActions({actionOpenConnection, actionCloseConnection, actionReadConfig, actionWriteConfig});
    toolBar->addSeparator();
    toolBar->addActions({actionFirmwareUpdate, actionReset});
    toolBar->addSeparator();
    // The tool bar orders the types ICP, PROX, REL, unlike the order in which the actions are
    // made.
    toolBar->addActions({action_ICP, action_PROX, action_REL});
    window->addToolBar(Qt::TopToolBarArea, toolBar);

    statusBar = new QStatusBar(window);
    statusBar->setObjectName(QStringLiteral("statusBar"));
    window->setStatusBar(statusBar);

    retranslateUi(window);
}

QString MainWindowForm::pagePrefix(t_DRAL_Type type)
{
    switch (type) {
    case DRAL_TYPE_PROX:
        return QStringLiteral("prox");
    case DRAL_TYPE_REL:
        return QStringLiteral("rel");
    default:
        // Any type other than PROX or REL, including an unknown one, gets the "icp" prefix.
        return QStringLiteral("icp");
    }
}

MainWindowForm::PageSlot MainWindowForm::slotOf(t_DRAL_Type type) const
{
    // The const_cast lets the const readers and buildPage share this one mapping; the pointers it
    // returns point at members of this form.
    auto* self = const_cast<MainWindowForm*>(this);
    switch (type) {
    case DRAL_TYPE_ICP:
        return {&self->icp_TabWidget, &self->icp_eventsView};
    case DRAL_TYPE_PROX:
        return {&self->prox_TabWidget, &self->prox_eventsView};
    case DRAL_TYPE_REL:
        return {&self->rel_TabWidget, &self->rel_eventsView};
    default:
        // An unknown type gives a slot with both pointers null, and every caller checks for that.
        return {};
    }
}

QTabWidget* MainWindowForm::buildPage(QMainWindow* window, t_DRAL_Type type)
{
    const PageSlot slot = slotOf(type);
    // A page already built is returned as it is, so repeated calls build it only once; an unknown
    // type gives null.
    if (!slot.tabs || *slot.tabs)
        return slot.tabs ? *slot.tabs : nullptr;
    const QString prefix = pagePrefix(type);
    // The events view is found by name: with the prefix "icp", the Events spec names it
    // "icp_eventsView".
    QTabWidget* tabs = makePage(window, prefix, type == DRAL_TYPE_REL ? kRelTabs : kIcpProxTabs);
    *slot.tabs = tabs;
    *slot.events = tabs->findChild<EventsViewWidget*>(prefix + QStringLiteral("_eventsView"));
    retranslatePage(tabs);
    return tabs;
}

QTabWidget* MainWindowForm::page(t_DRAL_Type type) const
{
    const PageSlot slot = slotOf(type);
    return slot.tabs ? *slot.tabs : nullptr;
}

EventsViewWidget* MainWindowForm::eventsView(t_DRAL_Type type) const
{
    const PageSlot slot = slotOf(type);
    return slot.events ? *slot.events : nullptr;
}

QList<EventsViewWidget*> MainWindowForm::eventsViews() const
{
    QList<EventsViewWidget*> built;
    // Only views whose pages exist are listed, in the order ICP, PROX, REL.
    for (EventsViewWidget* view : {icp_eventsView, prox_eventsView, rel_eventsView})
        if (view)
            built << view;
    return built;
}

void MainWindowForm::retranslateUi(QMainWindow*)
{
    actionOpenConnection->setText(tr("&Open connection..."));
    actionOpenConnection->setToolTip(tr("Open connection"));
    // Shortcuts are passed through tr, so a translation can change them along with the texts.
    actionOpenConnection->setShortcut(QKeySequence(tr("Ctrl+E")));
    actionCloseConnection->setText(tr("&Close connection"));
    actionCloseConnection->setToolTip(tr("Close connection"));
    actionCloseConnection->setShortcut(QKeySequence(tr("Ctrl+Q")));
    actionFirmwareUpdate->setText(tr("&Firmware Update..."));
    actionFirmwareUpdate->setShortcut(QKeySequence(tr("Ctrl+P")));
    actionReset->setText(tr("&Reset module"));
    actionReset->setToolTip(tr("Reset module"));
    actionReset->setShortcut(QKeySequence(tr("Ctrl+T")));
    actionWriteConfig->setText(tr("&Write Configuration"));
    actionWriteConfig->setShortcut(QKeySequence(tr("Ctrl+W")));
    actionReadConfig->setText(tr("&Read Configuration"));
    actionReadConfig->setToolTip(tr("Read configuration"));
    actionReadConfig->setShortcut(QKeySequence(tr("Ctrl+R")));
    actionConfigNew->setText(tr("&New Configuration..."));
    actionConfigNew->setToolTip(tr("New Configuration"));
    actionConfigNew->setShortcut(QKeySequence(tr("Ctrl+N")));
    actionConfigSave->setText(tr("&Save Configuration to File..."));
    actionConfigSave->setToolTip(tr("Save Configuration to File"));
    actionConfigSave->setShortcut(QKeySequence(tr("Ctrl+S")));
    actionConfigLoad->setText(tr("&Load Configuration from File..."));
    actionConfigLoad->setToolTip(tr("Load Configuration from File"));
    actionConfigLoad->setShortcut(QKeySequence(tr("Ctrl+O")));
    action_ICP->setText(tr("&ICP"));
    action_ICP->setToolTip(tr("<html><head/><body><p>Choose ICP module configuration</p></body></html>"));
    action_REL->setText(tr("&REL"));
    action_REL->setToolTip(tr("<html><head/><body><p>Choose RELAY module configuration</p></body></html>"));
    action_PROX->setText(tr("&PROX"));
    action_PROX->setToolTip(tr("Choose PROXimeter module configuration"));
    actionWaveform->setText(tr("&Waveform and spectrum..."));
    actionQuit->setText(tr("&Quit"));
    // Ctrl+Q closes the connection.
    actionQuit->setShortcut(QKeySequence(tr("Ctrl+Shift+Q")));

    menuConfiguration->setTitle(tr("Confi&guration"));
    menuConnection->setTitle(tr("&Connection"));
    menuAdditional_Actions->setTitle(tr("&Additional Actions"));
    menuLanguage->setTitle(tr("&Language"));
    toolBar->setWindowTitle(tr("Tool bar"));

    // Pages not yet built are null and skipped; buildPage translates them when it makes them.
    for (QTabWidget* tabs : {icp_TabWidget, prox_TabWidget, rel_TabWidget})
        if (tabs)
            retranslatePage(tabs);
}
