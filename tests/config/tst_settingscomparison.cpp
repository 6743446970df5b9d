// Differences as rows for the compare view: where each kind of setting is
// shown, the counts, event schemes compared as logic, and taking settings
// from the other image back into the edited one.
#include "acqsettings.h"
#include "channelrecord.h"
#include "channelsettings.h"
#include "eventrecord.h"
#include "logicelementrecord.h"
#include "meassettings.h"
#include "modulerelaysettings.h"
#include "relaysettings.h"
#include "setpointsettings.h"
#include "settingimages.h"
#include "settingscomparison.h"
#include "settingtransfer.h"
#include "vib_icp_prox_settings.h"
#include "vib_rel_settings.h"
#include "vibsettings.h"

#include <QtTest>

#include <functional>

namespace {
using Edit = std::function<void(VIBSettings&)>;
using Page = SettingDifference::Page;

// Builds settings images through the VIBSettings object tree, then checks the rows that
// SettingsComparison makes from two images and what SettingTransfer::take does with each row.
// kCases pairs edits with the page, positions, name and texts of the single row they must give.
// kEqual lists image pairs that must compare equal although their bytes may differ. Each image
// starts from a fresh VIBSettings, so a null Edit gives the default image and two images differ
// only by their edits. scrambled gives an image that differs in every byte.
QByteArray imageOf(t_DRAL_Type type, const Edit& edit)
{
    VIBSettings root;
    if (edit)
        edit(root);
    return root.imageBytes(type);
}

// Reaches the channel through the ICP settings; every case that calls it has the ICP type.
ChannelSettings* channel(VIBSettings& root, int n)
{
    return root.icpSettings()->acqSettings()->channel(n);
}

MeasSettings* measurement(VIBSettings& root, int n, int m)
{
    return channel(root, n)->measurement(m);
}

// Writes the logic scheme of event k, with operator op and the spare byte, straight into the
// settings object's own image before imageBytes serializes it.
void storeScheme(SettingsInterface& s, int k, quint8 op, quint8 spare = 0)
{
    SettingImages::storeScheme(s.image()->data(), k, op, spare);
}

// Flattens a row value to text: bools become true or false, doubles go through QString::number,
// and strings stay as they are. The expected texts in kCases use this form.
QString text(const QJsonValue& v)
{
    if (v.isBool())
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    if (v.isDouble())
        return QString::number(v.toDouble());
    return v.toString();
}

// Renders one row as page number, channel, measurement, relay, name and both values; used in
// failure messages and, in takeOneLeavesTheOthers, to tell rows apart.
QString rowText(const SettingDifference& r)
{
    return QStringLiteral("%1 c%2 m%3 r%4 %5: %6 -> %7")
        .arg(int(r.page))
        .arg(r.channel)
        .arg(r.measurement)
        .arg(r.relay)
        .arg(r.setting, text(r.mine), text(r.other));
}

QString rowsText(const SettingsComparison& c)
{
    QStringList lines;
    for (const SettingDifference& r : c.rows())
        lines << rowText(r);
    return lines.join('\n');
}

// One kind of setting: the edit for each side, null for an untouched default, and the single row
// those edits must give.
struct Case
{
    const char* name;
    t_DRAL_Type type;
    Edit mine;
    Edit other;
    Page page;
    int channel, measurement, relay;
    const char* setting;
    // Expected value texts; null skips the check.
    const char* mineText;
    const char* otherText;
};

// Each case must give exactly one row; between them, the cases cover the interface, general,
// channel, measurement, relay, event and reserved pages.
const Case kCases[] = {
    {"interface text", DRAL_TYPE_ICP,
     [](VIBSettings& r) { r.icpSettings()->setCustomDeviceName(QStringLiteral("Pump 3")); }, nullptr,
     SettingDifference::Interface, -1, -1, -1, "Custom device name", "Pump 3", ""},
    {"interface address", DRAL_TYPE_PROX,
     [](VIBSettings& r) { r.proxSettings()->setIpAddress(QStringLiteral("10.0.0.7")); }, nullptr,
     SettingDifference::Interface, -1, -1, -1, "IP Address", "10.0.0.7", "192.168.0.1"},
    {"node id", DRAL_TYPE_REL, [](VIBSettings& r) { r.relSettings()->setNodeId(21); }, nullptr,
     SettingDifference::Interface, -1, -1, -1, "node id", "21", "17"},
    {"net master bit", DRAL_TYPE_ICP, nullptr, [](VIBSettings& r) { r.icpSettings()->setNetMaster(true); },
     SettingDifference::Interface, -1, -1, -1, "Net master", "false", "true"},
    {"general", DRAL_TYPE_ICP, [](VIBSettings& r) { r.icpSettings()->acqSettings()->setAcqTime(2000); },
     nullptr, SettingDifference::General, -1, -1, -1, "Waveform acquisition time (ms)", "2000", "4000"},
    {"channel enable bit", DRAL_TYPE_ICP, [](VIBSettings& r) { channel(r, 2)->setEnabled(true); }, nullptr,
     SettingDifference::Channels, 2, -1, -1, "En", "true", "false"},
    {"channel float", DRAL_TYPE_ICP, [](VIBSettings& r) { channel(r, 1)->setThreshold(2.5); }, nullptr,
     SettingDifference::Channels, 1, -1, -1, "Threshold", "2.5 V", nullptr},
    // The float and the word stored beside it are one setting: taking it copies both.
    {"scale factor with its companion word", DRAL_TYPE_ICP, nullptr,
     [](VIBSettings& r) {
         channel(r, 0)->setScaleFactor(250);
         // The companion byte changes along with the float, yet the case expects one row, so the
         // comparison must count this byte under Scale factor and not as reserved.
         r.icpSettings()->image()->bytes[ChannelRecord::at(0) + ChannelRecord::ScaleReserved] = 7;
     },
     SettingDifference::Channels, 0, -1, -1, "Scale factor", "100 mV/g", "250 mV/g"},
    {"measurement float", DRAL_TYPE_ICP,
     [](VIBSettings& r) { measurement(r, 3, 7)->setChangeThreshold(12.5); }, nullptr,
     SettingDifference::Measurements, 3, 7, -1, "Change threshold", "12.5 %", nullptr},
    {"float below display precision", DRAL_TYPE_ICP,
     [](VIBSettings& r) { measurement(r, 0, 0)->setChangeThreshold(12.5); },
     [](VIBSettings& r) { measurement(r, 0, 0)->setChangeThreshold(double(std::nextafter(12.5f, 13.0f))); },
     SettingDifference::Measurements, 0, 0, -1, "Change threshold", "12.5 %", "12.500001 %"},
    {"filter switch", DRAL_TYPE_PROX,
     [](VIBSettings& r) {
         // Flips the low-pass switch of PROX channel 0, measurement 1 from whatever its default
         // is, so the case does not depend on that default.
         auto* m = r.proxSettings()->acqSettings()->channel(0)->measurement(1);
         m->setLowPassOn(!m->lowPassOn());
     },
     nullptr, SettingDifference::Measurements, 0, 1, -1, "Low Pass / On", nullptr, nullptr},
    {"setpoint level", DRAL_TYPE_ICP, [](VIBSettings& r) { measurement(r, 0, 0)->danger()->setUpper(7.25); },
     nullptr, SettingDifference::Measurements, 0, 0, -1, "Danger: Upper", nullptr, nullptr},
    {"relay", DRAL_TYPE_ICP, [](VIBSettings& r) { r.icpSettings()->relays()->relay(0)->setBounceMs(250); },
     nullptr, SettingDifference::Relays, -1, -1, 0, "Bounce(ms)", "250", nullptr},
    {"relay flag", DRAL_TYPE_REL,
     [](VIBSettings& r) { r.relSettings()->relays()->relay(4)->setInverse(true); }, nullptr,
     SettingDifference::Relays, -1, -1, 4, "Inverse", "true", "false"},
    {"scheme differs as logic", DRAL_TYPE_REL,
     [](VIBSettings& r) { storeScheme(*r.relSettings(), 2, LOGIC_ELEMENT_AND); },
     [](VIBSettings& r) { storeScheme(*r.relSettings(), 2, LOGIC_ELEMENT_OR); }, SettingDifference::Events,
     -1, -1, 2, "Event logic", "Self ch 1 meas 1 Alert, Self ch 1 meas 1 Danger, AND",
     "Self ch 1 meas 1 Alert, Self ch 1 meas 1 Danger, OR"},
    {"scheme against none", DRAL_TYPE_ICP,
     [](VIBSettings& r) { storeScheme(*r.icpSettings(), 0, LOGIC_ELEMENT_AND); }, nullptr,
     SettingDifference::Events, -1, -1, 0, "Event logic", nullptr, ""},
    {"reserved bytes", DRAL_TYPE_ICP,
     [](VIBSettings& r) { r.icpSettings()->image()->bytes[EventRecord::at(0) + 70] ^= 0x5A; }, nullptr,
     SettingDifference::Reserved, -1, -1, -1, "Reserved bytes from offset 3570", "", ""},
};

// Equal as logic although stored differently, and plainly equal.
const struct
{
    const char* name;
    Edit mine;
    Edit other;
} kEqual[] = {
    {"equal", nullptr, nullptr},
    {"scheme, unused operator byte",
     [](VIBSettings& r) { storeScheme(*r.icpSettings(), 0, LOGIC_ELEMENT_AND); },
     [](VIBSettings& r) {
         // Same operator as in mine but a different spare byte, which the comparison must ignore.
         storeScheme(*r.icpSettings(), 0, LOGIC_ELEMENT_AND, 3);
     }},
    {"scheme, slot past the count",
     [](VIBSettings& r) {
         storeScheme(*r.icpSettings(), 0, LOGIC_ELEMENT_AND);
         // Flips the last byte of event 0's record, beyond the logic elements the scheme uses; the
         // pair must still compare equal.
         r.icpSettings()->image()->bytes[EventRecord::at(0) + EventRecord::Size - 1] ^= 0x5A;
     },
     [](VIBSettings& r) {
         storeScheme(*r.icpSettings(), 0, LOGIC_ELEMENT_AND);
     }},
};

// Every byte of the image differs: every setting of the type is a row.
QByteArray scrambled(const QByteArray& image)
{
    // XORs each byte with 0x5A, 0x5B and 0x5C in turn; every one of these is nonzero, so every
    // byte changes. Byte 4, for example, uses 0x5B.
    QByteArray out = image;
    for (int i = 0; i < out.size(); ++i)
        out[i] = char(out.at(i) ^ (0x5A + i % 3));
    return out;
}
} // namespace

