/*
 * Holds the fixed catalogue of measurement types. Each Type wraps one Row with a code, source
 * texts, limits and filter defaults. The accessors return pointers into one function-local static
 * array, so a pointer can stand for its type and be compared by address. name() and unit()
 * translate the stored source texts when called. typesForChannelType picks the types a channel
 * type offers, and allTypes joins those lists behind Disabled.
 */
#include "meassettingstype.h"

#include "channelrecord.h"
#include "measurementrecord.h"

#include <QCoreApplication>

namespace {

// Marks a bound that does not limit anything. It is used as ±1e15 for open ranges and as the
// lowPassMax of the Disabled and Unknown rows.
constexpr double Huge = 1e15;

// Harmonic and derived types: no filters, any range, the maximum as given.
MeasSettings::Type::Row derived(int code, const char* name, const char* unit, double defaultMax)
{
    // Every derived row gets a minSetpointLevel of 0.01. Its two high-pass and two low-pass fields
    // are all zero.
    return {code, name, unit, -Huge, Huge, defaultMax, 0.01, 0, 0, 0, 0};
}

} // namespace

QString MeasSettings::Type::name() const
{
    // The text is translated on each call, so it follows the translator installed at that moment.
    // The source was marked with QT_TRANSLATE_NOOP in the same "MeasSettings" context.
    return QCoreApplication::translate("MeasSettings", m_row.name);
}

QString MeasSettings::Type::unit() const
{
    // An empty source unit, as in the Disabled, Unknown and similar rows, returns an empty QString
    // without a translation lookup.
    return *m_row.unit ? QCoreApplication::translate("MeasSettings", m_row.unit) : QString();
}

using MC = MeasurementRecord::Code;

