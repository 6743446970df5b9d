/*
 * Drives each parameter table of a default ICP configuration with typed text and checks what the
 * cell stores, what it then shows, and the note it keeps under CellNotes::NoteRole, which must
 * also start its tool tip. Each case builds fresh tables through Tables, applies an optional setup
 * to the fixture, writes the text with setData and compares the result. check() also requires a
 * dataChanged signal whose roles name the note role. typedNumbers repeats every text under
 * English, Russian and the system language, so parsing and messages are seen to follow the
 * language set through QtLingo. initTestCase loads the translation catalogues, and cleanup puts
 * English back after each test.
 */
#include "cellnotes.h"
#include "channelsgenmodel.h"
#include "channelsphasetriggermodel.h"
#include "generalcfgmodel.h"
#include "interfacecfgmodel.h"
#include "measurementsgenmodel.h"
#include "measurementssetpointmodel.h"
#include "qtlingo.h"
#include "relaymodel.h"
#include "tablefixture.h"

#include <QSignalSpy>
#include <QtTest>

#include <functional>

// What a cell makes of what is typed into it: numbers in the interface language
// whatever the system's locale, a message for every refusal and for every value
// the settings store otherwise, kept as the cell's tool tip until its next edit.
// The program runs once per system locale (LANG=C and LANG=ru_RU.UTF-8).
class TstCellInput : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void typedNumbers_data();
    void typedNumbers();
    void adjustments_data();
    void adjustments();
    void refusals_data();
    void refusals();
    void noteLastsUntilTheNextEdit();
};

namespace {

// Tables::of switches on these values; any value it does not list, General included, falls to the
// general table.
enum Table { ChGen, ChTrig, MeasGen, MeasSp, Relays, Interface, General };
// Column positions of the cells the cases edit; a table's other columns are left unnamed.
enum ChGenColumn { ChType = 2, Timer = 7 };
enum ChTrigColumn { EvPerRev = 1, Hysteresis = 3 };
enum MeasGenColumn { MeasType = 2, NX = 3, SecondChan = 4, Min = 6, Max = 7, Clamp = 8, Change = 9 };
enum MeasGenFilter { HighPass = 10, LowPass = 11 };
enum MeasSpColumn { AlertType = 3, AlertUpper = 5 };
enum RelayColumn { Bounce = 4, RelayName = 5 };
// Rows of the two tables that list one setting per row; there the value sits in column 1, as the
// cases address it.
enum InterfaceRow { DeviceName, IpAddress, IpMask, NodeId };
enum GeneralRow { ScaledCode, AcqTime };

// Every table of an ICP configuration, filled from one image.
struct Tables
{
    // All models read the same fixture: the four channel and measurement tables share its
    // acquisition settings, the relay table its relay list, and the interface and general tables
    // the whole settings object. Testers are attached only after every model has its settings.
    Tables()
    {
        chGen.setSettings(f.acq());
        chTrig.setSettings(f.acq());
        measGen.setSettings(f.acq());
        measSp.setSettings(f.acq());
        relays.setRelays(f.settings.relays());
        iface.setSettings(&f.settings);
        general.setSettings(&f.settings);
        // The first element is cast so that the braced list deduces QAbstractItemModel*; the rest
        // already come back as that type from of().
        for (QAbstractItemModel* model : {static_cast<QAbstractItemModel*>(&chGen), of(ChTrig), of(MeasGen),
                                          of(MeasSp), of(Relays), of(Interface), of(General)})
            attachTester(model);
    }
    QAbstractItemModel* of(int table)
    {
        switch (table) {
        case ChGen:
            return &chGen;
        case ChTrig:
            return &chTrig;
        case MeasGen:
            return &measGen;
        case MeasSp:
            return &measSp;
        case Relays:
            return &relays;
        case Interface:
            return &iface;
        default:
            return &general;
        }
    }

