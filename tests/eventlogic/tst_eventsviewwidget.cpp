/*
 * Tests the Events page widget built from a relay list. It fills a combo box with the relays,
 * remembers the chosen index in QSettings under SysEventSelection/RelayNumber, and shows that
 * relay's event in the scheme view. init clears the settings and builds a fresh VIBSettings before
 * each test, so neither a remembered index nor a relay name carries over between tests. Other
 * tests cover renaming through the scheme's name field and a runtime translation switch that must
 * keep both the selection and the stored logic.
 */
#include "eventsettings.h"
#include "eventslogicalschemeview.h"
#include "eventsviewwidget.h"
#include "logicsequence.h"
#include "modulerelaysettings.h"
#include "relaysettings.h"
#include "schemeelement.h"
#include "schemesyseventelement.h"
#include "settingsinterface.h"
#include "syseventselection.h"
#include "syseventwidgetitem.h"
#include "vibsettings.h"

#include <QComboBox>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QTranslator>
#include <QtTest>

// The Events page: which relay is shown, what is remembered across runs,
// renaming the relay in the scheme, and the language switch.
class TstEventsViewWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void firstStartSelectsTheFirstRelay();
    void chosenRelayIsRememberedAcrossRuns();
    void rememberedRelayBeyondTheList_data();
    void rememberedRelayBeyondTheList();
    void noRelaysEmptiesEverything();
    void newRelayListEmptiesTheSchemeFirst();
    void nameWithDotsRenamesTheComboItem();
    void languageSwitchKeepsTheRelay();

private:
    // Judging by the tests, the REL list holds five relays and the ICP list holds one.
    ModuleRelaySettings* relRelays() const { return m_root->settings(DRAL_TYPE_REL)->relays(); }
    ModuleRelaySettings* icpRelays() const { return m_root->settings(DRAL_TYPE_ICP)->relays(); }

    QScopedPointer<VIBSettings> m_root;
};

