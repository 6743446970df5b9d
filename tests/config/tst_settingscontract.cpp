/*
 * Checks, for each entry of a table of settings fields, that one setter call on a freshly built
 * settings tree changes bytes only inside that field's window of the serialized image, reads back
 * the expected value and emits the listed signal the listed number of times. fields() pairs each
 * setter with its getter, its module, its byte window and an optional signal source.
 * fieldWrite_data turns each entry into a row carrying its index. fieldWrite runs the setter
 * twice, and the second call must change no byte and emit nothing.
 */
#include "settingslayout.h"
#include "settingstree.h"

#include <QtTest>

#include <functional>

// Every field written through a settings object changes only its own bytes,
// reads back, and emits its change signal the expected number of times.
class TstSettingsContract : public QObject
{
    Q_OBJECT

private slots:
    void fieldWrite_data();
    void fieldWrite();
};

namespace {

// One test row: write and read run against the module's SettingsInterface, and offset and length
// bound the only bytes of toBytes() that write may change, at least one of which it must change.
struct Field
{
    const char* name;
    t_DRAL_Type module;
    int offset; // image offset of the bytes the write may change
    int length;
    std::function<void(SettingsInterface&)> write;
    std::function<QVariant(SettingsInterface&)> read;
    // Value the getter must return, which can differ from what the setter took: "Main.Pump" is
    // listed as "MainPump", setNX(250) as 2.5, and phase source channel "3" as 2.
    QVariant expected;
    std::function<QObject*(SettingsInterface&)> sender; // null: a field without a signal
    // Signature in SIGNAL() form for QSignalSpy; null when sender is empty.
    const char* signal;
    // Emissions required on the first write; the second write must emit none.
    int emissions;
};

// Unchecked cast: every row that calls icp, ch or meas names DRAL_TYPE_ICP or DRAL_TYPE_PROX as
// its module.
VIB_icp_prox_Settings& icp(SettingsInterface& s)
{
    return static_cast<VIB_icp_prox_Settings&>(s);
}
// dynamic_cast on a reference throws std::bad_cast rather than yielding null; the common-interface
// rows use all three module types.
VIB_common_settings& common(SettingsInterface& s)
{
    return dynamic_cast<VIB_common_settings&>(s);
}
// n is a zero-based channel index: the row "channel 3 enable" passes 2.
ChannelSettings* ch(SettingsInterface& s, int n)
{
    return channelOf(icp(s), n);
}
// n is the channel and m the measurement slot on it, both zero-based.
MeasSettings* meas(SettingsInterface& s, int n, int m)
{
    return measOf(icp(s), n, m);
}

// Image offset of a field inside channel n's record: record start plus the field's offset within
// it, so ChAt(1, 12) is channel 2's threshold.
constexpr int ChAt(int n, int field)
{
    return ChannelRecord::at(n) + field;
}
constexpr int MeasAt(int n, int m, int field)
{
    return MeasurementRecord::at(n, m) + field;
}
// Field inside event record k; the relay rows reach relay k through relayOf(s, k) and address its
// bytes here.
constexpr int EvAt(int k, int field)
{
    return EventRecord::at(k) + field;
}
// Channel enable and sensor power are addressed in this acquisition record rather than in the
// channel records: AcqAt(0) for channel 3 enable, AcqAt(2) for channel 2 sensor power.
constexpr int AcqAt(int field)
{
    return AcquisitionRecord::Offset + field;
}

// ChannelSignal and RelaySignal spell the same signature; each is spied on a different kind of
// sender.
const char* const ChannelSignal = SIGNAL(enableStateChanged(bool));
const char* const MeasModified = SIGNAL(modified());
const char* const RelaySignal = SIGNAL(enableStateChanged(bool));

// Built once on first call and shared by every row; rows refer to entries by index.
const QVector<Field>& fields()
{
    // Empty sender function: fieldWrite tests it as false and creates no QSignalSpy.
    const auto none = std::function<QObject*(SettingsInterface&)>();
    // Every setter must store a value that differs from the default image, or the inequality check
    // fails: "high-pass on" stores false because default measurement records hold 1 there, and
    // "scaled code" stores 1234 over default bytes 0xFF 0xFF at 192–193. "measurement type" lets
    // the whole record change.
    static const QVector<Field> table{
        {"device name", DRAL_TYPE_REL, 0, 64, [](auto& s) { common(s).setCustomDeviceName("Pump 7"); },
         [](auto& s) { return common(s).customDeviceName(); }, "Pump 7", none, nullptr, 0},
        {"IP address", DRAL_TYPE_ICP, 64, 4, [](auto& s) { common(s).setIpAddress("10.1.2.3"); },
         [](auto& s) { return common(s).ipAddressText(); }, "10.1.2.3", none, nullptr, 0},
        {"IP mask", DRAL_TYPE_PROX, 68, 4, [](auto& s) { common(s).setIpMask("255.255.0.0"); },
         [](auto& s) { return common(s).ipMaskText(); }, "255.255.0.0", none, nullptr, 0},
        {"node id", DRAL_TYPE_REL, 3372, 2, [](auto& s) { common(s).setNodeId(5); },
         [](auto& s) { return common(s).nodeId(); }, 5, none, nullptr, 0},
        {"net master", DRAL_TYPE_ICP, 3374, 2, [](auto& s) { common(s).setNetMaster(true); },
         [](auto& s) { return common(s).netMaster(); }, true, none, nullptr, 0},
        {"scaled code", DRAL_TYPE_ICP, 192, 2, [](auto& s) { icp(s).mbSettings()->setScaledCode(1234); },
         [](auto& s) { return icp(s).mbSettings()->scaledCode(); }, 1234, none, nullptr, 0},
        {"acquisition time", DRAL_TYPE_PROX, 228, 2, [](auto& s) { icp(s).acqSettings()->setAcqTime(2500); },
         [](auto& s) { return icp(s).acqSettings()->acqTime(); }, 2500, none, nullptr, 0},
        {"channel 3 enable", DRAL_TYPE_ICP, AcqAt(0), 2, [](auto& s) { ch(s, 2)->setEnabled(true); },
         [](auto& s) { return ch(s, 2)->isEnabled(); }, true, [](auto& s) { return ch(s, 2); }, ChannelSignal,
         1},
        {"channel 2 sensor power", DRAL_TYPE_ICP, AcqAt(2), 2,
         [](auto& s) { ch(s, 1)->setSensorPower(true); }, [](auto& s) { return ch(s, 1)->sensorPower(); },
         true, [](auto& s) { return ch(s, 1); }, ChannelSignal, 1},
        {"channel type", DRAL_TYPE_PROX, ChAt(3, 40), 2,
         [](auto& s) { ch(s, 3)->setChannelTypeByName("Phase Trigger"); },
         [](auto& s) { return ch(s, 3)->channelType(); }, 2, [](auto& s) { return ch(s, 3); }, ChannelSignal,
         1},
        {"scale factor", DRAL_TYPE_ICP, ChAt(0, 0), 8, [](auto& s) { ch(s, 0)->setScaleFactor(50); },
         [](auto& s) { return ch(s, 0)->scaleFactor(); }, 50.0f, none, nullptr, 0},
        {"events per revolution", DRAL_TYPE_ICP, ChAt(1, 10), 2,
         [](auto& s) { ch(s, 1)->setEventsPerRevolution(4); },
         [](auto& s) { return ch(s, 1)->eventsPerRevolution(); }, 4u, none, nullptr, 0},
        {"threshold", DRAL_TYPE_ICP, ChAt(1, 12), 4, [](auto& s) { ch(s, 1)->setThreshold(1.5); },
         [](auto& s) { return ch(s, 1)->threshold(); }, 1.5f, none, nullptr, 0},
        {"hysteresis", DRAL_TYPE_ICP, ChAt(1, 16), 4, [](auto& s) { ch(s, 1)->setHysteresis(0.25); },
         [](auto& s) { return ch(s, 1)->hysteresis(); }, 0.25f, none, nullptr, 0},
        {"phase timer", DRAL_TYPE_ICP, ChAt(2, 20), 2, [](auto& s) { ch(s, 2)->setPhaseTimer(300); },
         [](auto& s) { return ch(s, 2)->phaseTimer(); }, 300, none, nullptr, 0},
        {"polarity", DRAL_TYPE_ICP, ChAt(2, 8), 2, [](auto& s) { ch(s, 2)->setPolarityByName("Notch"); },
         [](auto& s) { return ch(s, 2)->currentPolarityName(); }, "Notch", none, nullptr, 0},
        {"phase source node", DRAL_TYPE_ICP, ChAt(0, 22), 1,
         [](auto& s) { ch(s, 0)->setPhaseSourceByName("Node id = 9"); },
         [](auto& s) { return ch(s, 0)->phaseSource(); }, 9, [](auto& s) { return ch(s, 0); }, ChannelSignal,
         1},
        {"phase source channel", DRAL_TYPE_ICP, ChAt(0, 23), 1,
         [](auto& s) { ch(s, 0)->setPhaseSourceChannelByName("3"); },
         [](auto& s) { return ch(s, 0)->phaseSourceChannel(); }, 2, none, nullptr, 0},
        {"maximum", DRAL_TYPE_ICP, MeasAt(1, 0, 32), 4, [](auto& s) { meas(s, 1, 0)->setMax(50); },
         [](auto& s) { return meas(s, 1, 0)->maximum(); }, 50.0f, [](auto& s) { return meas(s, 1, 0); },
         SIGNAL(limitChanged()), 1},
        {"minimum", DRAL_TYPE_ICP, MeasAt(1, 0, 28), 12 /* minimum, maximum, clamp */,
         [](auto& s) { meas(s, 1, 0)->setMin(10); }, [](auto& s) { return meas(s, 1, 0)->minimum(); }, 10.0f,
         [](auto& s) { return meas(s, 1, 0); }, SIGNAL(limitChanged()), 1},
        {"clamp", DRAL_TYPE_ICP, MeasAt(0, 1, 36), 4, [](auto& s) { meas(s, 0, 1)->setClamp(7); },
         [](auto& s) { return meas(s, 0, 1)->clamp(); }, 7.0f, [](auto& s) { return meas(s, 0, 1); },
         MeasModified, 1},
        {"change threshold", DRAL_TYPE_ICP, MeasAt(0, 1, 40), 4,
         [](auto& s) { meas(s, 0, 1)->setChangeThreshold(12); },
         [](auto& s) { return meas(s, 0, 1)->changeThreshold(); }, 12.0f,
         [](auto& s) { return meas(s, 0, 1); }, MeasModified, 1},
        {"high-pass on", DRAL_TYPE_PROX, MeasAt(3, 0, 44), 2,
         [](auto& s) { meas(s, 3, 0)->setHighPassOn(false); },
         [](auto& s) { return meas(s, 3, 0)->highPassOn(); }, false, [](auto& s) { return meas(s, 3, 0); },
         MeasModified, 1},
        {"high-pass", DRAL_TYPE_PROX, MeasAt(3, 0, 46), 4, [](auto& s) { meas(s, 3, 0)->setHighPass(20); },
         [](auto& s) { return meas(s, 3, 0)->highPass(); }, 20.0, [](auto& s) { return meas(s, 3, 0); },
         MeasModified, 1},
        {"low-pass on", DRAL_TYPE_ICP, MeasAt(2, 1, 52), 2,
         [](auto& s) { meas(s, 2, 1)->setLowPassOn(false); },
         [](auto& s) { return meas(s, 2, 1)->lowPassOn(); }, false, [](auto& s) { return meas(s, 2, 1); },
         MeasModified, 1},
        {"low-pass", DRAL_TYPE_ICP, MeasAt(2, 1, 54), 4, [](auto& s) { meas(s, 2, 1)->setLowPass(500); },
         [](auto& s) { return meas(s, 2, 1)->lowPass(); }, 500.0, [](auto& s) { return meas(s, 2, 1); },
         MeasModified, 1},
        {"nX", DRAL_TYPE_ICP, MeasAt(0, 7, 60), 2, [](auto& s) { meas(s, 0, 7)->setNX(250); },
         [](auto& s) { return meas(s, 0, 7)->nX(); }, 2.5, [](auto& s) { return meas(s, 0, 7); },
         MeasModified, 1},
        {"second channel", DRAL_TYPE_ICP, MeasAt(0, 7, 62), 2,
         [](auto& s) { meas(s, 0, 7)->setSecondChannel(3); },
         [](auto& s) { return meas(s, 0, 7)->secondChannel(); }, 3u, [](auto& s) { return meas(s, 0, 7); },
         MeasModified, 1},
        {"measurement type", DRAL_TYPE_ICP, MeasurementRecord::at(1, 0), MeasurementRecord::Size,
         [](auto& s) { meas(s, 1, 0)->setType(MeasurementRecord::Velocity); },
         [](auto& s) { return meas(s, 1, 0)->type()->name(); }, "Velocity",
         [](auto& s) { return meas(s, 1, 0); }, SIGNAL(typeChanged()), 1},
        {"alert condition", DRAL_TYPE_ICP, MeasAt(0, 0, 4), 12,
         [](auto& s) { meas(s, 0, 0)->alert()->setType(DRAL_SETPOINT_ABOVE); },
         [](auto& s) { return meas(s, 0, 0)->alert()->type()->name(); }, "Above",
         [](auto& s) { return meas(s, 0, 0)->alert(); }, SIGNAL(modified()),
         2 /* condition, then upper level 0 -> 0.1 */},
        {"danger lower", DRAL_TYPE_PROX, MeasAt(0, 1, 20), 4,
         [](auto& s) { meas(s, 0, 1)->danger()->setLower(3); },
         [](auto& s) { return meas(s, 0, 1)->danger()->lower(); }, 3.0f,
         [](auto& s) { return meas(s, 0, 1)->danger(); }, SIGNAL(modified()), 1},
        {"danger upper", DRAL_TYPE_PROX, MeasAt(0, 1, 24), 4,
         [](auto& s) { meas(s, 0, 1)->danger()->setUpper(7); },
         [](auto& s) { return meas(s, 0, 1)->danger()->upper(); }, 7.0f,
         [](auto& s) { return meas(s, 0, 1)->danger(); }, SIGNAL(modified()), 1},
        {"relay enable", DRAL_TYPE_ICP, EvAt(0, 64), 2, [](auto& s) { relayOf(s, 0)->setEnabled(true); },
         [](auto& s) { return relayOf(s, 0)->isEnabled(); }, true, [](auto& s) { return relayOf(s, 0); },
         RelaySignal, 1},
        {"relay inverse", DRAL_TYPE_REL, EvAt(3, 64), 2, [](auto& s) { relayOf(s, 3)->setInverse(true); },
         [](auto& s) { return relayOf(s, 3)->inverse(); }, true, [](auto& s) { return relayOf(s, 3); },
         RelaySignal, 1},
        {"relay active-state fix", DRAL_TYPE_REL, EvAt(4, 64), 2,
         [](auto& s) { relayOf(s, 4)->setActiveStateFix(true); },
         [](auto& s) { return relayOf(s, 4)->activeStateFix(); }, true,
         [](auto& s) { return relayOf(s, 4)->event(); }, SIGNAL(RefreshSettings()), 1},
        {"relay bounce", DRAL_TYPE_PROX, EvAt(0, 66), 2, [](auto& s) { relayOf(s, 0)->setBounceMs(250); },
         [](auto& s) { return relayOf(s, 0)->bounceMs(); }, 250, [](auto& s) { return relayOf(s, 0); },
         RelaySignal, 1},
        {"relay name", DRAL_TYPE_REL, EvAt(1, 0), 64, [](auto& s) { relayOf(s, 1)->setName("Main.Pump"); },
         [](auto& s) { return relayOf(s, 1)->name(); }, "MainPump",
         [](auto& s) { return relayOf(s, 1)->event(); }, SIGNAL(nameChanged(QString)), 1},
        {"logic count", DRAL_TYPE_REL, EvAt(2, 112), 2,
         [](auto& s) { relayOf(s, 2)->event()->setLogicCount(3); },
         [](auto& s) { return relayOf(s, 2)->event()->logicCount(); }, 3, none, nullptr, 0},
    };
    return table;
}

} // namespace

