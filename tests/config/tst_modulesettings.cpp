/*
 * Checks the module-wide, Modbus, acquisition and channel settings of the ICP, REL and PROX
 * images: how each setter limits, refuses or rewrites its input, and the names offered for
 * choices. Every test makes a fresh VIBSettings root and reads results back through accessors or
 * as raw bytes at the record offsets. Unusual or reserved bytes are planted by a round trip before
 * the setter under test runs: toBytes, edit the array, then fromBytes. Data-driven slots pair a
 * _data method of rows with a body that fetches them.
 */
#include "defaultimage.h"
#include "settingslayout.h"
#include "settingstree.h"

#include <QtTest>

// Module-wide, Modbus, acquisition and channel settings: limits, refusals and names.
class TstModuleSettings : public QObject
{
    Q_OBJECT

private slots:
    void names_data();
    void names();
    void ipAddress_data();
    void ipAddress();
    void nodeIdAndNetMaster();
    void scaledCode_data();
    void scaledCode();
    void acqTime_data();
    void acqTime();
    void phaseTimer_data();
    void phaseTimer();
    void eventsPerRevolution_data();
    void eventsPerRevolution();
    void phaseSourceNames();
    void phaseSourceTimerStopsSearch();
    void channelTypeSignals();
    void channelTypesOutsideIcpProx();
    void scaleFactorClearsReservedWord();
    void fromBytesLength_data();
    void fromBytesLength();
    void rootConstructors();
};

void TstModuleSettings::names_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("stored");
    QTest::newRow("dots removed") << "Pump.Station.1"
                                  << "PumpStation1";
    // The cut is consistent with a 63-byte UTF-8 limit. 70 ASCII letters keep 63. 40 Cyrillic
    // letters of two bytes each keep 31, which is 62 bytes, because a 32nd letter would need 64.
    QTest::newRow("70 ASCII") << QString(70, 'n') << QString(63, 'n');
    QTest::newRow("40 Cyrillic") << QString(40, QChar(0x0416)) << QString(31, QChar(0x0416));
}

void TstModuleSettings::names()
{
    QFETCH(QString, text);
    QFETCH(QString, stored);
    VIBSettings root;
    QVERIFY(root.relSettings()->setCustomDeviceName(text));
    QCOMPARE(root.relSettings()->customDeviceName(), stored);
    // Byte 63 of the REL image stays zero even after the longest name, so it ends the name field.
    // Relay names follow the same rules.
    QCOMPARE(bytesAt(*root.relSettings(), 63, 1), QByteArray(1, '\0'));
    relayOf(*root.icpSettings(), 0)->setName(text);
    QCOMPARE(relayOf(*root.icpSettings(), 0)->name(), stored);
}

void TstModuleSettings::ipAddress_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<bool>("mask");
    QTest::addColumn<QByteArray>("stored");
    // A refused text leaves the address as it was, so every refused row expects these default
    // bytes.
    const QByteArray unchanged = QByteArray::fromHex("C0A80001");
    QTest::newRow("octet 256") << "10.0.0.256" << false << false << unchanged;
    QTest::newRow("three octets") << "10.0.0" << false << false << unchanged;
    QTest::newRow("five octets") << "1.2.3.4.5" << false << false << unchanged;
    // Each group may have at most three digits, and the text must be four dot-separated groups of
    // ASCII digits with no surrounding blanks.
    QTest::newRow("four digits") << "1.2.3.0004" << false << false << unchanged;
    QTest::newRow("blank around") << " 10.0.0.1" << false << false << unchanged;
    QTest::newRow("non-ASCII digits") << QString::fromUtf8("\u0661.2.3.4") << false << false << unchanged;
    QTest::newRow("empty") << "" << false << false << unchanged;
    // Leading zeros are read as decimal: 010 is stored as 0x0A, which is 10, not octal 8.
    QTest::newRow("leading zeros") << "010.001.0.1" << true << false << QByteArray::fromHex("0A010001");
    QTest::newRow("gap in the mask") << "255.0.255.0" << true << false << QByteArray::fromHex("FF00FF00");
    QTest::newRow("mask /20 with leading zeros")
        << "255.255.240.000" << true << true << QByteArray::fromHex("FFFFF000");
    QTest::newRow("mask /32") << "255.255.255.255" << true << true << QByteArray::fromHex("FFFFFFFF");
    QTest::newRow("mask /0") << "0.0.0.0" << true << true << QByteArray::fromHex("00000000");
    QTest::newRow("one stray bit") << "255.255.255.1" << true << false << QByteArray::fromHex("FFFFFF01");
}

