/*
 * Checks the catalogue of measurement types and the rules MeasSettings keeps when its type changes
 * or a value is set, including its alert and danger setpoints. Every test builds a fresh
 * VIBSettings root, reaches one channel or measurement through the tree, edits it and reads the
 * result back through an accessor or from the raw image bytes, so tests share no state.
 * Data-driven slots pair a _data method that adds one row per case with a body that fetches the
 * row's columns. In setterLimits the rows carry std::function setters and getters, so one body
 * covers many limits.
 */
#include "settingslayout.h"
#include "settingstree.h"

#include <QtTest>

#include <cmath>
#include <functional>
#include <limits>

// Measurement types, type changes, setter limits and setpoint levels.
class TstMeasSettings : public QObject
{
    Q_OBJECT

private slots:
    void catalogue_data();
    void catalogue();
    void typeLists();
    void disabledToAcceleration();
    void accelerationToVelocity();
    void setterLimits_data();
    void setterLimits();
    void unknownCode();
    void isTypeAllowed();
    void setpointLevels();
    void setpointConditions_data();
    void setpointConditions();
};

// Names are compared as exact strings, so code 3's spelling "Diplacement" must match the catalogue
// as it stands.
void TstMeasSettings::catalogue_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<double>("defaultMax");
    // The units with non-ASCII signs are built from UTF-8 so that they compare equal, character
    // for character, to the catalogue's QString text.
    const QString um = QString::fromUtf8("µm"), deg = QString::fromUtf8("°"), ms2 = QString::fromUtf8("m/s²");
    const struct
    {
        int code;
        const char* name;
        QString unit;
        double max;
    } rows[] = {{0, "Disabled", "", 0},
                {1, "Acceleration", ms2, 100},
                {2, "Velocity", "mm/s", 25},
                {3, "Diplacement", um, 125},
                {4, "Gap", "V", 24},
                {5, "Rotation speed", "rpm", 50000},
                {6, "Amplitude of Acceleration", ms2, 1e15},
                {7, "Phase of Acceleration", deg, 360},
                {8, "Amplitude of Velocity", "m/s", 1e15},
                {9, "Phase of Velocity", deg, 360},
                {10, "Amplitude of Displacement", um, 1e15},
                {11, "Phase of Displacement", deg, 360},
                {12, "DC of Acceleration", "V", 1e15},
                {13, "RMS of Acceleration", ms2, 1e15},
                {14, "RMS of Velocity", "m/s", 1e15},
                {15, "RMS of Displacement", um, 1e15},
                {16, "Max average deviation", um, 1e15}};
    // Each row is named "code N", so a failing row reports its type code.
    for (const auto& r : rows)
        QTest::addRow("code %d", r.code) << r.code << QString(r.name) << r.unit << r.max;
}

void TstMeasSettings::catalogue()
{
    QFETCH(int, code);
    QFETCH(QString, name);
    QFETCH(QString, unit);
    QFETCH(double, defaultMax);
    const auto all = MeasSettings::allTypes();
    // The type is found by its code, not by its position, so this test does not depend on the
    // catalogue's order. A missing code leaves it at end() and fails the next check.
    const auto it = std::find_if(all.begin(), all.end(), [code](auto t) { return t->code() == code; });
    QVERIFY(it != all.end());
    QCOMPARE((*it)->name(), name);
    QCOMPARE((*it)->unit(), unit);
    QCOMPARE((*it)->defaultMax(), defaultMax);
}

void TstMeasSettings::typeLists()
{
    auto codes = [](const QList<const MeasSettings::Type*>& types) {
        QList<int> out;
        for (auto t : types)
            out << t->code();
        return out;
    };
    // Order is part of each comparison: for channel type 0, code 12 comes after 14. Channel type 3
    // has no list. Disabled, code 0, is in none of the lists but is first in allTypes.
    QCOMPARE(codes(MeasSettings::typesForChannelType(0)), QList<int>({1, 2, 6, 7, 8, 9, 13, 14, 12}));
    QCOMPARE(codes(MeasSettings::typesForChannelType(1)), QList<int>({3, 4, 10, 11, 15, 16}));
    QCOMPARE(codes(MeasSettings::typesForChannelType(2)), QList<int>({5}));
    QVERIFY(MeasSettings::typesForChannelType(3).isEmpty());
    QCOMPARE(MeasSettings::allTypes().size(), 17);
    QCOMPARE(MeasSettings::allTypes().first(), MeasSettings::typeDisabled());
}