    // Declared before the models, so it is built before them and destroyed after them, while they
    // still point into it.
    IcpFixture f;
    ChannelsGenModel chGen;
    ChannelsPhaseTriggerModel chTrig;
    MeasurementsGenModel measGen;
    MeasurementsSetpointModel measSp;
    RelayModel relays;
    InterfaceCfgModel iface;
    GeneralCfgModel general;
};

using Setup = std::function<void(IcpFixture&)>;

// A cell given a text: what it shows after and what it said.
struct Case
{
    const char* name;
    Setup setup;
    // table is a Table value; row and column give the cell inside that table.
    int table, row, column;
    QString typed;
    // The text shownText must give after an accepted write; refusals leave it empty, since check()
    // then compares the cell with its text before the write.
    QString shown;
    // The exact note expected; the tool tip only has to begin with it.
    QString message;
};

const Setup none = [](IcpFixture&) {
};
const Setup alertAbove = [](IcpFixture& f) {
    f.meas(0, 0)->alert()->setType(1);
};
// Picks the channel type by the name at index 2 of the channel's own list; check() then refreshes
// the channel tables.
const Setup phaseTrigger = [](IcpFixture& f) {
    f.ch(0)->setChannelTypeByName(f.ch(0)->channelTypeName(2));
};

QString ru(const char* text)
{
    return QString::fromUtf8(text);
}

// Each data row carries only an index into the case list, so the Case, with its lambda, never
// passes through the QTest data table.
void addRows(const QVector<Case>& cases)
{
    QTest::addColumn<int>("i");
    for (int i = 0; i < cases.size(); ++i)
        QTest::newRow(cases.at(i).name) << i;
}

// The cell's text as a view shows it: real numbers with six significant digits.
QString shownText(const QModelIndex& index)
{
    // Real values go through the default QLocale with 'g' and precision 6; under a locale with a
    // decimal point, 99.99 prints as "99.99", while strings such as "100 %" pass through
    // unchanged.
    const QVariant shown = index.data();
    const bool real = shown.userType() == QMetaType::Double || shown.userType() == QMetaType::Float;
    return real ? QLocale().toString(shown.toDouble(), 'g', 6) : shown.toString();
}

// Writes the case's text into its cell and checks the outcome, the message and its announcement.
void check(const Case& c, bool taken)
{
    Tables t;
    c.setup(t.f);
    // The channel pages pick their rows again when a channel changes, as their widget has them do.
    t.chGen.RefreshSettings();
    t.chTrig.RefreshSettings();
    QAbstractItemModel* model = t.of(c.table);
    const QModelIndex index = model->index(c.row, c.column);
    // Taken before the write, so a refusal can be shown to leave the text as it was.
    const QString before = shownText(index);
    // Started just before setData, so only the signals of this one write are counted.
    QSignalSpy changes(model, &QAbstractItemModel::dataChanged);
    // Adjustment cases must be accepted and refusal cases turned down.
    QCOMPARE(model->setData(index, c.typed, Qt::EditRole), taken);
    QCOMPARE(shownText(index), taken ? c.shown : before);
    QCOMPARE(index.data(CellNotes::NoteRole).toString(), c.message);
    // Only the start is compared because the tool tip may carry more after the message.
    QVERIFY(index.data(Qt::ToolTipRole).toString().startsWith(c.message));
    // The window learns of the message from the announcement of the note.
    bool announced = false;
    // The third dataChanged argument is the roles list; an empty list, meaning every role, does
    // not count as announcing the note here.
    for (const QList<QVariant>& change : qAsConst(changes))
        announced = announced || change.at(2).value<QVector<int>>().contains(CellNotes::NoteRole);
    QVERIFY(announced);
}

} // namespace

void TstCellInput::initTestCase()
{
    // Any QSettings made without an explicit format then uses INI files.
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QtLingo* lingo = QtLingo::instance();
    // Catalogues load from the directory named in DRAL_TRANSLATIONS_DIR; if it is unset, the path
    // is an empty string.
    lingo->setTranslationsDirectory(qEnvironmentVariable("DRAL_TRANSLATIONS_DIR"));
    lingo->addCatalog(QStringLiteral("qtgridkit"));
    lingo->addCatalog(QStringLiteral("DRAL_configurator"));
    lingo->setLanguage(QStringLiteral("en"));
}

void TstCellInput::cleanup()
{
    // typedNumbers switches the language on each row; resetting it here keeps every later row and
    // test starting in English.
    QtLingo::instance()->setLanguage(QStringLiteral("en"));
}

