// The catalogue of settings against the image layout and as the difference
// engine uses it: every setting of every module type, one at a time.
#include "defaultimage.h"
#include "eventrecord.h"
#include "imagediff.h"
#include "littleendian.h"
#include "logicelementrecord.h"
#include "settingcatalogue.h"
#include "settingscomparison.h"
#include "settingslayout.h"
#include "settingtransfer.h"

#include "settingimages.h"

#include <QRandomGenerator>
#include <QtTest>

using namespace SettingImages;

namespace {

// Checks the setting catalogue of each module type against the raw settings image, and against the
// comparison, transfer and diff code that uses it. Each test runs once per entry of kTypes. The
// layout test claims every bit of every setting's span and every reserved range, and needs every
// byte covered with no bit claimed twice. The next two tests change images one setting at a time,
// then check that SettingsComparison reports exactly that setting and that SettingTransfer::take
// copies exactly its bits. The last two tests check value texts that depend on other bytes of the
// image.
const t_DRAL_Type kTypes[] = {DRAL_TYPE_ICP, DRAL_TYPE_REL, DRAL_TYPE_PROX};

// Gives the row name for a type; any type other than ICP or REL is named PROX, so only the three
// types of kTypes get distinct names.
QString nameOf(t_DRAL_Type type)
{
    return type == DRAL_TYPE_ICP ? "ICP" : type == DRAL_TYPE_REL ? "REL" : "PROX";
}

// Byte ranges of the image that no setting holds, read off the record layouts.
struct Range
{
    // Byte offset within the image; interface record fields are used as they stand, with no record
    // offset added.
    int offset;
    // Count of bytes, taken from the gap between the end of one field and the start of the next.
    int length;
};

// Lists the gaps between settings inside each record for a type, so that layout can demand that
// settings and gaps together cover the image. Types other than REL have Modbus, acquisition,
// channel and measurement records, each with its own gaps. REL has none of these, so the whole
// stretch from the Modbus record to the network record is one reserved range. Events past
// relayCount(type) are reserved as whole records, and used events leave free the bytes between the
// bounce word and the logic count.
QVector<Range> reservedRanges(t_DRAL_Type type)
{
    // Each gap starts after the width of the field before it: IpMask is followed by 4 bytes of
    // mask, so the first gap runs from IpMask + 4 up to Port.
    QVector<Range> out{{InterfaceRecord::IpMask + 4, InterfaceRecord::Port - InterfaceRecord::IpMask - 4},
                       {InterfaceRecord::Port + 2, InterfaceRecord::Size - InterfaceRecord::Port - 2},
                       {NetworkRecord::Offset + NetworkRecord::Flags + 2, NetworkRecord::Size - 4}};
    const bool channels = type != DRAL_TYPE_REL;
    if (channels) {
        out += {{ModbusRecord::Offset + 2, ModbusRecord::Size - 2},
                {AcquisitionRecord::Offset + AcquisitionRecord::AcqTime + 2,
                 AcquisitionRecord::Size - AcquisitionRecord::AcqTime - 2}};
        // For each channel, this reserves the gap after the one-byte phase source channel and the
        // gap after the two-byte channel type. For each measurement, it reserves the gaps after
        // the two-byte words and after HighPass and LowPass, which take 4 bytes each here.
        for (int n = 0; n < ChannelRecord::Count; ++n) {
            const int c = ChannelRecord::at(n);
            out += {{c + ChannelRecord::PhaseSourceChannel + 1,
                     ChannelRecord::ChannelType - ChannelRecord::PhaseSourceChannel - 1},
                    {c + ChannelRecord::ChannelType + 2, ChannelRecord::Measurements - ChannelRecord::ChannelType - 2}};
            for (int m = 0; m < MeasurementRecord::Count; ++m) {
                const int r = MeasurementRecord::at(n, m);
                out += {{r + MeasurementRecord::Type + 2, MeasurementRecord::Alert - 2},
                        {r + MeasurementRecord::Alert + 2, 2},
                        {r + MeasurementRecord::Danger + 2, 2},
                        {r + MeasurementRecord::HighPass + 4, MeasurementRecord::LowPassOn - MeasurementRecord::HighPass - 4},
                        {r + MeasurementRecord::LowPass + 4, MeasurementRecord::NX - MeasurementRecord::LowPass - 4},
                        {r + MeasurementRecord::SecondChannel + 2,
                         MeasurementRecord::Size - MeasurementRecord::SecondChannel - 2}};
            }
        }
    } else {
        out += {{ModbusRecord::Offset, NetworkRecord::Offset - ModbusRecord::Offset}};
    }
    const int relays = SettingCatalogue::relayCount(type);
    for (int k = 0; k < EventRecord::Count; ++k) {
        // An event with an index at or above the relay count is reserved whole, so no setting of
        // this type may lie in it.
        if (k >= relays) {
            out += {{EventRecord::at(k), EventRecord::Size}};
            continue;
        }
        out += {{EventRecord::at(k) + EventRecord::Bounce + 2, EventRecord::LogicCount - EventRecord::Bounce - 2}};
    }
    return out;
}

} // namespace