// Changing the type to Acceleration loads that type's defaults. These overwrite the edits made
// just before it: the filter switch is on again and the change threshold falls from 50 to 3.
void TstMeasSettings::disabledToAcceleration()
{
    VIBSettings root;
    MeasSettings* m = measOf(*root.icpSettings(), 0, 4);
    m->setHighPassOn(false);
    m->setChangeThreshold(50);
    QSignalSpy typeSpy(m, &MeasSettings::typeChanged);
    QVERIFY(m->setType(MeasurementRecord::Acceleration));
    QCOMPARE(typeSpy.count(), 1);
    QCOMPARE(m->minimum(), 0.0f);
    QCOMPARE(m->maximum(), 100.0f);
    QCOMPARE(m->clamp(), 0.0f);
    QCOMPARE(m->changeThreshold(), 3.0f);
    QVERIFY(m->highPassOn() && m->lowPassOn());
    // The filter words are little-endian and hold tenths. 0x32 is 50, a 5.0 high pass. 0x0186A0 is
    // 100000, a 10000.0 low pass. These are the same values that setterLimits reaches as the
    // Acceleration limits.
    const int at = MeasurementRecord::at(0, 4);
    QCOMPARE(bytesAt(*root.icpSettings(), at + MeasurementRecord::HighPass, 4),
             QByteArray::fromHex("32000000"));
    QCOMPARE(bytesAt(*root.icpSettings(), at + MeasurementRecord::LowPass, 4),
             QByteArray::fromHex("a0860100"));
    // Setting the type the measurement already has still returns true, but it emits no second
    // typeChanged.
    QVERIFY(m->setType(MeasurementRecord::Acceleration));
    QCOMPARE(typeSpy.count(), 1);
}

// Unlike the change from Disabled, switching between two real types keeps some edits. The
// high-pass switch stays off and the change threshold of 10 survives. The range, the filter
// frequencies and the clamp still follow the new type.
void TstMeasSettings::accelerationToVelocity()
{
    VIBSettings root;
    MeasSettings* m = measOf(*root.icpSettings(), 1, 0);
    m->setHighPassOn(false);
    m->setClamp(40);
    m->setChangeThreshold(10);
    m->setType(MeasurementRecord::Velocity);
    QCOMPARE(m->maximum(), 25.0f);
    QCOMPARE(m->lowPass(), 1000.0);
    QCOMPARE(m->highPass(), 10.0);
    QVERIFY(!m->highPassOn());
    QVERIFY(m->lowPassOn());
    QCOMPARE(m->clamp(), 25.0f); // re-clamped into the new range
    QCOMPARE(m->changeThreshold(), 10.0f);
}

namespace {
using Setter = std::function<void(MeasSettings*)>;
using Getter = std::function<double(MeasSettings*)>;
} // namespace
// QTest columns can hold only meta-type-registered types, so both function aliases are declared
// before the data table uses them.
Q_DECLARE_METATYPE(Setter)
Q_DECLARE_METATYPE(Getter)