namespace {
// One text typed into a whole-number cell (relay bounce, ms) or a real-number cell
// (an alert level, m/s²): what is stored, and the message, in English and in Russian.
struct Typed
{
    // true: the bounce cell of the first relay; false: the upper alert level of the first
    // measurement.
    bool whole;
    const char* typed;
    QVariant englishStored; // invalid: refused, the cell keeps 10 ms or 50 m/s²
    QString english;        // empty: nothing said
    // Russian differs from English on comma texts: "7,1" is taken as 7.1 and "1,500" as 1.5, where
    // English refuses both.
    QVariant russianStored;
    QString russian;
};

const QVector<Typed>& typedCases()
{
    // An invalid QVariant marks a refusal in the table below.
    const QVariant kept;
    // Built once and returned by reference, since both the data function and the test index into
    // it.
    static const QVector<Typed> cases{
        {true, "25", 25, "", 25, ""},
        {true, "3,5", kept, "\"3,5\" is not a whole number: type digits only.", kept,
         ru("«3,5» — не целое число: вводите только цифры.")},
        {true, "1,500", kept, "\"1,500\" is not a whole number: type digits only.", kept,
         ru("«1,500» — не целое число: вводите только цифры.")},
        {true, "30000", kept, "\"30000\" is refused: the bounce time is 0 to 29,999 ms.", kept,
         ru("«30000» не принято: время дребезга — от 0 до 29\u00a0999 мс.")},
        {false, "7.1", 7.1f, "", 7.1f, ""},
        {false, "7,1", kept, "\"7,1\" is not a number: type it like 2.5, without thousands separators.", 7.1f,
         ""},
        {false, "1,500", kept, "\"1,500\" is not a number: type it like 2.5, without thousands separators.",
         1.5f, ""},
        {false, "1 500", kept, "\"1 500\" is not a number: type it like 2.5, without thousands separators.",
         kept, ru("«1 500» — не число: введите его как 2,5 или 2.5, без разделителей разрядов.")},
        {false, "abc", kept, "\"abc\" is not a number: type it like 2.5, without thousands separators.", kept,
         ru("«abc» — не число: введите его как 2,5 или 2.5, без разделителей разрядов.")},
        {false, "1e40", kept, "\"1e40\" is too large: a setting holds numbers from -3.4e38 to 3.4e38.", kept,
         ru("«1e40» слишком велико: настройка хранит числа от -3,4e38 до 3,4e38.")},
        {false, "250", 100.0f,
         "Stored as 100 m/s²: setpoint levels stay within the measurement's range, 0 m/s² to 100 m/s².",
         100.0f,
         ru("Сохранено как 100 м/с²: уровни уставок остаются в диапазоне измерения, от 0 м/с² до 100 м/с².")},
    };
    return cases;
}
} // namespace

void TstCellInput::typedNumbers_data()
{
    QTest::addColumn<int>("i");
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("russian");
    // The system's own language matters only where the user keeps it.
    const bool russianSystem = QLocale::system().language() == QLocale::Russian;
    const QString system = russianSystem ? QStringLiteral("system ru_RU") : QStringLiteral("system C");
    for (int i = 0; i < typedCases().size(); ++i) {
        const Typed& c = typedCases().at(i);
        // The row name tells which cell is used, "bounce" or "level", followed by the quoted text.
        const QString what = QStringLiteral("%1 \"%2\"").arg(c.whole ? "bounce" : "level", c.typed);
        QTest::addRow("%s, English, %s", qPrintable(system), qPrintable(what)) << i << "en" << false;
        QTest::addRow("%s, Russian, %s", qPrintable(system), qPrintable(what)) << i << "ru" << true;
        // This row passes an empty language to QtLingo; its expected results are the Russian ones
        // only when the system locale is Russian.
        QTest::addRow("%s, system language, %s", qPrintable(system), qPrintable(what))
            << i << "" << russianSystem;
    }
}