class TstSettingsComparison : public QObject
{
    Q_OBJECT

private slots:
    void kindsOfSetting_data();
    void kindsOfSetting();
    void equalSettings_data();
    void equalSettings();
    void takeEverySettingOfAType_data();
    void takeEverySettingOfAType();
    void takeOneLeavesTheOthers();
};

void TstSettingsComparison::kindsOfSetting_data()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < int(std::size(kCases)); ++i)
        QTest::newRow(kCases[i].name) << i;
}

// One edit, one row, placed where the tables show it; every other setting counts as equal;
// taking the row from the other side makes the two images compare equal.
void TstSettingsComparison::kindsOfSetting()
{
    QFETCH(int, index);
    const Case& c = kCases[index];
    const QByteArray mine = imageOf(c.type, c.mine);
    const QByteArray other = imageOf(c.type, c.other);
    const SettingsComparison diff = SettingsComparison::of(c.type, mine, other);
    QVERIFY2(diff.changed() == 1, qPrintable(rowsText(diff)));
    const SettingDifference& row = diff.rows().first();
    QCOMPARE(row.page, c.page);
    QCOMPARE(row.channel, c.channel);
    QCOMPARE(row.measurement, c.measurement);
    QCOMPARE(row.relay, c.relay);
    QCOMPARE(row.setting, QString::fromUtf8(c.setting));
    if (c.mineText)
        QCOMPARE(text(row.mine), QString::fromUtf8(c.mineText));
    if (c.otherText)
        QCOMPARE(text(row.other), QString::fromUtf8(c.otherText));
    // The two values must differ unless the row is reserved, where both texts are empty.
    QVERIFY(row.mine != row.other || c.page == SettingDifference::Reserved);

    // Comparing mine with itself counts every setting as unchanged, which gives the number of
    // settings for the type.
    const int total = SettingsComparison::of(c.type, mine, mine).unchanged();
    // A changed setting moves one count from unchanged to changed and keeps the total. A reserved
    // row comes on top of all settings left unchanged, so the sum is one higher.
    QCOMPARE(diff.unchanged() + diff.changed(), c.page == SettingDifference::Reserved ? total + 1 : total);

    QByteArray taken = mine;
    // take copies setting rows and refuses reserved ones, which leave the image untouched.
    QCOMPARE(SettingTransfer::take(row, other, taken), c.page != SettingDifference::Reserved);
    if (c.page == SettingDifference::Reserved) {
        QCOMPARE(taken, mine);
        return;
    }
    const SettingsComparison after = SettingsComparison::of(c.type, taken, other);
    // After the take, no row is left at all.
    QVERIFY2(after.changed() == 0, qPrintable(rowsText(after)));
}

