// The image difference behind the configurator's review and verification:
// each kind of setting named as in the tables, bytes no setting shows, floats
// closer than the tables show them, and the CRC-32 fingerprint.
#include "acqsettings.h"
#include "channelsettings.h"
#include "eventrecord.h"
#include "imagediff.h"
#include "imagefingerprint.h"
#include "logicelementrecord.h"
#include "meassettings.h"
#include "modulerelaysettings.h"
#include "relaysettings.h"
#include "settingimages.h"
#include "vib_icp_prox_settings.h"
#include "vibsettings.h"

#include <QtTest>

#include <cmath>
#include <functional>

namespace {
using Edit = std::function<void(VIBSettings&)>;

QByteArray icpImage(const Edit& edit)
{
    VIBSettings root;
    if (edit)
        edit(root);
    return root.imageBytes(DRAL_TYPE_ICP);
}

MeasSettings* measurement(VIBSettings& root)
{
    return root.icpSettings()->acqSettings()->channel(0)->measurement(0);
}

// Relay 1's event as "Alert AND Danger" of channel 1, measurement 1; `andChannel`
// is a byte the AND element does not use, `op` the operator's code.
void storeScheme(VIBSettings& root, quint8 op, quint8 andChannel = 0)
{
    SettingImages::storeScheme(root.icpSettings()->image()->data(), 0, op, andChannel);
}

struct Case
{
    const char* name;
    Edit mine;
    Edit other;
    const char* firstLine; // what the first difference starts with
};

const Case kCases[] = {
    {"interface text", [](VIBSettings& r) { r.icpSettings()->setCustomDeviceName(QStringLiteral("Pump 3")); },
     nullptr, "Interface / Custom device name: \"Pump 3\" -> "},
    {"interface number", [](VIBSettings& r) { r.icpSettings()->setNodeId(21); }, nullptr,
     "Interface / node id: 21 -> "},
    {"flag", [](VIBSettings& r) { r.icpSettings()->setNetMaster(!r.icpSettings()->netMaster()); }, nullptr,
     "Interface / Net master: "},
    {"channel", [](VIBSettings& r) { r.icpSettings()->acqSettings()->channel(1)->setThreshold(2.5); },
     nullptr, "Channels[2] / Threshold: \"2.5 V\" -> "},
    {"measurement", [](VIBSettings& r) { measurement(r)->setChangeThreshold(12.5); }, nullptr,
     "Channels[1] / Measurements[1] / Change threshold: \"12.5 %\" -> "},
    {"float below display precision", [](VIBSettings& r) { measurement(r)->setChangeThreshold(12.5); },
     [](VIBSettings& r) { measurement(r)->setChangeThreshold(double(std::nextafter(12.5f, 13.0f))); },
     "Channels[1] / Measurements[1] / Change threshold: \"12.5 %\" -> \"12.500001 %\""},
    {"relay", [](VIBSettings& r) { r.icpSettings()->relays()->relay(0)->setBounceMs(250); }, nullptr,
     "Relays[1] / Bounce(ms): 250 -> "},
    // Between an event's bounce time and its status: no setting shows it.
    {"reserved bytes",
     [](VIBSettings& r) { r.icpSettings()->image()->bytes[EventRecord::at(0) + 70] ^= 0x5A; }, nullptr,
     "Reserved bytes from offset 3570"},
    {"scheme differs as logic", [](VIBSettings& r) { storeScheme(r, LOGIC_ELEMENT_AND); },
     [](VIBSettings& r) { storeScheme(r, LOGIC_ELEMENT_OR); },
     "Relays[1] / Logic elements[3] / Element: \"AND\" -> \"OR\""},
    // The same scheme stored differently is no difference.
    {"scheme equal as logic, operator byte", [](VIBSettings& r) { storeScheme(r, LOGIC_ELEMENT_AND); },
     [](VIBSettings& r) { storeScheme(r, LOGIC_ELEMENT_AND, 3); }, ""},
    {"scheme equal as logic, slot past the count",
     [](VIBSettings& r) {
         storeScheme(r, LOGIC_ELEMENT_AND);
         r.icpSettings()->image()->bytes[EventRecord::at(0) + EventRecord::Size - 1] ^= 0x5A;
     },
     [](VIBSettings& r) { storeScheme(r, LOGIC_ELEMENT_AND); }, ""},
    {"equal", nullptr, nullptr, ""},
};
} // namespace

class TstImageDiff : public QObject
{
    Q_OBJECT

private slots:
    void kindsOfSetting_data();
    void kindsOfSetting();
    void fingerprintIsTheFileCrc();
};

void TstImageDiff::kindsOfSetting_data()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < int(std::size(kCases)); ++i)
        QTest::newRow(kCases[i].name) << i;
}

void TstImageDiff::kindsOfSetting()
{
    QFETCH(int, index);
    const Case& c = kCases[index];
    const QByteArray mine = icpImage(c.mine);
    const QByteArray other = icpImage(c.other);
    const QStringList lines = ImageDiff::differences(DRAL_TYPE_ICP, mine, other);
    const QString expected = QString::fromUtf8(c.firstLine);
    if (expected.isEmpty()) {
        QVERIFY2(lines.isEmpty(), qPrintable(lines.join('\n')));
        // Bytes that differ are still named for a byte-for-byte check.
        QCOMPARE(ImageDiff::firstDifference(DRAL_TYPE_ICP, mine, other).isEmpty(), mine == other);
        return;
    }
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.first().startsWith(expected), qPrintable(lines.first()));
    QVERIFY(ImageDiff::firstDifferingByte(mine, other) >= 0);
    // Named without the values, as an error box shows it.
    QVERIFY(expected.startsWith(ImageDiff::firstDifference(DRAL_TYPE_ICP, mine, other)));
}

void TstImageDiff::fingerprintIsTheFileCrc()
{
    // The CRC-32 check value of IEEE 802.3.
    QCOMPARE(ImageFingerprint::of(QByteArrayLiteral("123456789")), QStringLiteral("CBF43926"));
    QVERIFY(ImageFingerprint::of(icpImage(nullptr)) !=
            ImageFingerprint::of(icpImage([](VIBSettings& r) { r.icpSettings()->setNodeId(21); })));
}

QTEST_GUILESS_MAIN(TstImageDiff)
#include "tst_imagediff.moc"