void TstCellInput::typedNumbers()
{
    QFETCH(int, i);
    QFETCH(QString, language);
    QFETCH(bool, russian);
    const Typed& c = typedCases().at(i);
    QtLingo::instance()->setLanguage(language);
    Tables t;
    // Known starting values of 10 ms and 50, with the alert given type code 1, so a refusal is
    // seen as the setting staying at 10 or 50.
    t.f.settings.relays()->relay(0)->setBounceMs(10);
    t.f.meas(0, 0)->alert()->setType(1);
    t.f.meas(0, 0)->alert()->setUpper(50);
    // Whole-number texts go to the relay table, real ones to the setpoint table.
    QAbstractItemModel* model = t.of(c.whole ? Relays : MeasSp);
    const QModelIndex index = model->index(0, c.whole ? int(Bounce) : int(AlertUpper));
    const QVariant stored = russian ? c.russianStored : c.englishStored;
    const QString message = russian ? c.russian : c.english;
    // A valid expected value means setData must accept the text.
    const bool taken = stored.isValid();

    QCOMPARE(model->setData(index, QString::fromUtf8(c.typed), Qt::EditRole), taken);
    // The check reads the settings object itself, not the cell, so it tests what is stored; the
    // bounce is widened to int to match the int QVariants of the table.
    if (c.whole)
        QCOMPARE(QVariant(int(t.f.settings.relays()->relay(0)->bounceMs())), taken ? stored : QVariant(10));
    else
        QCOMPARE(QVariant(t.f.meas(0, 0)->alert()->upper()), taken ? stored : QVariant(50.0f));
    QCOMPARE(index.data(CellNotes::NoteRole).toString(), message);
}

