/*
 * Checks the QtLingo singleton, which provides three exclusive language actions: the system
 * default (empty data), ru and en. It also sets the translations folder and, on a language change,
 * loads the program's catalog and Qt's own catalog and sets the locale used for numbers. The
 * singleton keeps its state from one test function to the next, so each function that depends on
 * the current language first sets the language it needs.
 */
#include "qtlingo.h"

#include <QAction>
#include <QEvent>
#include <QWidget>
#include <QtTest>

// Counts the language-change events a window receives.
class LanguageChangeCounter : public QWidget
{
public:
    // Counts LanguageChange events only; the other change events pass through uncounted.
    int count = 0;

protected:
    void changeEvent(QEvent* e) override
    {
        if (e->type() == QEvent::LanguageChange)
            ++count;
        // Calling the base class keeps Qt's normal handling of every change event.
        QWidget::changeEvent(e);
    }
};

class TestQtLingo : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void directoryIsResolvedAgainstTheProgram();
    void languages_data();
    void languages();
    void choosingTheCurrentLanguageDoesNotReload();
    void unknownLanguageKeepsCheckedAction();

private:
    QtLingo* lingo() { return QtLingo::instance(); }
    // Index 0 is the system default, 1 is ru and 2 is en, as initTestCase checks.
    QAction* act(int i) { return lingo()->actions().at(i); }
};

void TestQtLingo::initTestCase()
{
    QCOMPARE(lingo()->actions().size(), 3);
    QCOMPARE(act(0)->data().toString(), QString());
    QCOMPARE(act(1)->data().toString(), QStringLiteral("ru"));
    QCOMPARE(act(2)->data().toString(), QStringLiteral("en"));
    QVERIFY(act(1)->actionGroup()->isExclusive());
}

void TestQtLingo::directoryIsResolvedAgainstTheProgram()
{
    // A relative folder is resolved against the program's folder, not the working directory.
    lingo()->setTranslationsDirectory(QStringLiteral("translations"));
    QCOMPARE(lingo()->translationsDirectory(), QCoreApplication::applicationDirPath() + "/translations");
    // DRAL_TRANSLATIONS_DIR comes from the test environment. Setting it here also leaves the real
    // catalogs reachable for the test functions that run later.
    const QString absolute = QString::fromLocal8Bit(qgetenv("DRAL_TRANSLATIONS_DIR"));
    QVERIFY(QDir::isAbsolutePath(absolute));
    lingo()->setTranslationsDirectory(absolute);
    QCOMPARE(lingo()->translationsDirectory(), absolute);
}

void TestQtLingo::languages_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("checked");
    QTest::addColumn<QString>("russianText");
    QTest::addColumn<QString>("cancel"); // from Qt's own catalog
    QTest::addColumn<QString>("number"); // 1234.5 as shown and read
    // Russian formats 1234.5 with a no-break space between thousands and a decimal comma; English
    // uses a comma and a point.
    QTest::newRow("Russian") << "ru" << 1 << QString::fromUtf8("&Русский") << QString::fromUtf8("Отменить")
                             << QString::fromUtf8("1\u00a0234,5");
    QTest::newRow("English") << "en" << 2 << "&Russian"
                             << "Cancel"
                             << "1,234.5";
}

void TestQtLingo::languages()
{
    QFETCH(QString, name);
    QFETCH(int, checked);
    QFETCH(QString, russianText);
    QFETCH(QString, cancel);
    QFETCH(QString, number);
    QWidget openWindow;
    // The window's explicit C locale must still give way to the chosen language, as the last
    // comparison shows.
    openWindow.setLocale(QLocale::c());
    lingo()->setLanguage(name);
    QCOMPARE(lingo()->language(), name);
    QVERIFY(act(checked)->isChecked());
    // The text of the Russian action is itself translated: "&Русский" in Russian, "&Russian" in
    // English.
    QCOMPARE(act(1)->text(), russianText);
    // "Cancel" in the QProgressDialog context comes from Qt's catalog, so this shows that Qt's
    // translations are loaded along with the program's.
    QCOMPARE(QCoreApplication::translate("QProgressDialog", "Cancel"), cancel);
    // Numbers follow the chosen language, not the system's locale, in new and open windows.
    QCOMPARE(QLocale().toString(1234.5), number);
    QCOMPARE(openWindow.locale().toString(1234.5), number);
}

void TestQtLingo::choosingTheCurrentLanguageDoesNotReload()
{
    // The language is set to ru before the counting window exists, so this change cannot be
    // counted.
    lingo()->setLanguage(QStringLiteral("ru"));
    LanguageChangeCounter window;
    act(1)->trigger();
    // Events are processed before the count is read, so any LanguageChange event has been
    // delivered by then.
    QCoreApplication::processEvents();
    QCOMPARE(window.count, 0);
    act(2)->trigger();
    QCoreApplication::processEvents();
    QVERIFY(window.count > 0);
    QCOMPARE(lingo()->language(), QStringLiteral("en"));
    QCOMPARE(act(1)->text(), QStringLiteral("&Russian"));
}

void TestQtLingo::unknownLanguageKeepsCheckedAction()
{
    lingo()->setLanguage(QStringLiteral("ru"));
    // There is no German catalog, so language() reports de, the ru action stays checked, and the
    // texts fall back to their source strings.
    lingo()->setLanguage(QStringLiteral("de"));
    QCOMPARE(lingo()->language(), QStringLiteral("de"));
    QVERIFY(act(1)->isChecked());
    QCOMPARE(act(1)->text(), QStringLiteral("&Russian")); // no German catalog: source texts
}

QTEST_MAIN(TestQtLingo)
#include "tst_qtlingo.moc"
