/*
 * Loads a Russian translation catalog, builds the table models from a shared fixture, and checks
 * that header labels, cell texts and the copy action's caption come out in Russian. initTestCase
 * installs the translator before any data function runs, so every text read in russianTexts_data
 * already passes through it. russianTexts then only compares each fetched pair.
 */
#include "channelsgenmodel.h"
#include "interfacecfgmodel.h"
#include "measurementsgenmodel.h"
#include "measurementssetpointmodel.h"
#include "relaymodel.h"
#include "tablecopyaction.h"
#include "tablefixture.h"

#include <QTableView>
#include <QTranslator>
#include <QtTest>

// The Russian catalog "qtgridkit" reaches the table headers, cells and actions.
class TstTablesTranslations : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void russianTexts_data();
    void russianTexts();

private:
    QTranslator m_translator;
};

void TstTablesTranslations::initTestCase()
{
    useCLocale();
    const QString dir = qEnvironmentVariable("DRAL_TRANSLATIONS_DIR");
    // The directory comes from the environment and is empty when the variable is unset; on a
    // failed load the message shows which directory was tried.
    QVERIFY2(m_translator.load("qtgridkit_ru", dir), qPrintable(dir));
    QCoreApplication::installTranslator(&m_translator);
}

void TstTablesTranslations::russianTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("russian");
    static IcpFixture f;
    static ChannelsGenModel channels;
    static MeasurementsGenModel measurements;
    static MeasurementsSetpointModel setpoints;
    static RelayModel relays;
    static InterfaceCfgModel interface;
    // Only the channel, measurement and relay models get fixture settings before their cells are
    // read; the set-point and interface models are asked for headers only.
    channels.setSettings(f.acq());
    measurements.setSettings(f.acq());
    relays.setRelays(f.settings.relays());
    QTest::newRow("channel header") << channels.headerData(2, Qt::Horizontal).toString()
                                    << QString::fromUtf8("Тип канала");
    QTest::newRow("yes") << cell(&channels, 0, 1).toString() << QString::fromUtf8("Да");
    QTest::newRow("scale unit") << cell(&channels, 0, 4).toString() << QString::fromUtf8("100 мВ/g");
    QTest::newRow("hertz") << cell(&measurements, 0, 10).toString() << QString::fromUtf8("5 Гц");
    QTest::newRow("setpoint header") << setpoints.headerData(3, Qt::Horizontal).toString()
                                     << QString::fromUtf8("Предупреждение: Условие");
    QTest::newRow("relay bounce") << relays.headerData(4, Qt::Horizontal).toString()
                                  << QString::fromUtf8("Дребезг (мс)");
    QTest::newRow("parameter header")
        << interface.headerData(0, Qt::Horizontal).toString() << QString::fromUtf8("Параметр");
    // The copy action is built here, after the translator is installed, so its caption is read in
    // Russian.
    static QTableView view;
    static TableCopyAction copy(&view);
    QTest::newRow("copy action") << copy.text() << QString::fromUtf8("&Копировать");
}

void TstTablesTranslations::russianTexts()
{
    QFETCH(QString, text);
    QFETCH(QString, russian);
    QCOMPARE(text, russian);
}

QTEST_MAIN(TstTablesTranslations)
#include "tst_tablestranslations.moc"