namespace {
const QVector<Case>& adjustmentCases()
{
    // Forty copies of U+0416, two UTF-8 bytes each, so 80 bytes; a 63-byte limit keeps 31 letters
    // (62 bytes), since a 32nd would need 64.
    static const QString cyrillic40 = QString(40, QChar(0x416));
    // Each case is accepted but stores something other than the text typed. "300" becomes 300 mod
    // 256 = 44; "a.b" followed by 70 x loses its dot, leaving 72 bytes, and is cut to 63, "ab" and
    // 61 x; a maximum of 5 under a minimum of 10 becomes 10.01; 7.25 Hz is kept in tenths as 7.3.
    // The type cases are said through their side effects, not the value.
    static const QVector<Case> cases{
        {"node id modulo 256", none, Interface, NodeId, 1, "300", "44",
         "Stored as 44: node ids are kept modulo 256."},
        {"device name without dots", none, Interface, DeviceName, 1, ru("Турбина 2.1"), ru("Турбина 21"),
         ru("Stored as \"Турбина 21\": a name has no dots.")},
        {"device name cut to 63 bytes", none, Interface, DeviceName, 1, cyrillic40, cyrillic40.left(31),
         QStringLiteral("Stored as \"%1\": a name holds at most 63 bytes (UTF-8).").arg(cyrillic40.left(31))},
        {"relay name without dots, cut", none, Relays, 0, RelayName, "a.b" + QString(70, 'x'),
         "ab" + QString(61, 'x'),
         QStringLiteral("Stored as \"ab%1\": a name has no dots and holds at most 63 bytes (UTF-8).")
             .arg(QString(61, 'x'))},
        {"change threshold at most 100 %", none, MeasGen, 0, Change, "250", "100 %",
         "Stored as 100 %: the change threshold is at most 100 %."},
        {"maximum at most 1e+15", none, MeasGen, 0, Max, "1e20", "1e+15",
         "Stored as 1e+15 m/s²: the maximum of Acceleration is at most 1e+15 m/s²."},
        {"maximum above the minimum", [](IcpFixture& f) { f.meas(0, 0)->setMin(10); }, MeasGen, 0, Max, "5",
         "10.01", "Stored as 10.01 m/s²: the maximum stays above the minimum (10 m/s²)."},
        {"minimum below the maximum, clamp follows", none, MeasGen, 0, Min, "200", "99.99",
         "Stored as 99.99 m/s²: the minimum stays below the maximum (100 m/s²). The clamp value moved to "
         "99.99 m/s² to stay in the range."},
        {"maximum moves the alert level",
         [](IcpFixture& f) {
             // An alert level of 80 lies above the new maximum of 50, so the write moves it and
             // the note says so.
             f.meas(0, 0)->alert()->setType(1);
             f.meas(0, 0)->alert()->setUpper(80);
         },
         MeasGen, 0, Max, "50", "50", "Alert setpoint levels moved into the range."},
        {"clamp within the range", none, MeasGen, 0, Clamp, "500", "100",
         "Stored as 100 m/s²: the clamp value stays within the range, 0 m/s² to 100 m/s²."},
        {"alert level at least its type's least", alertAbove, MeasSp, 0, AlertUpper, "0.01", "0.1 m/s²",
         "Stored as 0.1 m/s²: a setpoint level of Acceleration is at least 0.1 m/s²."},
        {"alert level within the range", alertAbove, MeasSp, 0, AlertUpper, "250", "100 m/s²",
         "Stored as 100 m/s²: setpoint levels stay within the measurement's range, 0 m/s² to 100 m/s²."},
        {"high pass at least 5 Hz", none, MeasGen, 0, HighPass, "2", "5 Hz",
         "Stored as 5 Hz: the high-pass cut-off of Acceleration is at least 5 Hz."},
        {"low pass at most 10000 Hz", none, MeasGen, 0, LowPass, "20000", "10,000 Hz",
         "Stored as 10,000 Hz: the low-pass cut-off of Acceleration is at most 10,000 Hz."},
        {"cut-off in tenths of a hertz", none, MeasGen, 0, HighPass, "7.25", "7.3 Hz",
         "Stored as 7.3 Hz: cut-off frequencies are kept in tenths of a hertz."},
        {"nX in hundredths", [](IcpFixture& f) { f.meas(0, 0)->setType(8); }, MeasGen, 0, NX, "1.234", "1.23",
         "Stored as 1.23: nX is kept in hundredths."},
        {"nX at most 10", [](IcpFixture& f) { f.meas(0, 0)->setType(8); }, MeasGen, 0, NX, "20", "10",
         "Stored as 10: nX is kept within 0.1 to 10."},
        {"phase timer at most 1000 ms", none, ChGen, 0, Timer, "5000", "1,000 ms",
         "Stored as 1,000 ms: the self phase timer runs 20 to 1,000 ms."},
        {"phase timer at least 20 ms", none, ChGen, 0, Timer, "5", "20 ms",
         "Stored as 20 ms: the self phase timer runs 20 to 1,000 ms."},
        {"events per revolution at least 1", phaseTrigger, ChTrig, 0, EvPerRev, "0", "1",
         "Stored as 1: a shaft revolution gives 1 to 65,535 events."},
        {"events per revolution at most 65535", phaseTrigger, ChTrig, 0, EvPerRev, "70000", "65,535",
         "Stored as 65,535: a shaft revolution gives 1 to 65,535 events."},
        {"hysteresis never negative", phaseTrigger, ChTrig, 0, Hysteresis, "-0.5", "0.5 V",
         "Stored as 0.5 V: the hysteresis is never negative."},
        {"Modbus scaled value out of range", none, General, ScaledCode, 1, "0", "65535",
         "Stored as 65535: a value outside 1 to 65535 is replaced by 65535."},
        {"acquisition time out of range", none, General, AcqTime, 1, "5000", "1000",
         "Stored as 1,000 ms: a time outside 1 to 4,000 ms is replaced by 1,000 ms."},
        {"measurement type sets its defaults", none, MeasGen, 0, MeasType, "Velocity", "Velocity",
         "The range and the filters now have the defaults of Velocity."},
        {"channel type disables measurements", none, ChGen, 0, ChType, "Radial Vibration", "Radial Vibration",
         "2 measurement(s) of this channel did not fit the new type and were disabled. The scale factor 100 "
         "is "
         "kept and now reads V/mm, not mV/g."},
        // The number stays; what it means does not, and the user is told.
        {"channel type changes the scale factor's unit",
         [](IcpFixture& f) { f.ch(0)->setChannelTypeByName(f.ch(0)->channelTypeName(1)); }, ChGen, 0, ChType,
         "Acceleration", "Acceleration", "The scale factor 100 is kept and now reads mV/g, not V/mm."},
    };
    return cases;
}

const QVector<Case>& refusalCases()
{
    // Each case is refused, so shown stays empty and check() compares the cell with its own text
    // before the write.
    static const QVector<Case> cases{
        {"bounce above 29999 ms", none, Relays, 0, Bounce, "30000", "",
         "\"30000\" is refused: the bounce time is 0 to 29,999 ms."},
        {"bounce negative", none, Relays, 0, Bounce, "-5", "",
         "\"-5\" is refused: the bounce time is 0 to 29,999 ms."},
        {"not a number", none, MeasGen, 0, Max, "abc", "",
         "\"abc\" is not a number: type it like 2.5, without thousands separators."},
        {"beyond a float", none, MeasGen, 0, Max, "1e40", "",
         "\"1e40\" is too large: a setting holds numbers from -3.4e38 to 3.4e38."},
        {"node id not whole", none, Interface, NodeId, 1, "4.5", "",
         "\"4.5\" is not a whole number: type digits only."},
        {"phase timer negative", none, ChGen, 0, Timer, "-1", "",
         "\"-1\" is refused: the self phase timer runs 20 to 1,000 ms."},
        {"negative cut-off", none, MeasGen, 0, LowPass, "-0.5", "",
         "\"-0.5\" is refused: a cut-off frequency is never negative."},
        {"second channel not offered",
         [](IcpFixture& f) {
             // Channel type at index 1 of the list and measurement type code 16; the
             // second-channel cell then offers only the four choices named in the message, so 5 is
             // refused.
             f.ch(0)->setChannelTypeByName(f.ch(0)->channelTypeName(1));
             f.meas(0, 0)->setType(16);
         },
         MeasGen, 0, SecondChan, "5", "", "\"5\" is not one of the choices: 1, 2, 3, 4."},
        {"condition not offered", none, MeasSp, 0, AlertType, "Sideways", "",
         "\"Sideways\" is not one of the choices: Disabled, Above, Below, Out of band, In band."},
        {"IP address part above 255", none, Interface, IpAddress, 1, "10.0.0.256", "",
         "\"10.0.0.256\" is not an IPv4 address: four numbers from 0 to 255 separated by dots, like "
         "192.168.0.10."},
        {"subnet mask with a gap", none, Interface, IpMask, 1, "255.0.255.0", "",
         "\"255.0.255.0\" is not a subnet mask: its bits must be ones followed by zeros, like 255.255.255.0; "
         "a broken mask can cut the module off its network."},
    };
    return cases;
}
} // namespace