// Qt Test class; each slot that has a _data twin runs once for every row the twin adds.
class TstSettingCatalogue : public QObject
{
    Q_OBJECT

private slots:
    void layout_data();
    void layout();
    void oneSettingOneRow_data();
    void oneSettingOneRow();
    void takeCopiesOnlyTheSetting_data();
    void takeCopiesOnlyTheSetting();
    void nodeRelativeNames();
    void textsOfValues_data();
    void textsOfValues();
};

// Adds one row per module type, named by nameOf, with the type passed as an int.
void TstSettingCatalogue::layout_data()
{
    QTest::addColumn<int>("type");
    for (t_DRAL_Type t : kTypes)
        QTest::newRow(qPrintable(nameOf(t))) << int(t);
}

// Settings and reserved ranges together cover the image once: no setting reaches into
// another's bits or into bytes the records leave unused.
void TstSettingCatalogue::layout()
{
    QFETCH(int, type);
    const auto t = t_DRAL_Type(type);
    // Owners are instance index + 1 so that 0 can mean free, and reserved ranges use 0xFFFF; a
    // second claim on any bit fails and names the later claimant.
    QVector<quint16> owner(t_dral_settings::Size * 8, 0); // which instance holds each bit, 0: none
    // Tracked per byte: a byte counts as covered even when only some of its bits are claimed,
    // since other bits of a flag word may stay free.
    QVector<bool> covered(t_dral_settings::Size, false);
    const QVector<SettingInstance>& all = SettingCatalogue::instances(t);
    // QVERIFY2 inside the lambda returns only from the lambda, so every caller checks
    // QTest::currentTestFailed after each call and stops there.
    const auto claim = [&owner](int byte, int bits, int who, const QString& what) {
        for (int b = 0; b < 8; ++b) {
            if (!(bits & (1 << b)))
                continue;
            quint16& holder = owner[byte * 8 + b];
            QVERIFY2(holder == 0, qPrintable(QStringLiteral("%1 overlaps at byte %2 bit %3").arg(what).arg(byte).arg(b)));
            holder = quint16(who);
        }
    };
    for (int i = 0; i < all.size(); ++i) {
        const SettingSpan span = SettingCatalogue::span(all.at(i));
        QVERIFY(span.offset >= 0 && span.offset + span.length <= t_dral_settings::Size);
        for (int k = 0; k < span.length; ++k) {
            // A zero mask takes whole bytes. Otherwise the low byte of the mask applies to the
            // first byte and the high byte to every later one: mask 0x0180 over two bytes claims
            // bit 7 of the first byte and bit 0 of the second.
            const int bits = !span.mask ? 0xFF : k == 0 ? span.mask & 0xFF : span.mask >> 8;
            claim(span.offset + k, bits, i + 1, instanceText(all.at(i)));
            covered[span.offset + k] = true;
            if (QTest::currentTestFailed())
                return;
        }
    }
    // Reserved bytes are claimed whole, so a setting that reaches into a gap, or two gaps that
    // overlap, fail here.
    for (const Range& r : reservedRanges(t)) {
        for (int k = 0; k < r.length; ++k) {
            claim(r.offset + k, 0xFF, 0xFFFF, QStringLiteral("reserved range at %1").arg(r.offset));
            covered[r.offset + k] = true;
            if (QTest::currentTestFailed())
                return;
        }
    }
    // Every byte is a setting's or reserved; in a word of flags, other bits stay free.
    for (int byte = 0; byte < t_dral_settings::Size; ++byte)
        QVERIFY2(covered[byte], qPrintable(QStringLiteral("byte %1 is neither a setting's nor reserved").arg(byte)));
    // The catalogue's own heldBits list must have exactly one entry per image byte.
    QCOMPARE(SettingCatalogue::heldBits(t).size(), int(t_dral_settings::Size));
}

// Same rows as layout_data: one for each entry of kTypes.
void TstSettingCatalogue::oneSettingOneRow_data()
{
    QTest::addColumn<int>("type");
    for (t_DRAL_Type t : kTypes)
        QTest::newRow(qPrintable(nameOf(t))) << int(t);
}