// Only the index passes through the data table; fieldWrite looks the Field up again, so no Field
// member needs to go through a QTest data column.
void TstSettingsContract::fieldWrite_data()
{
    QTest::addColumn<int>("row");
    for (int i = 0; i < fields().size(); ++i)
        QTest::newRow(fields().at(i).name) << i;
}

void TstSettingsContract::fieldWrite()
{
    QFETCH(int, row);
    const Field& f = fields().at(row);
    // A fresh tree per row, so each before image is the default and no row sees another's writes.
    VIBSettings root;
    SettingsInterface& s = *root.settings(f.module);
    const QByteArray before = s.toBytes();
    // Attached before the first write so every emission it causes is counted; rows with no sender
    // get null and skip both signal checks.
    std::unique_ptr<QSignalSpy> spy(f.sender ? new QSignalSpy(f.sender(s), f.signal) : nullptr);

    f.write(s);

    const QByteArray after = s.toBytes();
    // Worked example: for "IP address" (offset 64, length 4) bytes 0–63 and 68 onward must equal
    // the before image, while at least one of bytes 64–67 must differ.
    QCOMPARE(after.left(f.offset), before.left(f.offset));
    QCOMPARE(after.mid(f.offset + f.length), before.mid(f.offset + f.length));
    QVERIFY(after.mid(f.offset, f.length) != before.mid(f.offset, f.length));
    // Compares the getter's QVariant with expected, so the stored form is read back through the
    // same object that was written.
    QCOMPARE(f.read(s), f.expected);
    if (spy)
        QCOMPARE(spy->count(), f.emissions);

    // Writing the same value again changes nothing and stays silent.
    if (spy)
        spy->clear();
    // Writing the same value again must leave the image equal to the first result and the cleared
    // spy at zero, so a setter that stores or emits on every call fails here.
    f.write(s);
    QCOMPARE(s.toBytes(), after);
    if (spy)
        QCOMPARE(spy->count(), 0);
}

QTEST_GUILESS_MAIN(TstSettingsContract)
#include "tst_settingscontract.moc"