void TstCellInput::adjustments_data()
{
    addRows(adjustmentCases());
}

// Each adjustment the settings make to a typed value is kept and said.
void TstCellInput::adjustments()
{
    QFETCH(int, i);
    // true: every adjustment case must be accepted.
    check(adjustmentCases().at(i), true);
}

void TstCellInput::refusals_data()
{
    addRows(refusalCases());
}

// A refused value leaves the cell as it was and says what is taken.
void TstCellInput::refusals()
{
    QFETCH(int, i);
    // false: every refusal case must be rejected, and its cell must show the same text as before.
    check(refusalCases().at(i), false);
}

void TstCellInput::noteLastsUntilTheNextEdit()
{
    Tables t;
    const QModelIndex bounce = t.relays.index(0, Bounce);
    const QModelIndex name = t.relays.index(0, RelayName);
    // "x" is not a whole number, so the bounce write is refused, yet it still leaves a note.
    QVERIFY(!t.relays.setData(bounce, "x", Qt::EditRole));
    // The dot is dropped, so the name write is taken, with a note.
    QVERIFY(t.relays.setData(name, "a.b", Qt::EditRole));
    // Each cell keeps its own note; another cell's edit leaves it.
    QVERIFY(bounce.data(Qt::ToolTipRole).toString().startsWith("\"x\""));
    QVERIFY(name.data(Qt::ToolTipRole).toString().startsWith("Stored as \"ab\""));
    // A plain 12 ms write to the same cell removes both its note and its tool tip, while the name
    // cell keeps its own note.
    QVERIFY(t.relays.setData(bounce, "12", Qt::EditRole));
    QVERIFY(!bounce.data(Qt::ToolTipRole).isValid());
    QVERIFY(!bounce.data(CellNotes::NoteRole).isValid());
    QVERIFY(name.data(CellNotes::NoteRole).isValid());
    // Other settings in the table: no note stays behind.
    t.relays.setRelays(t.f.settings.relays());
    QVERIFY(!name.data(CellNotes::NoteRole).isValid());
}

// Generates main(): it makes the application object and runs the private slots, with each _data
// slot feeding its test, initTestCase first and cleanup after each test.
QTEST_MAIN(TstCellInput)
#include "tst_cellinput.moc"
