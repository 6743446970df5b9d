#include "configuratoroptions.h"
#include "eventslogicalschemeview.h"
#include "eventsviewwidget.h"
#include "mainwindow.h"
#include "modulerelaysettings.h"
#include "relaysettings.h"
#include "settingsinterface.h"
#include "vibsettings.h"

#include <QComboBox>
#include <QSettings>
#include <QTabWidget>
#include <QtTest>

// Each module-type page shows its relays' events on its Events tab.
class TstEventsPages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void eventsTabShowsThePagesRelays_data();
    void eventsTabShowsThePagesRelays();
};

void TstEventsPages::initTestCase()
{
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
    auto* tabs = w.findChild<QTabWidget*>(page + "_TabWidget");
    auto* events = w.findChild<EventsViewWidget*>(page + "_eventsView");
    QVERIFY(tabs && events);
    QCOMPARE(tabs->tabText(tab), "Events");
    QVERIFY(tabs->widget(tab)->isAncestorOf(events));
    QCOMPARE(events->eventBox()->count(), relays);
    ModuleRelaySettings* own = w.settingsRoot()->settings(t_DRAL_Type(type))->relays();
    QCOMPARE(events->schemeView()->event(), own->relay(0)->event());
    w.close();
}

QTEST_MAIN(TstEventsPages)
#include "tst_eventspages.moc"