void TstModuleSettings::ipAddress()
{
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    QFETCH(bool, mask);
    QFETCH(QByteArray, stored);
    VIBSettings root;
    VIB_icp_prox_Settings& s = *root.icpSettings();
    QCOMPARE(s.setIpAddress(text), accepted);
    // The address is stored in the order it is written, with the first group in the first byte.
    QCOMPARE(bytesAt(s, InterfaceRecord::IpAddress, 4), stored);
    // A mask must be ones then zeros, else the module may drop off its network.
    QCOMPARE(s.setIpMask(text), mask);
    // The same text is tried as an address and then as a mask. A refused mask leaves the default
    // mask bytes FFFFFF00.
    QCOMPARE(bytesAt(s, InterfaceRecord::IpMask, 4), mask ? stored : QByteArray::fromHex("FFFFFF00"));
}

void TstModuleSettings::nodeIdAndNetMaster()
{
    VIBSettings root;
    VIB_rel_Settings& s = *root.relSettings();
    // 300 is accepted but kept modulo 256. 300 - 256 = 44, stored as the little-endian word 2C00.
    QVERIFY(s.setNodeId(300));
    QCOMPARE(s.nodeId(), 44);
    QCOMPARE(bytesAt(s, NetworkRecord::Offset, 2), QByteArray::fromHex("2C00"));
    QByteArray image = s.toBytes();
    // The flags byte is seeded with 0xF0, so the following checks show that setNetMaster changes
    // only bit 0 and leaves the other bits.
    image[NetworkRecord::Offset + NetworkRecord::Flags] = char(0xF0);
    s.fromBytes(image.constData(), image.size());
    s.setNetMaster(true);
    QCOMPARE(bytesAt(s, NetworkRecord::Offset + NetworkRecord::Flags, 2), QByteArray::fromHex("F100"));
    s.setNetMaster(false);
    QCOMPARE(bytesAt(s, NetworkRecord::Offset + NetworkRecord::Flags, 2), QByteArray::fromHex("F000"));
    QCOMPARE(int(s.port()), 502);
}

void TstModuleSettings::scaledCode_data()
{
    QTest::addColumn<qint64>("value");
    QTest::addColumn<int>("stored");
    // The setter returns true for every row. Zero, negative and above-65535 inputs all store
    // 65535, and values from 1 to 65535 are kept.
    QTest::newRow("0") << qint64(0) << 65535;
    QTest::newRow("70000") << qint64(70000) << 65535;
    QTest::newRow("-1") << qint64(-1) << 65535;
    QTest::newRow("1") << qint64(1) << 1;
    QTest::newRow("65535") << qint64(65535) << 65535;
    QTest::newRow("1000") << qint64(1000) << 1000;
}

void TstModuleSettings::scaledCode()
{
    QFETCH(qint64, value);
    QFETCH(int, stored);
    VIBSettings root;
    QVERIFY(root.icpSettings()->mbSettings()->setScaledCode(value));
    QCOMPARE(int(root.icpSettings()->mbSettings()->scaledCode()), stored);
}

void TstModuleSettings::acqTime_data()
{
    QTest::addColumn<qint64>("value");
    QTest::addColumn<int>("stored");
    // The setter returns true for every row. Values from 1 to 4000 are kept, and zero, negative or
    // larger values store 1000.
    QTest::newRow("0") << qint64(0) << 1000;
    QTest::newRow("4001") << qint64(4001) << 1000;
    QTest::newRow("4000") << qint64(4000) << 4000;
    QTest::newRow("1") << qint64(1) << 1;
    QTest::newRow("-5") << qint64(-5) << 1000;
}

void TstModuleSettings::acqTime()
{
    QFETCH(qint64, value);
    QFETCH(int, stored);
    VIBSettings root;
    QVERIFY(root.proxSettings()->acqSettings()->setAcqTime(value));
    QCOMPARE(int(root.proxSettings()->acqSettings()->acqTime()), stored);
}

void TstModuleSettings::phaseTimer_data()
{
    QTest::addColumn<uint>("before");
    QTest::addColumn<uint>("value");
    QTest::addColumn<bool>("result");
    QTest::addColumn<int>("stored");
    // Values below 20 are raised to 20, and both 5000 and 70000 store 1000. The result is false
    // only when the input equals the stored value. Row "5 over stored 20" returns true even though
    // the stored 20 does not change.
    QTest::newRow("5 -> 20") << 0u << 5u << true << 20;
    QTest::newRow("5000 -> 1000") << 0u << 5000u << true << 1000;
    QTest::newRow("70000 -> 1000") << 0u << 70000u << true << 1000;
    QTest::newRow("same value") << 300u << 300u << false << 300;
    QTest::newRow("5 over stored 20") << 20u << 5u << true << 20;
}