void TstMeasSettings::setterLimits_data()
{
    QTest::addColumn<int>("channelType");
    QTest::addColumn<int>("code");
    QTest::addColumn<Setter>("prepare");
    QTest::addColumn<Setter>("set");
    QTest::addColumn<Getter>("get");
    QTest::addColumn<double>("expected");
    const Setter nothing = [](MeasSettings*) {
    };
    const Getter max = [](MeasSettings* m) {
        return m->maximum();
    };
    const Getter min = [](MeasSettings* m) {
        return m->minimum();
    };
    const Getter hp = [](MeasSettings* m) {
        return m->highPass();
    };
    const Getter lp = [](MeasSettings* m) {
        return m->lowPass();
    };
    // Each NaN row checks that a NaN input is refused and the value from before the call stays.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Columns are: channel type index, type code, a preparing edit, the edit under test, the
    // getter and the expected result. A maximum below the minimum is not stored as given: -5 ends
    // as 0.0.
    QTest::newRow("setMax(-5), minimum -10") << 1 << 4 << Setter([](MeasSettings* m) { m->setMin(-10); })
                                             << Setter([](MeasSettings* m) { m->setMax(-5); }) << max << 0.0;
    // The maximum is held 0.01 above the minimum. Expected values are written as double(float)
    // because the setting keeps a float, and 50.01 has no exact float.
    QTest::newRow("setMax at minimum")
        << 0 << 1 << Setter([](MeasSettings* m) { m->setMin(50); })
        << Setter([](MeasSettings* m) { m->setMax(10); }) << max << double(50.01f);
    // On channel type 2, Rotation speed caps the maximum at 50000, its default maximum. The next
    // row shows its floor for the minimum is 20.
    QTest::newRow("setMax above maxLimit")
        << 2 << 5 << nothing << Setter([](MeasSettings* m) { m->setMax(1e9); }) << max << 50000.0;
    // The mirror case: the minimum is held 0.01 below the maximum of 100, which gives the float
    // 99.99f.
    QTest::newRow("setMin(200), maximum 100")
        << 0 << 1 << nothing << Setter([](MeasSettings* m) { m->setMin(200); }) << min << double(99.99f);
    QTest::newRow("setMin below minLimit")
        << 2 << 5 << nothing << Setter([](MeasSettings* m) { m->setMin(0); }) << min << 20.0;
    QTest::newRow("setMax(NaN) refused")
        << 0 << 1 << nothing << Setter([nan](MeasSettings* m) { m->setMax(nan); }) << max << 100.0;
    QTest::newRow("setHighPass(2) Acceleration")
        << 0 << 1 << nothing << Setter([](MeasSettings* m) { m->setHighPass(2); }) << hp << 5.0;
    // Filter values are rounded to tenths, half up. 7.25 is exact in binary, so it really sits on
    // the half and goes up to 7.3.
    QTest::newRow("setHighPass rounds half up")
        << 0 << 1 << nothing << Setter([](MeasSettings* m) { m->setHighPass(7.25); }) << hp << 7.3;
    // 429496729.5 is 4294967295 tenths, the largest unsigned 32-bit value, so the stored field
    // saturates instead of wrapping.
    QTest::newRow("setHighPass beyond the field")
        << 0 << 1 << nothing << Setter([](MeasSettings* m) { m->setHighPass(1e12); }) << hp << 429496729.5;
    QTest::newRow("setLowPass(20000) Acceleration")
        << 0 << 1 << nothing << Setter([](MeasSettings* m) { m->setLowPass(20000); }) << lp << 10000.0;
    QTest::newRow("setLowPass(-3) gives 0")
        << 1 << 3 << nothing << Setter([](MeasSettings* m) { m->setLowPass(-3); }) << lp << 0.0;
    QTest::newRow("setLowPass(NaN) refused")
        << 0 << 1 << nothing << Setter([nan](MeasSettings* m) { m->setLowPass(nan); }) << lp << 10000.0;
    QTest::newRow("setChangeThreshold(150)")
        << 0 << 1 << nothing << Setter([](MeasSettings* m) { m->setChangeThreshold(150); })
        << Getter([](MeasSettings* m) { return m->changeThreshold(); }) << 100.0;
    QTest::newRow("setClamp above maximum")
        << 0 << 1 << nothing << Setter([](MeasSettings* m) { m->setClamp(500); })
        << Getter([](MeasSettings* m) { return m->clamp(); }) << 100.0;
    QTest::newRow("setClamp(NaN) refused") << 0 << 1 << Setter([](MeasSettings* m) { m->setClamp(30); })
                                           << Setter([nan](MeasSettings* m) { m->setClamp(nan); })
                                           << Getter([](MeasSettings* m) { return m->clamp(); }) << 30.0;
    const Getter nx = [](MeasSettings* m) {
        return m->nX();
    };
    // For type code 6, inputs 5 and -3 both read back as 0.1 and 2000 as 10. The test pins only
    // these pairs.
    QTest::newRow("setNX(5)") << 0 << 6 << nothing << Setter([](MeasSettings* m) { m->setNX(5); }) << nx
                              << 0.1;
    QTest::newRow("setNX(2000)") << 0 << 6 << nothing << Setter([](MeasSettings* m) { m->setNX(2000); }) << nx
                                 << 10.0;
    QTest::newRow("setNX(-3)") << 0 << 6 << nothing << Setter([](MeasSettings* m) { m->setNX(-3); }) << nx
                               << 0.1;
    // An out-of-range second channel does not keep the earlier 2. It resets the setting to 0.
    QTest::newRow("setSecondChannel(7)")
        << 1 << 16 << Setter([](MeasSettings* m) { m->setSecondChannel(2); })
        << Setter([](MeasSettings* m) { m->setSecondChannel(7); })
        << Getter([](MeasSettings* m) { return double(m->secondChannel()); }) << 0.0;
}

void TstMeasSettings::setterLimits()
{
    QFETCH(int, channelType);
    QFETCH(int, code);
    QFETCH(Setter, prepare);
    QFETCH(Setter, set);
    QFETCH(Getter, get);
    QFETCH(double, expected);
    VIBSettings root;
    ChannelSettings* channel = channelOf(*root.icpSettings(), 0);
    // The row's number picks the channel type through its display name, which goes through the
    // same path the by-name setter uses.
    channel->setChannelTypeByName(channel->channelTypeName(channelType));
    MeasSettings* m = channel->measurement(0);
    // The type must be set before prepare runs. A type change loads defaults, as
    // disabledToAcceleration shows, and would wipe out the prepared value.
    m->setType(code);
    prepare(m);
    set(m);
    QCOMPARE(get(m), expected);
}