// Each setting changed alone in a random image is one row naming it, in the
// comparison and in the command line's differences; taking it makes the images equal.
void TstSettingCatalogue::oneSettingOneRow()
{
    QFETCH(int, type);
    const auto t = t_DRAL_Type(type);
    // Seeded per type, so a failing instance gets the same images on every run.
    QRandomGenerator random(20261216u + quint32(type));
    for (const SettingInstance& s : SettingCatalogue::instances(t)) {
        // A fresh random image for each instance, plus a copy that withOneChange alters in that
        // instance only.
        const QByteArray mine = randomImage(t, random);
        const QByteArray other = withOneChange(mine, s, random);
        const SettingsComparison diff = SettingsComparison::of(t, mine, other);
        // There must be exactly one changed row and it must be this instance; every other instance
        // counts as unchanged.
        QVERIFY2(diff.changed() == 1, qPrintable(instanceText(s)));
        const SettingDifference& row = diff.rows().first();
        QVERIFY2(row.instance() == s, qPrintable(instanceText(s)));
        QCOMPARE(row.setting, QString::fromLatin1(SettingCatalogue::field(s.id).key));
        QCOMPARE(diff.unchanged(), SettingCatalogue::instances(t).size() - 1);
        const QStringList lines = ImageDiff::differences(t, mine, other);
        QVERIFY2(!lines.isEmpty(), qPrintable(instanceText(s)));
        // Each diff line starts either with the full path or with the path minus its last " / "
        // section, which section(..., 0, -2) drops: for a path "A / B / C", the prefix "A / B"
        // also passes.
        for (const QString& line : lines)
            QVERIFY2(line.startsWith(SettingCatalogue::path(s).section(QLatin1String(" / "), 0, -2)) ||
                         line.startsWith(SettingCatalogue::path(s)),
                     qPrintable(line));
        // Taking the single row must turn mine into other byte for byte, so the row's span covers
        // every bit that withOneChange altered.
        QByteArray taken = mine;
        QVERIFY(SettingTransfer::take(row, other, taken));
        QCOMPARE(taken, other);
    }
}

// Same rows again: one per module type.
void TstSettingCatalogue::takeCopiesOnlyTheSetting_data()
{
    QTest::addColumn<int>("type");
    for (t_DRAL_Type t : kTypes)
        QTest::newRow(qPrintable(nameOf(t))) << int(t);
}

// Against an image that differs in every byte, taking one row changes exactly that
// setting's bytes and bits, and afterwards that row alone is gone.
void TstSettingCatalogue::takeCopiesOnlyTheSetting()
{
    QFETCH(int, type);
    const auto t = t_DRAL_Type(type);
    // Starts from the default image; scrambled makes every byte differ, so every instance and the
    // reserved bytes differ too.
    const QByteArray mine = bytesOf(DefaultImage::make(t));
    const QByteArray other = scrambled(mine);
    const SettingsComparison diff = SettingsComparison::of(t, mine, other);
    // The reserved bytes form one extra row, marked by the field SettingId::Count.
    QCOMPARE(diff.changed(), SettingCatalogue::instances(t).size() + 1); // and the reserved bytes
    for (const SettingDifference& row : diff.rows()) {
        QByteArray taken = mine;
        // take refuses the reserved row and must leave the image exactly as it was.
        QCOMPARE(SettingTransfer::take(row, other, taken), row.field != SettingId::Count);
        if (row.field == SettingId::Count) {
            QCOMPARE(taken, mine);
            continue;
        }
        const SettingSpan span = SettingCatalogue::span(row.instance());
        int wrong = -1;
        // Stops at the first byte that disagrees. Outside the span the byte stays mine; inside it,
        // the masked bits come from other and the rest stay mine. With mask 0x0004, a byte of 0x10
        // in mine and 0xFF in other gives 0x14.
        for (int i = 0; i < t_dral_settings::Size && wrong < 0; ++i) {
            const int k = i - span.offset;
            const int bits = k < 0 || k >= span.length ? 0 : !span.mask ? 0xFF : k == 0 ? span.mask & 0xFF : span.mask >> 8;
            const int expected = (quint8(mine.at(i)) & ~bits) | (quint8(other.at(i)) & bits);
            if (quint8(taken.at(i)) != expected)
                wrong = i;
        }
        QVERIFY2(wrong < 0, qPrintable(QStringLiteral("%1: byte %2").arg(instanceText(row.instance())).arg(wrong)));
        const SettingsComparison after = SettingsComparison::of(t, taken, other);
        // Taking one row removes exactly one row from the comparison.
        QCOMPARE(after.changed(), diff.changed() - 1);
    }
}