void TstEventsViewWidget::initTestCase()
{
    // The INI format and these names give the suite its own settings store, which init clears.
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QCoreApplication::setOrganizationName(QStringLiteral("DralTest"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_eventsviewwidget"));
    // Registering the type lets QSignalSpy keep EventSettings* arguments and hand them back with
    // value().
    qRegisterMetaType<EventSettings*>();
}

void TstEventsViewWidget::init()
{
    // Clearing happens before the new settings root is built, so nothing remembered leaks into it.
    QSettings().clear();
    m_root.reset(new VIBSettings);
}

void TstEventsViewWidget::firstStartSelectsTheFirstRelay()
{
    EventsViewWidget w;
    w.setRelaySettings(relRelays());
    // With no remembered index, the first relay is selected and its event is shown.
    QCOMPARE(w.eventBox()->count(), 5);
    QCOMPARE(w.eventBox()->itemText(4), "Relay 5");
    QCOMPARE(w.eventBox()->currentIndex(), 0);
    QCOMPARE(w.schemeView()->event(), relRelays()->relay(0)->event());
    QVERIFY(w.schemeView()->root());
}

void TstEventsViewWidget::chosenRelayIsRememberedAcrossRuns()
{
    {
        EventsViewWidget w;
        w.setRelaySettings(relRelays());
        w.eventBox()->setCurrentIndex(3);
        QCOMPARE(w.schemeView()->event(), relRelays()->relay(3)->event());
    }
    QCOMPARE(QSettings().value("SysEventSelection/RelayNumber").toInt(), 3);
    EventsViewWidget again;
    // A new widget shows nothing until it is given relays; only then does it apply the remembered
    // index.
    QCOMPARE(again.eventBox()->count(), 0);
    again.setRelaySettings(relRelays());
    QCOMPARE(again.eventBox()->currentIndex(), 3);
    QCOMPARE(again.schemeView()->event(), relRelays()->relay(3)->event());
}

void TstEventsViewWidget::rememberedRelayBeyondTheList_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<int>("shown");
    // The ICP list has a single relay, so an index past its end, a negative value or a value that
    // is not a number all fall back to 0.
    QTest::newRow("4 with one relay") << QVariant(4) << 0;
    QTest::newRow("negative") << QVariant(-3) << 0;
    QTest::newRow("not a number") << QVariant("x") << 0;
}

void TstEventsViewWidget::rememberedRelayBeyondTheList()
{
    QFETCH(QVariant, stored);
    QFETCH(int, shown);
    QSettings().setValue("SysEventSelection/RelayNumber", stored);
    EventsViewWidget w;
    w.setRelaySettings(icpRelays());
    QCOMPARE(w.eventBox()->count(), 1);
    QCOMPARE(w.eventBox()->currentIndex(), shown);
    QCOMPARE(w.schemeView()->event(), icpRelays()->relay(shown)->event());
}

void TstEventsViewWidget::noRelaysEmptiesEverything()
{
    EventsViewWidget w;
    w.setRelaySettings(relRelays());
    // A null list clears the combo box to index -1 and removes the event, the root and every scene
    // item.
    w.setRelaySettings(nullptr);
    QCOMPARE(w.eventBox()->count(), 0);
    QCOMPARE(w.eventBox()->currentIndex(), -1);
    QVERIFY(!w.schemeView()->event());
    QVERIFY(!w.schemeView()->root());
    QVERIFY(w.schemeView()->scene()->items().isEmpty());
}

void TstEventsViewWidget::newRelayListEmptiesTheSchemeFirst()
{
    EventsViewWidget w;
    w.setRelaySettings(relRelays());
    w.eventBox()->setCurrentIndex(2);
    QSignalSpy spy(w.selection(), &SysEventSelection::sysEventSelected);
    VIBSettings other;
    w.setRelaySettings(other.settings(DRAL_TYPE_REL)->relays());
    // A page out of sight lets go of the old list at once and builds the new one when shown.
    QCOMPARE(spy.size(), 1);
    // Hidden, the page first reports no event at all; the new list's relay 2 is only announced
    // once the page is shown.
    QCOMPARE(spy.at(0).at(0).value<EventSettings*>(), nullptr);
    w.show();
    QCOMPARE(spy.last().at(0).value<EventSettings*>(),
             other.settings(DRAL_TYPE_REL)->relays()->relay(2)->event());
}

void TstEventsViewWidget::nameWithDotsRenamesTheComboItem()
{
    EventsViewWidget w;
    w.setRelaySettings(relRelays());
    w.eventBox()->setCurrentIndex(1);
    auto* nameEdit = w.schemeView()->root()->widget()->findChild<QLineEdit*>("nameEdit");
    QVERIFY(nameEdit);
    // The dot is dropped: "Main.Pump" is stored as "MainPump", and only the chosen relay's combo
    // item gains the name.
    QTest::keyClicks(nameEdit, "Main.Pump");
    QCOMPARE(relRelays()->relay(1)->event()->name(), "MainPump");
    QCOMPARE(w.eventBox()->itemText(1), "Relay 2 - MainPump");
    QCOMPARE(w.eventBox()->itemText(0), "Relay 1");

    // A change made elsewhere (the relay table) reaches the field.
    relRelays()->relay(1)->setName("Fan");
    QCOMPARE(nameEdit->text(), "Fan");
    QCOMPARE(w.eventBox()->itemText(1), "Relay 2 - Fan");
}

void TstEventsViewWidget::languageSwitchKeepsTheRelay()
{
    QVector<LogicElement> seq{LogicElement::condition(LOGIC_ELEMENT_DANGER, 1, 2, 255),
                              LogicElement::operation(LOGIC_ELEMENT_NOT)};
    LogicSequence::store(*relRelays()->relay(2)->event(), seq);
    EventsViewWidget w;
    w.setRelaySettings(relRelays());
    w.eventBox()->setCurrentIndex(2);

    QTranslator russian;
    // The translation file is looked up in the directory named by DRAL_TRANSLATIONS_DIR, and the
    // test fails if it is missing.
    QVERIFY(russian.load("DRAL_configurator_ru", qEnvironmentVariable("DRAL_TRANSLATIONS_DIR")));
    QCoreApplication::installTranslator(&russian);
    // processEvents delivers the language change to the widgets before anything is checked.
    QCoreApplication::processEvents();
    QCOMPARE(w.eventBox()->currentIndex(), 2);
    QCOMPARE(w.eventBox()->itemText(2), QString::fromUtf8("Реле 3"));
    QCOMPARE(w.findChild<QLabel*>("label")->text(), QString::fromUtf8("Реле"));
    SchemeElement* notElement = w.schemeView()->root()->inputSources().first();
    QCOMPARE(notElement->creator()->name(), QString::fromUtf8("НЕ"));
    QCOMPARE(notElement->graphicsItem()->type(), QGraphicsProxyWidget::Type);
    const auto* proxy = static_cast<QGraphicsProxyWidget*>(notElement->graphicsItem());
    QCOMPARE(proxy->widget()->findChild<QLabel*>("opLabel")->text(), QString::fromUtf8("НЕ"));
    const auto* condition =
        static_cast<QGraphicsProxyWidget*>(notElement->inputSources().first()->graphicsItem());
    // The same word as the setpoint table's.
    QCOMPARE(condition->widget()->findChild<QComboBox*>("condBox")->currentText(),
             QString::fromUtf8("Авария"));
    // Retranslating must leave the tree unchanged, so the shown scheme still encodes to the stored
    // sequence.
    QCOMPARE(LogicSequence::encode(w.schemeView()->tree().get()), seq);

    QCoreApplication::removeTranslator(&russian);
    // Once the translator is removed, the texts go back to English.
    QCoreApplication::processEvents();
    QCOMPARE(w.eventBox()->itemText(2), "Relay 3");
}

QTEST_MAIN(TstEventsViewWidget)
#include "tst_eventsviewwidget.moc"