void TstSettingsComparison::equalSettings_data()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < int(std::size(kEqual)); ++i)
        QTest::newRow(kEqual[i].name) << i;
}

void TstSettingsComparison::equalSettings()
{
    QFETCH(int, index);
    const SettingsComparison diff =
        SettingsComparison::of(DRAL_TYPE_ICP, imageOf(DRAL_TYPE_ICP, kEqual[index].mine),
                               imageOf(DRAL_TYPE_ICP, kEqual[index].other));
    // There must be no rows, yet settings are still counted, which shows the comparison ran over
    // the image.
    QVERIFY2(diff.changed() == 0, qPrintable(rowsText(diff)));
    QVERIFY(diff.unchanged() > 0);
}

void TstSettingsComparison::takeEverySettingOfAType_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("ICP") << int(DRAL_TYPE_ICP);
    QTest::newRow("REL") << int(DRAL_TYPE_REL);
    QTest::newRow("PROX") << int(DRAL_TYPE_PROX);
}

// Each named setting maps to the bytes that hold it: taking every row of a
// completely different image leaves only the bytes that no setting shows.
void TstSettingsComparison::takeEverySettingOfAType()
{
    QFETCH(int, type);
    const auto t = t_DRAL_Type(type);
    const QByteArray mine = imageOf(t, nullptr);
    // Every byte differs, so every setting of the type is a row.
    const QByteArray other = scrambled(mine);
    const SettingsComparison diff = SettingsComparison::of(t, mine, other);
    QVERIFY(diff.changed() > 0);
    QByteArray taken = mine;
    // Rows are taken one after another into the same image; only the reserved row is refused.
    for (const SettingDifference& row : diff.rows())
        QVERIFY2(SettingTransfer::take(row, other, taken) == (row.page != SettingDifference::Reserved),
                 qPrintable(rowText(row)));
    const SettingsComparison after = SettingsComparison::of(t, taken, other);
    // Only the reserved row remains: the bytes that no setting covers.
    QVERIFY2(after.changed() == 1 && after.rows().first().page == SettingDifference::Reserved,
             qPrintable(rowsText(after)));
}

