/*
 * Checks the tables on the ICP, PROX and REL pages of a freshly built MainWindow. Each named table
 * view must have a model with the expected row count. A stored REL image must appear in its table
 * and stay editable there. Column counts and widths are written to QSettings when the window
 * closes, and the next window restores them. Headers and cell texts follow the chosen language.
 * Pages are found by prefix through page(), and init clears QSettings so each test starts from the
 * defaults.
 */
#include "mainwindow.h"

#include "channelsbasemodel.h"
#include "channelsviewwidget.h"
#include "configuratoroptions.h"
#include "measurementsbasemodel.h"
#include "measurementsviewwidget.h"
#include "modulerelaysettings.h"
#include "qtlingo.h"
#include "relaysettings.h"
#include "vib_rel_settings.h"
#include "vibsettings.h"

#include <QAbstractItemModelTester>
#include <QSettings>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

// The module-type pages carry editable tables from the start, fed with the stored
// configuration or the defaults, and keep their column layout.
class TstPageTables : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void tablesPopulated_data();
    void tablesPopulated();
    void storedConfigurationShown();
    void layoutStoredAtClose();
    void russianTables();
};

namespace {
QTabWidget* page(MainWindow& w, const QString& prefix)
{
    // Looks for a tab widget named prefix plus "_TabWidget", such as "rel_TabWidget", and returns
    // null if there is none.
    return w.findChild<QTabWidget*>(prefix + QStringLiteral("_TabWidget"));
}
} // namespace

void TstPageTables::initTestCase()
{
    QSettings::setDefaultFormat(QSettings::IniFormat);
    ConfiguratorOptions::setIdentity();
    QtLingo::instance()->setTranslationsDirectory(QString::fromLocal8Bit(qgetenv("DRAL_TRANSLATIONS_DIR")));
}

void TstPageTables::init()
{
    QSettings().clear();
}

void TstPageTables::tablesPopulated_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("view");
    QTest::addColumn<int>("rows");
    QTest::newRow("ICP channels") << "icp"
                                  << "ChannelsGenView" << 4;
    QTest::newRow("ICP measurements") << "icp"
                                      << "MeasurementsGenView" << 2;
    QTest::newRow("ICP setpoints") << "icp"
                                   << "MeasurementsSetpointModel" << 2;
    QTest::newRow("ICP relay") << "icp"
                               << "icp_RelayParamsView" << 1;
    QTest::newRow("ICP interface") << "icp"
                                   << "InterfaceConfigView" << 5;
    QTest::newRow("ICP general") << "icp"
                                 << "GeneralConfigView" << 2;
    QTest::newRow("PROX channels") << "prox"
                                   << "ChannelsGenView" << 4;
    QTest::newRow("PROX relay") << "prox"
                                << "prox_RelayParamsView" << 1;
    QTest::newRow("PROX general") << "prox"
                                  << "GeneralConfigView" << 2;
    QTest::newRow("REL relay") << "rel"
                               << "rel_RelayParamsView" << 5;
    QTest::newRow("REL interface") << "rel"
                                   << "InterfaceConfigView" << 5;
}

void TstPageTables::tablesPopulated()
{
    QFETCH(QString, prefix);
    QFETCH(QString, view);
    QFETCH(int, rows);
    MainWindow w;
    auto* table = page(w, prefix)->findChild<QTableView*>(view);
    QVERIFY(table);
    QVERIFY(table->model());
    // The tester checks the model's consistency for as long as it lives and reports problems as
    // QtTest failures.
    QAbstractItemModelTester tester(table->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(table->model()->rowCount(), rows);
    // The last column of the first row must be enabled, so the column count the model reports
    // reaches a live cell.
    const QModelIndex last = table->model()->index(0, table->model()->columnCount() - 1);
    QVERIFY(table->model()->flags(last) & Qt::ItemIsEnabled);
    // The events widget is required not to be a table view.
    QVERIFY(!page(w, prefix)
                 ->findChild<QWidget*>(prefix + QStringLiteral("_eventsView"))
                 ->inherits("QTableView"));
}

void TstPageTables::storedConfigurationShown()
{
    {
        // The stored image is built in its own scope and saved under ModuleSettings_rel as the REL
        // bytes; the window reads it when it is constructed.
        VIBSettings stored;
        stored.relSettings()->relays()->relay(1)->setName(QStringLiteral("Stored relay"));
        QSettings().setValue("ModuleSettings_rel", stored.imageBytes(DRAL_TYPE_REL));
    }
    MainWindow w;
    auto* table = page(w, "rel")->findChild<QTableView*>("rel_RelayParamsView");
    // Row 1, column 5 shows the name given to relay 1 above, and setData must accept an edit of
    // it.
    QCOMPARE(table->model()->index(1, 5).data().toString(), QStringLiteral("Stored relay"));
    QVERIFY(table->model()->setData(table->model()->index(1, 5), QStringLiteral("Edited")));
    QCOMPARE(table->model()->index(1, 5).data().toString(), QStringLiteral("Edited"));
}

void TstPageTables::layoutStoredAtClose()
{
    {
        MainWindow w;
        auto* relay = page(w, "icp")->findChild<QTableView*>("icp_RelayParamsView");
        // Column 5 is set to 333 pixels; close() must store the layout, because the window is
        // destroyed at the end of the scope.
        relay->setColumnWidth(5, 333);
        w.close();
    }
    QSettings settings;
    // Column counts are stored under each view's name plus ColumnCnt, inside a group for the
    // channels and measurements views.
    QCOMPARE(settings.value("icp_RelayParamsViewColumnCnt").toInt(), 6);
    QCOMPARE(settings.value("rel_RelayParamsViewColumnCnt").toInt(), 6);
    QCOMPARE(settings.value("InterfaceConfigViewColumnCnt").toInt(), 2);
    QCOMPARE(settings.value("channelsView/ChannelsGenViewColumnCnt").toInt(), 8);
    QCOMPARE(settings.value("measurementsView/MeasurementsGenViewColumnCnt").toInt(), 12);
    MainWindow w;
    QCOMPARE(page(w, "icp")->findChild<QTableView*>("icp_RelayParamsView")->columnWidth(5), 333);
}

// The window loads the tables' catalog with its own.
void TstPageTables::russianTables()
{
    // The language is stored before the window is built so that the window loads it at
    // construction.
    QSettings().setValue("lang", "ru");
    MainWindow w;
    auto* relay = page(w, "icp")->findChild<QTableView*>("icp_RelayParamsView");
    QCOMPARE(relay->model()->headerData(4, Qt::Horizontal).toString(), QString::fromUtf8("Дребезг (мс)"));
    QCOMPARE(relay->model()->index(0, 4).data().toString(), QString::fromUtf8("0 мс"));
    auto* channels = page(w, "icp")->findChild<ChannelsViewWidget*>("icp_channelsView");
    // The channels tab text changes only once the language event has been handled, so QTRY waits
    // for it.
    QTRY_COMPARE(channels->tabWidget()->tabText(1),
                 QString::fromUtf8("Фазовая метка")); // on the language event
    // Switching back to English while running must update both the relay header and the tab text.
    QtLingo::instance()->setLanguage("en");
    QCOMPARE(relay->model()->headerData(4, Qt::Horizontal).toString(), QStringLiteral("Bounce(ms)"));
    QTRY_COMPARE(channels->tabWidget()->tabText(1), QStringLiteral("Phase Trigger"));
}

QTEST_MAIN(TstPageTables)
#include "tst_pagetables.moc"
