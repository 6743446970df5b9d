/*
 * Checks relay settings on each module type: how many relays exist, how names and flag bits are
 * written into each relay's event record, the bounce limit, and the logic-element count and slots.
 * Tests build a fresh VIBSettings root, reach a relay through the tree and compare accessor
 * results, signals counted with QSignalSpy, or raw bytes at EventRecord offsets. Raw flag and
 * logic bytes are planted by the toBytes and fromBytes round trip before a setter runs.
 */
#include "settingslayout.h"
#include "settingstree.h"

#include <QtTest>

// Relays, their events and the stored logic elements.
class TstRelaySettings : public QObject
{
    Q_OBJECT

private slots:
    void relayCounts_data();
    void relayCounts();
    void nameSignals();
    void flagsKeepOtherBits_data();
    void flagsKeepOtherBits();
    void bounce_data();
    void bounce();
    void logicCount_data();
    void logicCount();
    void logicElementBounds();
    void displayName_data();
    void displayName();
};

void TstRelaySettings::relayCounts_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("count");
    QTest::newRow("ICP") << int(DRAL_TYPE_ICP) << 1;
    QTest::newRow("REL") << int(DRAL_TYPE_REL) << 5;
    QTest::newRow("PROX") << int(DRAL_TYPE_PROX) << 1;
}

void TstRelaySettings::relayCounts()
{
    QFETCH(int, type);
    QFETCH(int, count);
    VIBSettings root;
    ModuleRelaySettings* relays = root.settings(t_DRAL_Type(type))->relays();
    QCOMPARE(relays->count(), count);
    for (int k = 0; k < count; ++k) {
        QCOMPARE(relays->relay(k)->index(), k);
        QCOMPARE(relays->relay(k)->numberText(), QString::number(k + 1));
        // Each relay gets a different bounce, 100 + k, so a write to the wrong record offset would
        // show in the byte read next.
        relays->relay(k)->setBounceMs(100 + k);
        QCOMPARE(bytesAt(*root.settings(t_DRAL_Type(type)), EventRecord::at(k) + EventRecord::Bounce, 1),
                 QByteArray(1, char(100 + k)));
    }
    // Asking for the relay one past the count gives nullptr.
    QVERIFY(relays->relay(count) == nullptr);
    // Unused slots stay zero.
    const QByteArray image = root.settings(t_DRAL_Type(type))->toBytes();
    // This spans from the record after the last relay to the end of the image. For REL that starts
    // at EventRecord::at(5).
    QCOMPARE(image.mid(EventRecord::at(count)),
             QByteArray(t_dral_settings::Size - EventRecord::at(count), '\0'));
}

void TstRelaySettings::nameSignals()
{
    VIBSettings root;
    RelaySettings* relay = relayOf(*root.icpSettings(), 0);
    QSignalSpy names(relay->event(), &EventSettings::nameChanged);
    QSignalSpy changes(relay, &RelaySettings::enableStateChanged);
    QVERIFY(relay->setName("Main.Pump"));
    // The dot is removed before storing, and nameChanged carries the stored form, not the input.
    QCOMPARE(relay->name(), QString("MainPump"));
    QCOMPARE(names.count(), 1);
    QCOMPARE(names.at(0).at(0).toString(), QString("MainPump"));
    QCOMPARE(changes.count(), 1);
    QCOMPARE(changes.at(0).at(0).toBool(), true);
    // Setting the name it already has emits no nameChanged, yet enableStateChanged fires again.
    QVERIFY(relay->setName("MainPump"));
    QCOMPARE(names.count(), 1);
    QCOMPARE(changes.count(), 2);
}

void TstRelaySettings::flagsKeepOtherBits_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<int>("flag"); // 0 enable, 1 inverse, 2 active-state fix
    QTest::addColumn<bool>("on");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<int>("emissions");
    // The flag word is little-endian, so 0300 is 0x0003. Enable is bit 15 (0x0003 becomes 0x8003),
    // inverse is bit 1, and the active-state fix is bit 0. Each row shows every other bit is kept.
    QTest::newRow("enable 0x0003") << QByteArray::fromHex("0300") << 0 << true << QByteArray::fromHex("0380")
                                   << 1;
    QTest::newRow("inverse keeps 0 and 15")
        << QByteArray::fromHex("0180") << 1 << true << QByteArray::fromHex("0380") << 1;
    QTest::newRow("fix off keeps reserved bits")
        << QByteArray::fromHex("7D7F") << 2 << false << QByteArray::fromHex("7C7F") << 1;
    // When the bit already has the wanted state, neither signal is emitted.
    QTest::newRow("enable already set")
        << QByteArray::fromHex("0080") << 0 << true << QByteArray::fromHex("0080") << 0;
}