void TstSettingsComparison::takeOneLeavesTheOthers()
{
    // Bits that share a word: the channel enable mask, a relay's flags.
    const QByteArray mine = imageOf(DRAL_TYPE_REL, nullptr);
    // Four flags on two relays, set so that several of them share words of the image.
    const QByteArray other = imageOf(DRAL_TYPE_REL, [](VIBSettings& r) {
        r.relSettings()->relays()->relay(1)->setEnabled(true);
        r.relSettings()->relays()->relay(3)->setActiveStateFix(true);
        r.relSettings()->relays()->relay(3)->setEnabled(true);
        r.relSettings()->relays()->relay(3)->setInverse(true);
    });
    const SettingsComparison diff = SettingsComparison::of(DRAL_TYPE_REL, mine, other);
    QCOMPARE(diff.changed(), 4);
    for (int i = 0; i < diff.changed(); ++i) {
        QByteArray taken = mine;
        // Each row is taken alone into a fresh copy of mine.
        QVERIFY(SettingTransfer::take(diff.rows().at(i), other, taken));
        const SettingsComparison after = SettingsComparison::of(DRAL_TYPE_REL, taken, other);
        // Exactly the taken row disappears and the other three stay, so copying one bit leaves its
        // neighbours in the same word alone.
        QCOMPARE(after.changed(), 3);
        for (const SettingDifference& left : after.rows())
            QVERIFY2(rowText(left) != rowText(diff.rows().at(i)), qPrintable(rowText(left)));
    }
}

QTEST_GUILESS_MAIN(TstSettingsComparison)
#include "tst_settingscomparison.moc"
