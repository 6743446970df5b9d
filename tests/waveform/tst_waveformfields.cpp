/*
 * Checks what the waveform window's line width and acquisition time spin boxes do with typed text
 * under English, Russian and the system language. typed_data turns every entry of cases() into
 * three rows that carry only an index, a language code and whether Russian rules apply. typed
 * builds a fresh window for each row at 1.5 Hz and 600 ms, types the text, presses Return, and
 * compares the stored value and the status line with that entry. The QtLingo language is shared
 * process state, so each row sets it first and puts English back at the end.
 */
#include "dral_icpconnection.h"
#include "qtlingo.h"
#include "waveformwindow.h"

#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSettings>
#include <QSpinBox>
#include <QtTest>

// The number fields of the waveform window under every interface language: what a
// typed text becomes and what the window says about it. The program runs once per
// system locale (LANG=C and LANG=ru_RU.UTF-8); only the system language follows it.
class TestWaveformFields : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void typed_data();
    void typed();
};

namespace {
// A text typed into the line width (Hz, four decimals, was 1.5) or the
// acquisition time (ms, was 600), in English and in Russian.
struct Typed
{
    // True selects the line width spin box, false the acquisition time one.
    bool lineWidth;
    const char* typed;
    double english;      // stored value
    QString englishSaid; // empty: nothing said
    // The value expected under Russian rules: "0,625" gives 0.625 here because the comma is read
    // as a decimal separator, while English rejects it and keeps 1.5.
    double russian;
    QString russianSaid;
};

QString ru(const char* text)
{
    return QString::fromUtf8(text);
}

// Built once on first call and shared by typed_data and typed, which pass only the row index i
// between them.
const QVector<Typed>& cases()
{
    static const QVector<Typed> all{
        {true, "0.625", 0.625, "", 0.625, ""},
        {true, "0,625", 1.5, "\"0,625\" is not a number: type it like 2.5, without thousands separators.",
         0.625, ""},
        {true, "1,500", 1.5, "\"1,500\" is not a number: type it like 2.5, without thousands separators.",
         1.5, ""},
        {true, "abc", 1.5, "\"abc\" is not a number: type it like 2.5, without thousands separators.", 1.5,
         ru("«abc» — не число: введите его как 2,5 или 2.5, без разделителей разрядов.")},
        {true, "20000", 1.5, "20000 is outside the allowed range, 0 to 10,000 Hz.", 1.5,
         ru("20000 — вне допустимого диапазона: от 0 до 10\u00a0000 Гц.")},
        {true, "1.23456", 1.2346, "Stored as 1.2346 Hz: this field rounds to 4 decimal places.", 1.2346,
         ru("Сохранено как 1,2346 Гц: поле округляет до 4 знаков после запятой.")},
        {false, "250", 250, "", 250, ""},
        {false, "1,500", 600, "\"1,500\" is not a whole number: type digits only.", 600,
         ru("«1,500» — не целое число: вводите только цифры.")},
        {false, "3,5", 600, "\"3,5\" is not a whole number: type digits only.", 600,
         ru("«3,5» — не целое число: вводите только цифры.")},
        {false, "5000", 600, "5000 is outside the allowed range, 0 to 4,000 ms.", 600,
         ru("5000 — вне допустимого диапазона: от 0 до 4\u00a0000 мс.")},
    };
    return all;
}
} // namespace

void TestWaveformFields::initTestCase()
{
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QCoreApplication::setOrganizationName(QStringLiteral("DralTest"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_waveformfields"));
    // Clears the store under the test-only organization and application names set just above, so
    // every run starts from the same empty settings.
    QSettings().clear();
    QtLingo* lingo = QtLingo::instance();
    lingo->setTranslationsDirectory(qEnvironmentVariable("DRAL_TRANSLATIONS_DIR"));
    lingo->addCatalog(QStringLiteral("DRAL_configurator"));
}

void TestWaveformFields::typed_data()
{
    QTest::addColumn<int>("i");
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("russian");
    // The third row of each case follows the system locale, so its expectation depends on the LANG
    // the program was started with; the "system ru_RU" or "system C" prefix keeps row names from
    // the two runs apart.
    const bool russianSystem = QLocale::system().language() == QLocale::Russian;
    const QString system = russianSystem ? QStringLiteral("system ru_RU") : QStringLiteral("system C");
    for (int i = 0; i < cases().size(); ++i) {
        const Typed& c = cases().at(i);
        const QString what =
            QStringLiteral("%1 \"%2\"").arg(c.lineWidth ? "line width" : "acquisition time", c.typed);
        QTest::addRow("%s, English, %s", qPrintable(system), qPrintable(what)) << i << "en" << false;
        QTest::addRow("%s, Russian, %s", qPrintable(system), qPrintable(what)) << i << "ru" << true;
        // An empty language code selects the system language, so Russian rules apply exactly when
        // the system locale is Russian.
        QTest::addRow("%s, system language, %s", qPrintable(system), qPrintable(what))
            << i << "" << russianSystem;
    }
}

// Typed into the field and ended with Enter, as a user does.
void TestWaveformFields::typed()
{
    QFETCH(int, i);
    QFETCH(QString, language);
    QFETCH(bool, russian);
    const Typed& c = cases().at(i);
    QtLingo::instance()->setLanguage(language);
    Dral_ICPConnection worker;
    WaveformWindow window(&worker);
    // These are the values a rejected entry must leave in place, matching the 1.5 and 600 in the
    // table.
    window.setLineWidthHz(1.5);
    window.setAcquisitionTimeMs(600);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Kept so that an entry expected to say nothing can be checked to leave the status line
    // unchanged.
    const QString before = window.statusText();
    QAbstractSpinBox* field =
        c.lineWidth ? static_cast<QAbstractSpinBox*>(window.findChild<QDoubleSpinBox*>("lineWidth"))
                    : window.findChild<QSpinBox*>("acqTime");
    QVERIFY(field);
    field->setFocus();
    auto* edit = field->findChild<QLineEdit*>();
    // Selecting all first makes the typed keys replace the shown value instead of being inserted
    // next to it.
    edit->selectAll();
    QTest::keyClicks(edit, QString::fromUtf8(c.typed));
    // Return goes to the spin box itself, not to its line edit, which commits the text.
    QTest::keyClick(field, Qt::Key_Return);

    const double stored = c.lineWidth ? window.findChild<QDoubleSpinBox*>("lineWidth")->value()
                                      : double(window.acquisitionTimeMs());
    QCOMPARE(stored, russian ? c.russian : c.english);
    const QString said = russian ? c.russianSaid : c.englishSaid;
    // An empty expected message means the status must still equal the text captured before typing.
    QCOMPARE(window.statusText(), said.isEmpty() ? before : said);
    // Leaves the shared language at English for whatever runs after this row.
    QtLingo::instance()->setLanguage(QStringLiteral("en"));
}

QTEST_MAIN(TestWaveformFields)
#include "tst_waveformfields.moc"