void TstModuleSettings::phaseTimer()
{
    QFETCH(uint, before);
    QFETCH(uint, value);
    QFETCH(bool, result);
    QFETCH(int, stored);
    VIBSettings root;
    ChannelSettings* channel = channelOf(*root.icpSettings(), 1);
    // A zero before means no preparing call, which is why no row starts from a stored 0.
    if (before)
        channel->setPhaseTimer(before);
    QCOMPARE(channel->setPhaseTimer(value), result);
    QCOMPARE(int(channel->phaseTimer()), stored);
}

void TstModuleSettings::eventsPerRevolution_data()
{
    QTest::addColumn<uint>("before");
    QTest::addColumn<uint>("value");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QByteArray>("stored");
    // Stored words are little-endian, so 0C00 is 12. Starting from the default word 0000, setting
    // 1 returns false and leaves it at 0000. Setting 0 after 4 stores 1.
    QTest::newRow("1 over stored 0") << 0u << 1u << false << QByteArray::fromHex("0000");
    QTest::newRow("0 stores 1") << 4u << 0u << true << QByteArray::fromHex("0100");
    QTest::newRow("70000 stores 65535") << 0u << 70000u << true << QByteArray::fromHex("FFFF");
    QTest::newRow("12") << 0u << 12u << true << QByteArray::fromHex("0C00");
}

void TstModuleSettings::eventsPerRevolution()
{
    QFETCH(uint, before);
    QFETCH(uint, value);
    QFETCH(bool, result);
    QFETCH(QByteArray, stored);
    VIBSettings root;
    ChannelSettings* channel = channelOf(*root.icpSettings(), 2);
    if (before)
        channel->setEventsPerRevolution(before);
    QCOMPARE(channel->setEventsPerRevolution(value), result);
    QCOMPARE(bytesAt(*root.icpSettings(), ChannelRecord::at(2) + ChannelRecord::EventsPerRevolution, 2),
             stored);
}

void TstModuleSettings::phaseSourceNames()
{
    VIBSettings root;
    const QStringList names = channelOf(*root.icpSettings(), 0)->phaseSourceNames();
    // There are 33 names: Timer first, then node ids 1 to 32. Only node 17 is labelled Self, which
    // the test takes from the default image.
    QCOMPARE(names.size(), 33);
    QCOMPARE(names.at(0), QString("Timer"));
    for (int n = 1; n <= 32; ++n)
        QCOMPARE(names.at(n), n == 17 ? QString("Self Node id = 17") : QString("Node id = %1").arg(n));
    // The phase source channel is named "1" to "4", one higher than the channel index.
    QCOMPARE(channelOf(*root.icpSettings(), 0)->phaseSourceChannelNames(), QStringList({"1", "2", "3", "4"}));
}

void TstModuleSettings::phaseSourceTimerStopsSearch()
{
    VIBSettings root;
    ChannelSettings* channel = channelOf(*root.icpSettings(), 0);
    QSignalSpy spy(channel, &ChannelSettings::enableStateChanged);
    // The channel starts on Timer, so choosing Timer is not a change and returns false.
    QVERIFY(!channel->setPhaseSourceByName("Timer"));
    QVERIFY(!channel->setPhaseSourceByName("Node id = 17")); // own node is named "Self"
    QVERIFY(!channel->setPhaseSourceByName("Node id = 33"));
    QVERIFY(channel->setPhaseSourceByName("Self Node id = 17"));
    QCOMPARE(channel->currentPhaseSourceName(), QString("Self Node id = 17"));
    QVERIFY(channel->setPhaseSourceByName("Timer"));
    // One emission for each accepted change. The first carries true, sent on leaving Timer for a
    // node.
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(0).at(0).toBool(), true);
}

void TstModuleSettings::channelTypeSignals()
{
    VIBSettings root;
    ChannelSettings* channel = channelOf(*root.proxSettings(), 0);
    QSignalSpy spy(channel, &ChannelSettings::enableStateChanged);
    // ICP channel types are refused on a PROX channel and emit nothing.
    QVERIFY(!channel->setChannelTypeByName("Acceleration"));
    QVERIFY(!channel->setChannelTypeByName("Velocity"));
    QCOMPARE(spy.count(), 0);
    QVERIFY(channel->setChannelTypeByName("Radial Vibration"));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(channel->currentChannelTypeName(), QString("Radial Vibration"));
    // An index outside the list is named "Error value" rather than failing, both for channel types
    // and for polarities.
    QCOMPARE(channel->channelTypeName(3), QString("Error value"));
    QCOMPARE(channel->polarityName(2), QString("Error value"));
}