void TstMeasSettings::unknownCode()
{
    VIBSettings root;
    QByteArray image = root.icpSettings()->toBytes();
    // A code outside the catalogue is planted in the measurement record's first byte. The image
    // round trip is the only way the test gets raw bytes in.
    image[MeasurementRecord::at(0, 2)] = 40;
    root.icpSettings()->fromBytes(image.constData(), image.size());
    MeasSettings* m = measOf(*root.icpSettings(), 0, 2);
    // Every code the catalogue does not know maps to the single shared typeUnknown object. That
    // object has no unit and is allowed on no channel type.
    QCOMPARE(m->type(), MeasSettings::typeUnknown());
    QCOMPARE(m->type()->name(), QString("Unknown"));
    QVERIFY(m->unitText().isEmpty());
    QVERIFY(!m->isTypeAllowed());
}

void TstMeasSettings::isTypeAllowed()
{
    VIBSettings root;
    ChannelSettings* channel = channelOf(*root.icpSettings(), 3);
    QVERIFY(channel->measurement(0)->isTypeAllowed());
    QVERIFY(!channel->measurement(2)->isTypeAllowed()); // Disabled is in no list
    channel->setChannelTypeByName("Phase Trigger");
    // Changing the channel type does not change the measurement's type. The old type simply stops
    // being allowed until a type from the new list is set.
    QVERIFY(!channel->measurement(0)->isTypeAllowed());
    channel->measurement(0)->setType(MeasurementRecord::RotationSpeed);
    QVERIFY(channel->measurement(0)->isTypeAllowed());
}

void TstMeasSettings::setpointLevels()
{
    VIBSettings root;
    MeasSettings* m = measOf(*root.icpSettings(), 0, 0);
    SetpointSettings* alert = m->alert();
    QVERIFY(alert->setType(DRAL_SETPOINT_ABOVE));
    alert->setUpper(0.05);
    // An upper level below the floor is raised to 0.1. An upper level above the maximum is cut to
    // 100.
    QCOMPARE(alert->upper(), 0.1f);
    alert->setUpper(500);
    QCOMPARE(alert->upper(), 100.0f);
    alert->setLower(20); // stored even though Above shows no lower level
    QCOMPARE(alert->lower(), 20.0f);

    // The spy starts after the direct edits, so it counts only the change that the new maximum
    // forces.
    QSignalSpy spy(alert, &SetpointSettings::modified);
    m->setMax(50);
    QCOMPARE(alert->upper(), 50.0f);
    QCOMPARE(alert->lower(), 20.0f);
    QCOMPARE(spy.count(), 1);

    // The upper level follows the maximum down to 10. This leaves the stored lower level of 20
    // above it.
    m->setMax(10); // the lower level of an Above setpoint is not re-clamped
    QCOMPARE(alert->lower(), 20.0f);
    QCOMPARE(alert->upper(), 10.0f);
}

void TstMeasSettings::setpointConditions_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("lower");
    QTest::addColumn<bool>("upper");
    // Columns are: the code to set, whether it is accepted, the resulting condition's name, and
    // whether it uses a lower and an upper level. Codes 5 and -1 are refused, so the earlier Below
    // remains.
    QTest::newRow("Disabled") << 0 << true << "Disabled" << false << false;
    QTest::newRow("Above") << 1 << true << "Above" << false << true;
    QTest::newRow("Below") << 2 << true << "Below" << true << false;
    QTest::newRow("Out of band") << 3 << true << "Out of band" << true << true;
    QTest::newRow("In band") << 4 << true << "In band" << true << true;
    QTest::newRow("code 5 refused") << 5 << false << "Below" << true << false;
    QTest::newRow("code -1 refused") << -1 << false << "Below" << true << false;
}

void TstMeasSettings::setpointConditions()
{
    QFETCH(int, code);
    QFETCH(bool, accepted);
    QFETCH(QString, name);
    QFETCH(bool, lower);
    QFETCH(bool, upper);
    VIBSettings root;
    SetpointSettings* danger = measOf(*root.proxSettings(), 2, 1)->danger();
    // Below is set first, so the refused rows have a known earlier condition to compare against.
    danger->setType(DRAL_SETPOINT_BELOW);
    QCOMPARE(danger->setType(code), accepted);
    QCOMPARE(danger->type()->name(), name);
    QCOMPARE(danger->hasLower(), lower);
    QCOMPARE(danger->hasUpper(), upper);
    QCOMPARE(SetpointSettings::conditions().size(), 5);
}

QTEST_GUILESS_MAIN(TstMeasSettings)
#include "tst_meassettings.moc"
