/*
 * Tests that each module page's Events tab in MainWindow lists that page's relays and shows the
 * scheme of its first relay, and that adding an input condition becomes an undo step only when a
 * measurement is chosen. Each row builds a fresh MainWindow. init clears QSettings before every
 * row, so no row inherits the configuration a closed window saved. The second test queues answers
 * for both modal dialogs before it triggers the connect action, so the dialogs that open in turn
 * are answered without a user.
 */
#include "configuratoroptions.h"
#include "connectdialog.h"
#include "edithistory.h"
#include "eventslogicalschemeview.h"
#include "eventsviewwidget.h"
#include "mainwindow.h"
#include "measurementselctiondialog.h"
#include "modalanswerer.h"
#include "modulerelaysettings.h"
#include "relaysettings.h"
#include "schemeelementpin.h"
#include "schemesyseventelement.h"
#include "settingsinterface.h"
#include "vibsettings.h"

#include <QAction>
#include <QComboBox>
#include <QListWidget>
#include <QSettings>
#include <QTabWidget>
#include <QUndoStack>
#include <QtTest>

// Each module-type page shows its relays' events on its Events tab; what the user
// chooses there, and only that, becomes an edit.
class TstEventsPages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init() { QSettings().clear(); } // a closed window keeps its configuration for the next
    void eventsTabShowsThePagesRelays_data();
    void eventsTabShowsThePagesRelays();
    void cancelledConditionIsNoEdit_data();
    void cancelledConditionIsNoEdit();
};

void TstEventsPages::initTestCase()
{
    // The INI format is set before the identity and the first clear, so every later QSettings()
    // here reads and writes the same INI store.
    QSettings::setDefaultFormat(QSettings::IniFormat);
    ConfiguratorOptions::setIdentity();
    QSettings().clear();
}

void TstEventsPages::eventsTabShowsThePagesRelays_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("tab");
    QTest::addColumn<int>("relays");
    // Columns: the object-name prefix of the page, the module type whose settings own the relays,
    // the Events tab index, and how many relays the event box lists. The relay page has its Events
    // tab at index 1 and five relays; the other two pages have it at index 3 with one relay.
    QTest::newRow("ICP") << "icp" << int(DRAL_TYPE_ICP) << 3 << 1;
    QTest::newRow("PROX") << "prox" << int(DRAL_TYPE_PROX) << 3 << 1;
    QTest::newRow("REL") << "rel" << int(DRAL_TYPE_REL) << 1 << 5;
}

void TstEventsPages::eventsTabShowsThePagesRelays()
{
    QFETCH(QString, page);
    QFETCH(int, type);
    QFETCH(int, tab);
    QFETCH(int, relays);
    MainWindow w;
    // Widgets are found by object names built from the prefix, e.g. "icp" gives "icp_TabWidget"
    // and "icp_eventsView".
    auto* tabs = w.findChild<QTabWidget*>(page + "_TabWidget");
    auto* events = w.findChild<EventsViewWidget*>(page + "_eventsView");
    QVERIFY(tabs && events);
    QCOMPARE(tabs->tabText(tab), "Events");
    // This checks that the events view sits inside that tab's page, not just somewhere in the
    // window.
    QVERIFY(tabs->widget(tab)->isAncestorOf(events));
    QCOMPARE(events->eventBox()->count(), relays);
    // The type column is cast back to t_DRAL_Type to reach this module's own relays. The scheme
    // must show relay 0 of these settings, not another module's.
    ModuleRelaySettings* own = w.settingsRoot()->settings(t_DRAL_Type(type))->relays();
    QCOMPARE(events->schemeView()->event(), own->relay(0)->event());
    w.close();
}

void TstEventsPages::cancelledConditionIsNoEdit_data()
{
    QTest::addColumn<bool>("chosen");
    QTest::newRow("measurement chosen: one step") << true;
    QTest::newRow("measurement selection cancelled: nothing") << false;
}

// A new input condition whose measurement selection is cancelled leaves no element,
// no step, no change mark and no warning behind.
void TstEventsPages::cancelledConditionIsNoEdit()
{
    QFETCH(bool, chosen);
    MainWindow w;
    // The window is shown and the ICP Events tab (index 3, as in the ICP row above) is made
    // current before the baseline is taken.
    w.show();
    auto* tabs = w.findChild<QTabWidget*>(QStringLiteral("icp_TabWidget"));
    auto* events = w.findChild<EventsViewWidget*>(QStringLiteral("icp_eventsView"));
    tabs->setCurrentIndex(3);
    QCoreApplication::processEvents();
    // Warnings, change-count text and the ICP settings image are all captured before the edit, so
    // the cancelled row can prove all three unchanged.
    events->updateWarnings();
    const int warnings = events->warningsList()->count();
    const QString changed = w.changedCountText();
    const QByteArray before = w.settingsRoot()->imageBytes(DRAL_TYPE_ICP);
    // Both answers are queued before the trigger. The connect dialog selects "Input condition" and
    // accepts, then the measurement dialog is accepted or rejected according to the row.
    answerNextModal<ConnectDialog>([](ConnectDialog* d) {
        auto* list = d->findChild<QListWidget*>(QStringLiteral("ElementsList"));
        list->setCurrentItem(list->findItems(QStringLiteral("Input condition"), Qt::MatchExactly).first());
        d->accept();
    });
    answerNextModal<MeasurementSelctionDialog>([chosen](MeasurementSelctionDialog* d) {
        if (chosen)
            d->accept();
        else
            d->reject();
    });
    LogicalSchemeView* scheme = events->schemeView();
    // The root's first input is made active, so the new condition goes to the input whose source
    // the last check reads.
    scheme->setActiveItem(scheme->root()->inputs().first());
    scheme->actionConnect()->trigger();
    // Several event-loop passes let work queued as the dialogs close run before the checks.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    events->updateWarnings();
    QUndoStack* stack = w.editHistory()->stack(DRAL_TYPE_ICP);
    // A chosen measurement gives exactly one undo step and a changed ICP image. A cancel gives no
    // step and the same image bytes as before.
    QCOMPARE(stack->count(), chosen ? 1 : 0);
    QCOMPARE(w.settingsRoot()->imageBytes(DRAL_TYPE_ICP) != before, chosen);
    QCOMPARE(scheme->root()->inputSources().first() != nullptr, chosen);
    // Change text and warnings are compared only for the cancelled row, because a real edit may
    // change both.
    if (!chosen) {
        QCOMPARE(w.changedCountText(), changed);
        QCOMPARE(events->warningsList()->count(), warnings);
    }
    w.close();
}

QTEST_MAIN(TstEventsPages)
#include "tst_eventspages.moc"