void TstModuleSettings::channelTypesOutsideIcpProx()
{
    // AcqSettings is built directly over an ICP default image but told the module is REL. Every
    // result below therefore follows the given module type, not the image bytes.
    t_dral_settings image = DefaultImage::make(DRAL_TYPE_ICP);
    const t_DRAL_Type rel = DRAL_TYPE_REL;
    AcqSettings acq(image.data(), &rel, nullptr);
    QVERIFY(acq.channel(0)->channelTypeNames().isEmpty());
    QCOMPARE(acq.channel(0)->currentChannelTypeName(), QString("Error value"));
    QVERIFY(!acq.channel(0)->setChannelTypeByName("Acceleration"));
    QCOMPARE(acq.channel(0)->measurement(0)->type(), MeasSettings::typeUnknown());
    // Only channels 0 to 3 exist, so index 4 returns nullptr.
    QVERIFY(acq.channel(4) == nullptr);
}

void TstModuleSettings::scaleFactorClearsReservedWord()
{
    VIBSettings root;
    VIB_icp_prox_Settings& s = *root.icpSettings();
    const int at = ChannelRecord::at(1);
    QByteArray image = s.toBytes();
    // A nonzero reserved word is planted next to channel 1's scale factor through the image round
    // trip.
    image.replace(at + ChannelRecord::ScaleReserved, 4, QByteArray::fromHex("01020304"));
    s.fromBytes(image.constData(), image.size());
    QVERIFY(channelOf(s, 1)->setScaleFactor(100.0)); // unchanged: the reserved word stays
    QCOMPARE(bytesAt(s, at + ChannelRecord::ScaleReserved, 4), QByteArray::fromHex("01020304"));
    QVERIFY(channelOf(s, 1)->setScaleFactor(10.5));
    // The float 10.5 is 0x41280000 and is stored little-endian as 00002841. The reserved word
    // after it is zeroed as soon as the value actually changes.
    QCOMPARE(bytesAt(s, at, 8), QByteArray::fromHex("0000284100000000"));
}

void TstModuleSettings::fromBytesLength_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("replaced");
    QTest::newRow("100 bytes") << 100 << 100;
    // A length beyond the image copies only t_dral_settings::Size bytes. A negative length copies
    // nothing.
    QTest::newRow("7000 bytes") << 7000 << t_dral_settings::Size;
    QTest::newRow("negative length") << -1 << 0;
}

void TstModuleSettings::fromBytesLength()
{
    QFETCH(int, length);
    QFETCH(int, replaced);
    VIBSettings root;
    const QByteArray before = root.icpSettings()->toBytes();
    // The buffer is never given a negative size. The row's length, which may be -1, is passed
    // separately to fromBytes.
    const QByteArray input(std::max(length, 0), char(0x5A));
    QCOMPARE(root.icpSettings()->fromBytes(input.constData(), length), 0);
    const QByteArray after = root.icpSettings()->toBytes();
    QCOMPARE(after.size(), t_dral_settings::Size);
    QCOMPARE(after.left(replaced), QByteArray(replaced, char(0x5A)));
    // Bytes past the copied prefix keep the earlier image, and the image size never changes.
    QCOMPARE(after.mid(replaced), before.mid(replaced));
}

void TstModuleSettings::rootConstructors()
{
    t_dral_settings icp, rel, prox;
    icp.bytes.fill(1);
    rel.bytes.fill(3);
    prox.bytes.fill(4);
    const VIBSettings fromImages(icp, rel, prox);
    QCOMPARE(fromImages.imageBytes(DRAL_TYPE_ICP), QByteArray(t_dral_settings::Size, 1));
    QCOMPARE(fromImages.imageBytes(DRAL_TYPE_REL), QByteArray(t_dral_settings::Size, 3));
    QCOMPARE(fromImages.imageBytes(DRAL_TYPE_PROX), QByteArray(t_dral_settings::Size, 4));
    // Type codes that name no module, here 0 and 5, give an empty array.
    QVERIFY(fromImages.imageBytes(0).isEmpty());
    QVERIFY(fromImages.imageBytes(5).isEmpty());

    const VIBSettings fromArrays(QByteArray(10, 7), QByteArray(), QByteArray(7000, 9));
    const QByteArray defaultIcp = VIBSettings().imageBytes(DRAL_TYPE_ICP);
    // A short array replaces only its prefix and the rest stays default. An empty array leaves the
    // whole default image, and an oversized one is cut to Size.
    QCOMPARE(fromArrays.imageBytes(DRAL_TYPE_ICP), QByteArray(10, 7) + defaultIcp.mid(10));
    QCOMPARE(fromArrays.imageBytes(DRAL_TYPE_REL), VIBSettings().imageBytes(DRAL_TYPE_REL));
    QCOMPARE(fromArrays.imageBytes(DRAL_TYPE_PROX), QByteArray(t_dral_settings::Size, 9));
    // Each module owns its own image storage even when the root is built from arrays.
    QVERIFY(fromArrays.icpSettings()->image() != fromArrays.proxSettings()->image());
}

QTEST_GUILESS_MAIN(TstModuleSettings)
#include "tst_modulesettings.moc"