namespace {

// The catalogue, in the order of the accessors below.
enum Entry {
    // Each enumerator is the index of its row in catalogue. A new type needs its enumerator and
    // its row at the same position, or every later accessor returns the wrong type.
    Disabled,
    // Unknown carries code 0, the same as Disabled, so code() cannot tell them apart; only the
    // name differs.
    Unknown,
    Acc,
    Vel,
    Dipl,
    Gap,
    Freq,
    AccHarm,
    AccHarmPhase,
    VelHarm,
    VelHarmPhase,
    DiplHarm,
    DiplHarmPhase,
    AccDC,
    AccRMS,
    VelRMS,
    DiplRMS,
    MaxAvgDev
};

// The catalogue is a function-local static, so it is built once on first use (thread-safe since
// C++11) and lives until the program ends. The returned pointers stay valid and are equal across
// calls.
const MeasSettings::Type* entry(Entry e)
{
    // The row fields are code, name, unit, minLimit, maxLimit, defaultMax, minSetpointLevel,
    // highPassMin, highPassDefault, lowPassMax and lowPassDefault. For example, Acceleration
    // allows 0..1e15 m/s², defaults to a maximum of 100, and sets setpoints at 0.1 or more. Its
    // high pass has a minimum and default of 5, and its low pass a maximum and default of 10000.
    static const MeasSettings::Type catalogue[] = {
        MeasSettings::Type({MC::Disabled, QT_TRANSLATE_NOOP("MeasSettings", "Disabled"), "", -Huge, Huge, 0,
                            0, 0, 0, Huge, 0}),
        MeasSettings::Type({MC::Disabled, QT_TRANSLATE_NOOP("MeasSettings", "Unknown"), "", -Huge, Huge, 0, 0,
                            0, 0, Huge, 0}),
        MeasSettings::Type({MC::Acceleration, QT_TRANSLATE_NOOP("MeasSettings", "Acceleration"),
                            QT_TRANSLATE_NOOP("MeasSettings", "m/s²"), 0, Huge, 100, 0.1, 5, 5, 10000,
                            10000}),
        MeasSettings::Type({MC::Velocity, QT_TRANSLATE_NOOP("MeasSettings", "Velocity"),
                            QT_TRANSLATE_NOOP("MeasSettings", "mm/s"), 0, Huge, 25, 0.01, 4, 10, 1000, 1000}),
        MeasSettings::Type({MC::Displacement, QT_TRANSLATE_NOOP("MeasSettings", "Diplacement"),
                            QT_TRANSLATE_NOOP("MeasSettings", "µm"), 0, Huge, 125, 0.01, 8, 10, 1500, 1500}),
        MeasSettings::Type({MC::Gap, QT_TRANSLATE_NOOP("MeasSettings", "Gap"),
                            QT_TRANSLATE_NOOP("MeasSettings", "V"), -Huge, Huge, 24, 0.01, 0, 0, 0, 0}),
        MeasSettings::Type({MC::RotationSpeed, QT_TRANSLATE_NOOP("MeasSettings", "Rotation speed"),
                            QT_TRANSLATE_NOOP("MeasSettings", "rpm"), 20, 50000, 50000, 0.01, 0, 0, 0, 0}),
        MeasSettings::Type(derived(MC::AccHarmonics,
                                   QT_TRANSLATE_NOOP("MeasSettings", "Amplitude of Acceleration"),
                                   QT_TRANSLATE_NOOP("MeasSettings", "m/s²"), Huge)),
        MeasSettings::Type(derived(MC::AccHarmonicsPhase,
                                   QT_TRANSLATE_NOOP("MeasSettings", "Phase of Acceleration"),
                                   QT_TRANSLATE_NOOP("MeasSettings", "°"), 360)),
        MeasSettings::Type(derived(MC::VelHarmonics,
                                   QT_TRANSLATE_NOOP("MeasSettings", "Amplitude of Velocity"),
                                   QT_TRANSLATE_NOOP("MeasSettings", "m/s"), Huge)),
        MeasSettings::Type(derived(MC::VelHarmonicsPhase,
                                   QT_TRANSLATE_NOOP("MeasSettings", "Phase of Velocity"),
                                   QT_TRANSLATE_NOOP("MeasSettings", "°"), 360)),
        MeasSettings::Type(derived(MC::DisplacementHarmonics,
                                   QT_TRANSLATE_NOOP("MeasSettings", "Amplitude of Displacement"),
                                   QT_TRANSLATE_NOOP("MeasSettings", "µm"), Huge)),
        MeasSettings::Type(derived(MC::DisplacementHarmonicsPhase,
                                   QT_TRANSLATE_NOOP("MeasSettings", "Phase of Displacement"),
                                   QT_TRANSLATE_NOOP("MeasSettings", "°"), 360)),
        MeasSettings::Type(derived(MC::AccDC, QT_TRANSLATE_NOOP("MeasSettings", "DC of Acceleration"),
                                   QT_TRANSLATE_NOOP("MeasSettings", "V"), Huge)),
        MeasSettings::Type(derived(MC::AccRMS, QT_TRANSLATE_NOOP("MeasSettings", "RMS of Acceleration"),
                                   QT_TRANSLATE_NOOP("MeasSettings", "m/s²"), Huge)),
        MeasSettings::Type(derived(MC::VelRMS, QT_TRANSLATE_NOOP("MeasSettings", "RMS of Velocity"),
                                   QT_TRANSLATE_NOOP("MeasSettings", "m/s"), Huge)),
        MeasSettings::Type(derived(MC::DisplacementRMS,
                                   QT_TRANSLATE_NOOP("MeasSettings", "RMS of Displacement"),
                                   QT_TRANSLATE_NOOP("MeasSettings", "µm"), Huge)),
        MeasSettings::Type(derived(MC::MaxAverageDeviation,
                                   QT_TRANSLATE_NOOP("MeasSettings", "Max average deviation"),
                                   QT_TRANSLATE_NOOP("MeasSettings", "µm"), Huge)),
    };
    // e comes only from Entry, whose 18 values match the 18 rows, so the index stays inside the
    // array.
    return &catalogue[e];
}

} // namespace