// The phase source reads "Self Node id = 17" or "Node id = 17" by the module's own
// node id; the bytes decide whether it differs.
void TstSettingCatalogue::nodeRelativeNames()
{
    QByteArray mine = bytesOf(DefaultImage::make(DRAL_TYPE_ICP));
    const int source = ChannelRecord::at(0) + ChannelRecord::PhaseSourceNode;
    const int nodeId = NetworkRecord::Offset + NetworkRecord::NodeId;
    // The phase source node of channel 0 and the module's node id are both 17, so in mine the
    // source is the module itself.
    mine[source] = 17;
    mine[nodeId] = 17;
    QByteArray other = mine;
    // Only the node id changes; the phase source byte stays 17 in both images.
    other[nodeId] = 18;
    const SettingsComparison diff = SettingsComparison::of(DRAL_TYPE_ICP, mine, other);
    // A single NodeId row: the phase source is no row, although its text differs between the
    // images, because rows follow the bytes.
    QCOMPARE(diff.changed(), 1);
    QCOMPARE(diff.rows().first().field, SettingId::NodeId);
    QCOMPARE(ImageDiff::differences(DRAL_TYPE_ICP, mine, other),
             QStringList{QStringLiteral("Interface / node id: 17 -> 18")});
    const SettingInstance s{SettingId::PhaseSourceNode, {0, -1, -1}};
    // The same stored 17 reads as self in mine, where it equals the node id, and as a plain node
    // in other, where the node id is 18.
    QCOMPARE(SettingCatalogue::text(s, data(mine), DRAL_TYPE_ICP), QStringLiteral("Self Node id = 17"));
    QCOMPARE(SettingCatalogue::text(s, data(other), DRAL_TYPE_ICP), QStringLiteral("Node id = 17"));
}

void TstSettingCatalogue::textsOfValues_data()
{
    // Each row names a setting, the channel type byte to store for channel 0, the expected dump
    // value and the expected report text.
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("channelType");
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("text");

    QTest::newRow("flag") << int(SettingId::HighPassOn) << 0 << "true"
                          << "On";
    QTest::newRow("frequency in tenths") << int(SettingId::HighPass) << 0 << "5 Hz"
                                         << "5 Hz";
    QTest::newRow("scale factor, acceleration") << int(SettingId::ScaleFactor) << 0 << "100 mV/g"
                                                << "100 mV/g";
    QTest::newRow("scale factor, radial") << int(SettingId::ScaleFactor) << 1 << "100 V/mm"
                                          << "100 V/mm";
    // Channel type 7 gets no unit on the scale factor, unlike types 0 and 1 in the rows above.
    QTest::newRow("scale factor, unknown channel type has no unit") << int(SettingId::ScaleFactor) << 7 << "100"
                                                                   << "100";
    QTest::newRow("measurement unit") << int(SettingId::Maximum) << 0 << "100 m/s²"
                                      << "100 m/s²";
    QTest::newRow("unknown channel type") << int(SettingId::ChannelType) << 9 << "Error value"
                                          << "Error value";
    // The dump holds the bare number, while the report adds ms.
    QTest::newRow("number without unit in the dump") << int(SettingId::AcqTime) << 0 << "4000"
                                                     << "4000 ms";
}

// The dump's value and the report's text of one setting, units by the rules of the catalogue.
void TstSettingCatalogue::textsOfValues()
{
    QFETCH(int, id);
    QFETCH(int, channelType);
    QFETCH(QString, json);
    QFETCH(QString, text);
    QByteArray image = bytesOf(DefaultImage::make(DRAL_TYPE_ICP));
    // The channel type byte of channel 0 decides the units of the channel and measurement settings
    // read below.
    image[ChannelRecord::at(0) + ChannelRecord::ChannelType] = char(channelType);
    const SettingId setting = SettingId(id);
    const SettingField& f = SettingCatalogue::field(setting);
    // Measurement settings are read at channel 0, measurement 0, and channel settings at channel
    // 0; all others use a default place. -1 fills the positions that do not apply.
    const SettingPlace place = f.page == SettingPage::Measurements ? SettingPlace{0, 0, -1}
                               : f.page == SettingPage::Channels   ? SettingPlace{0, -1, -1}
                                                                   : SettingPlace{};
    const QJsonValue value = SettingCatalogue::json({setting, place}, data(image), DRAL_TYPE_ICP);
    // Flattens the JSON value into the form the json column holds; doubles go through
    // QString::number, so 100.0 reads as 100.
    const QString jsonText = value.isBool()     ? QString(value.toBool() ? "true" : "false")
                             : value.isDouble() ? QString::number(value.toDouble())
                                                : value.toString();
    QCOMPARE(jsonText, json);
    QCOMPARE(SettingCatalogue::text({setting, place}, data(image), DRAL_TYPE_ICP), text);
}

QTEST_GUILESS_MAIN(TstSettingCatalogue)
#include "tst_settingcatalogue.moc"
