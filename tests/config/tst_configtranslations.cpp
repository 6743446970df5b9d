/*
 * Checks that the Russian configurator catalog, loaded from DRAL_TRANSLATIONS_DIR, reaches the
 * texts of the settings classes, including units with non-ASCII characters. The data rows are
 * built after initTestCase has installed the translator, so each text is read in Russian at that
 * point. The last function removes the translator and installs it again, to show that channel
 * names are looked up each time they are asked for.
 */
#include "configfile.h"
#include "settingstree.h"

#include <QTranslator>
#include <QtTest>

// The Russian catalog reaches the settings texts, the UTF-8 units included.
class TstConfigTranslations : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void russianTexts_data();
    void russianTexts();
    void channelNamesFollowALanguageSwitch();

private:
    // Installed in initTestCase and reused by channelNamesFollowALanguageSwitch, so it must live
    // as long as the test object.
    QTranslator m_translator;
};

void TstConfigTranslations::initTestCase()
{
    const QString dir = qEnvironmentVariable("DRAL_TRANSLATIONS_DIR");
    // If loading fails, the folder that was searched is printed.
    QVERIFY2(m_translator.load("DRAL_configurator_ru", dir), qPrintable(dir));
    QCoreApplication::installTranslator(&m_translator);
}

void TstConfigTranslations::russianTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("russian");
    // Built after the translator is installed, so names that the settings tree works out when it
    // is created come out in Russian.
    VIBSettings root;
    QTest::newRow("micrometre") << MeasSettings::typeProx_Dipl()->unit() << QString::fromUtf8("мкм");
    QTest::newRow("degree") << MeasSettings::typeAccHarmonicsPhase()->unit() << QString::fromUtf8("°");
    QTest::newRow("m/s²") << MeasSettings::typeAcceleration()->unit() << QString::fromUtf8("м/с²");
    QTest::newRow("channel type") << channelOf(*root.icpSettings(), 0)->currentChannelTypeName()
                                  << QString::fromUtf8("Ускорение");
    // The node id 17 is inserted into the translated text.
    QTest::newRow("self node") << channelOf(*root.icpSettings(), 0)->phaseSourceName(17)
                               << QString::fromUtf8("Свой узел, id = 17");
    QTest::newRow("condition") << SetpointSettings::conditions().at(3)->name()
                               << QString::fromUtf8("Вне диапазона");
    // Relay index 1 is shown to the user as relay 2.
    QTest::newRow("relay") << relayOf(*root.relSettings(), 1)->event()->displayName()
                           << QString::fromUtf8("Реле 2");
    QTest::newRow("file error") << ConfigFile::errorText(ConfigFile::WrongHeaderType)
                                << QString::fromUtf8("ОШИБКА: неверный тип заголовка");
    // A code with no text of its own gets the generic message with its number inserted.
    QTest::newRow("unknown error") << ConfigFile::errorText(9)
                                   << QString::fromUtf8("ОШИБКА: неизвестная ошибка номер 9");
}

void TstConfigTranslations::russianTexts()
{
    QFETCH(QString, text);
    QFETCH(QString, russian);
    QCOMPARE(text, russian);
}

// A channel built in one language shows its type and polarity names in the
// language of the moment.
void TstConfigTranslations::channelNamesFollowALanguageSwitch()
{
    // Without the translator, the channel is built and its names read in English.
    QCoreApplication::removeTranslator(&m_translator);
    VIBSettings root;
    ChannelSettings* channel = channelOf(*root.icpSettings(), 0);
    QCOMPARE(channel->currentChannelTypeName(), QStringLiteral("Acceleration"));
    QCOMPARE(channel->polarityName(1), QStringLiteral("Notch"));
    QCoreApplication::installTranslator(&m_translator);
    QCOMPARE(channel->currentChannelTypeName(), QString::fromUtf8("Ускорение"));
    // The list of type names keeps three entries after the language switch.
    QCOMPARE(channel->channelTypeNames().size(), 3);
    // Choosing a type by its translated name must succeed, so names are matched in the current
    // language.
    QVERIFY(channel->setChannelTypeByName(channel->channelTypeNames().at(1)));
    QCOMPARE(channel->currentChannelTypeName(), channel->channelTypeNames().at(1));
    // Polarity names are also translated each time they are asked for.
    QVERIFY(channel->polarityName(1) != QStringLiteral("Notch"));
}

QTEST_GUILESS_MAIN(TstConfigTranslations)
#include "tst_configtranslations.moc"