// Each accessor returns the same address on every call, so callers may compare types by pointer.
const MeasSettings::Type* MeasSettings::typeDisabled()
{
    return entry(Disabled);
}
const MeasSettings::Type* MeasSettings::typeUnknown()
{
    return entry(Unknown);
}
const MeasSettings::Type* MeasSettings::typeAcceleration()
{
    return entry(Acc);
}
const MeasSettings::Type* MeasSettings::typeVelocity()
{
    return entry(Vel);
}
const MeasSettings::Type* MeasSettings::typeProx_Dipl()
{
    return entry(Dipl);
}
const MeasSettings::Type* MeasSettings::typeProx_Gap()
{
    return entry(Gap);
}
const MeasSettings::Type* MeasSettings::typeProx_Freq()
{
    // This is the rotation-speed row: limits 20..50000 rpm, with a default maximum of 50000 and no
    // filters.
    return entry(Freq);
}
const MeasSettings::Type* MeasSettings::typeAccHarmonics()
{
    return entry(AccHarm);
}
const MeasSettings::Type* MeasSettings::typeAccHarmonicsPhase()
{
    return entry(AccHarmPhase);
}
const MeasSettings::Type* MeasSettings::typeVelHarmonics()
{
    return entry(VelHarm);
}
const MeasSettings::Type* MeasSettings::typeVelHarmonicsPhase()
{
    return entry(VelHarmPhase);
}
const MeasSettings::Type* MeasSettings::typeProxDiplHarmonics()
{
    return entry(DiplHarm);
}
const MeasSettings::Type* MeasSettings::typeProxDiplHarmonicsPhase()
{
    return entry(DiplHarmPhase);
}
const MeasSettings::Type* MeasSettings::typeAccDC()
{
    return entry(AccDC);
}
const MeasSettings::Type* MeasSettings::typeAccRMSHarmonics()
{
    return entry(AccRMS);
}
const MeasSettings::Type* MeasSettings::typeVelRMSHarmonics()
{
    return entry(VelRMS);
}
const MeasSettings::Type* MeasSettings::typeProxDiplRMSHarmonics()
{
    return entry(DiplRMS);
}
const MeasSettings::Type* MeasSettings::typeProxMaxAverageDeviation()
{
    return entry(MaxAvgDev);
}

// Each list is in the order it is offered. Acceleration channels get nine types, with DC last even
// though its code (12) is below the RMS codes. Radial vibration gets six, phase trigger gets only
// rotation speed, and any other channel type gets an empty list.
QList<const MeasSettings::Type*> MeasSettings::typesForChannelType(int channelType)
{
    switch (channelType) {
    case ChannelRecord::Acceleration:
        return {typeAcceleration(),      typeVelocity(),        typeAccHarmonics(),
                typeAccHarmonicsPhase(), typeVelHarmonics(),    typeVelHarmonicsPhase(),
                typeAccRMSHarmonics(),   typeVelRMSHarmonics(), typeAccDC()};
    case ChannelRecord::RadialVibration:
        return {typeProx_Dipl(),
                typeProx_Gap(),
                typeProxDiplHarmonics(),
                typeProxDiplHarmonicsPhase(),
                typeProxDiplRMSHarmonics(),
                typeProxMaxAverageDeviation()};
    case ChannelRecord::PhaseTrigger:
        return {typeProx_Freq()};
    default:
        return {};
    }
}

QList<const MeasSettings::Type*> MeasSettings::allTypes()
{
    // The list is built once on the first call: Disabled, then the 9, 6 and 1 types of the three
    // channel types. That makes 17 distinct pointers; Unknown is not among them.
    static const QList<const Type*> all = QList<const Type*>{typeDisabled()} +
                                          typesForChannelType(ChannelRecord::Acceleration) +
                                          typesForChannelType(ChannelRecord::RadialVibration) +
                                          typesForChannelType(ChannelRecord::PhaseTrigger);
    return all;
}