void TstRelaySettings::flagsKeepOtherBits()
{
    QFETCH(QByteArray, before);
    QFETCH(int, flag);
    QFETCH(bool, on);
    QFETCH(QByteArray, after);
    QFETCH(int, emissions);
    VIBSettings root;
    VIB_rel_Settings& s = *root.relSettings();
    const int at = EventRecord::at(2) + EventRecord::RelayFlags;
    QByteArray image = s.toBytes();
    image.replace(at, 2, before);
    s.fromBytes(image.constData(), image.size());
    RelaySettings* relay = relayOf(s, 2);
    QSignalSpy changes(relay, &RelaySettings::enableStateChanged);
    QSignalSpy refresh(relay->event(), &EventSettings::RefreshSettings);
    if (flag == 0)
        relay->setEnabled(on);
    else if (flag == 1)
        relay->setInverse(on);
    else
        relay->setActiveStateFix(on);
    QCOMPARE(bytesAt(s, at, 2), after);
    QCOMPARE(changes.count(), emissions);
    // RefreshSettings from the event fires exactly as often as enableStateChanged.
    QCOMPARE(refresh.count(), emissions);
    if (emissions)
        QCOMPARE(changes.at(0).at(0).toBool(), on);
}

void TstRelaySettings::bounce_data()
{
    QTest::addColumn<uint>("value");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("stored");
    // 29999 is the largest value accepted. A refused 30000 leaves the earlier 40.
    QTest::newRow("29999 stored") << 29999u << true << 29999;
    QTest::newRow("30000 refused") << 30000u << false << 40;
    QTest::newRow("0 stored") << 0u << true << 0;
}

void TstRelaySettings::bounce()
{
    QFETCH(uint, value);
    QFETCH(bool, accepted);
    QFETCH(int, stored);
    VIBSettings root;
    RelaySettings* relay = relayOf(*root.relSettings(), 1);
    relay->setBounceMs(40);
    QCOMPARE(relay->setBounceMs(value), accepted);
    QCOMPARE(int(relay->bounceMs()), stored);
}

void TstRelaySettings::logicCount_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("31 elements") << 31 << true;
    QTest::newRow("0 elements") << 0 << true;
    QTest::newRow("32 refused") << 32 << false;
    QTest::newRow("-1 refused") << -1 << false;
}

void TstRelaySettings::logicCount()
{
    QFETCH(int, count);
    QFETCH(bool, accepted);
    VIBSettings root;
    VIB_rel_Settings& s = *root.relSettings();
    const int record = EventRecord::at(4);
    QByteArray image = s.toBytes();
    // The count is planted as 9 and the whole 270-byte element area is filled with 0xEE, so any
    // zeroing shows.
    image.replace(record + EventRecord::LogicCount, 2, QByteArray::fromHex("0900"));
    image.replace(record + EventRecord::Elements, 270, QByteArray(270, char(0xEE)));
    s.fromBytes(image.constData(), image.size());
    EventSettings* event = relayOf(s, 4)->event();
    QCOMPARE(event->setLogicCount(count), accepted);
    QCOMPARE(event->logicCount(), accepted ? count : 9);
    // An accepted count zeroes its 6-byte slots, 6 * count bytes, and leaves the rest of the area.
    // A refused count zeroes nothing and keeps 9. For example, 31 zeroes 186 bytes and leaves 84.
    const int zeroed = accepted ? 6 * count : 0;
    QCOMPARE(bytesAt(s, record + EventRecord::Elements, zeroed), QByteArray(zeroed, '\0'));
    QCOMPARE(bytesAt(s, record + EventRecord::Elements + zeroed, 270 - zeroed),
             QByteArray(270 - zeroed, char(0xEE)));
}

void TstRelaySettings::logicElementBounds()
{
    VIBSettings root;
    EventSettings* event = relayOf(*root.icpSettings(), 0)->event();
    quint8* image = root.icpSettings()->image()->data();
    // Element slots start 114 bytes into the event record and are 6 bytes apart. Slots 0 to 44
    // fill the same 270 bytes that logicCount uses.
    QCOMPARE(event->logicElement(0), image + EventRecord::at(0) + 114);
    QCOMPARE(event->logicElement(44), image + EventRecord::at(0) + 114 + 6 * 44);
    QVERIFY(event->logicElement(45) == nullptr);
    QVERIFY(event->logicElement(-1) == nullptr);
    // The logic scheme works on the same memory as slot 0, not on a copy.
    QCOMPARE(event->logicScheme()->elements(), event->logicElement(0));
}

void TstRelaySettings::displayName_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shown");
    // An empty or all-blank name shows only "Relay N", with N one more than the relay index.
    // Otherwise " - name" is added.
    QTest::newRow("empty name") << 0 << ""
                                << "Relay 1";
    QTest::newRow("blank name") << 0 << "   "
                                << "Relay 1";
    QTest::newRow("second relay Pump") << 1 << "Pump"
                                       << "Relay 2 - Pump";
}

void TstRelaySettings::displayName()
{
    QFETCH(int, index);
    QFETCH(QString, name);
    QFETCH(QString, shown);
    VIBSettings root;
    EventSettings* event = relayOf(*root.relSettings(), index)->event();
    event->setName(name);
    QCOMPARE(event->displayName(), shown);
}

QTEST_GUILESS_MAIN(TstRelaySettings)
#include "tst_relaysettings.moc"
