#include "meassettingstype.h"

#include "channelrecord.h"
#include "measurementrecord.h"

#include <QCoreApplication>

namespace {

constexpr double Huge = 1e15;

// Harmonic and derived types: no filters, any range, the maximum as given.
MeasSettings::Type::Row derived(int code, const char* name, const char* unit, double defaultMax)
{
    return {code, name, unit, -Huge, Huge, defaultMax, 0.01, 0, 0, 0, 0};
}

} // namespace

QString MeasSettings::Type::name() const
{
    return QCoreApplication::translate("MeasSettings", m_row.name);
}

QString MeasSettings::Type::unit() const
{
    return *m_row.unit ? QCoreApplication::translate("MeasSettings", m_row.unit) : QString();
}

using MC = MeasurementRecord::Code;

const MeasSettings::Type* MeasSettings::typeDisabled()
{
    static const MeasSettings::Type t(
        {MC::Disabled, QT_TRANSLATE_NOOP("MeasSettings", "Disabled"), "", -Huge, Huge, 0, 0, 0, 0, Huge, 0});
    return &t;
}

const MeasSettings::Type* MeasSettings::typeUnknown()
{
    static const MeasSettings::Type t(
        {MC::Disabled, QT_TRANSLATE_NOOP("MeasSettings", "Unknown"), "", -Huge, Huge, 0, 0, 0, 0, Huge, 0});
    return &t;
}

const MeasSettings::Type* MeasSettings::typeAcceleration()
{
    static const MeasSettings::Type t({MC::Acceleration, QT_TRANSLATE_NOOP("MeasSettings", "Acceleration"),
                                       QT_TRANSLATE_NOOP("MeasSettings", "m/s²"), 0, Huge, 100, 0.1, 5, 5,
                                       10000, 10000});
    return &t;
}

const MeasSettings::Type* MeasSettings::typeVelocity()
{
    static const MeasSettings::Type t({MC::Velocity, QT_TRANSLATE_NOOP("MeasSettings", "Velocity"),
                                       QT_TRANSLATE_NOOP("MeasSettings", "mm/s"), 0, Huge, 25, 0.01, 4, 10,
                                       1000, 1000});
    return &t;
}

const MeasSettings::Type* MeasSettings::typeProx_Dipl()
{
    static const MeasSettings::Type t({MC::Displacement, QT_TRANSLATE_NOOP("MeasSettings", "Diplacement"),
                                       QT_TRANSLATE_NOOP("MeasSettings", "µm"), 0, Huge, 125, 0.01, 8, 10,
                                       1500, 1500});
    return &t;
}

const MeasSettings::Type* MeasSettings::typeProx_Gap()
{
    static const MeasSettings::Type t({MC::Gap, QT_TRANSLATE_NOOP("MeasSettings", "Gap"),
                                       QT_TRANSLATE_NOOP("MeasSettings", "V"), -Huge, Huge, 24, 0.01, 0, 0, 0,
                                       0});
    return &t;
}

const MeasSettings::Type* MeasSettings::typeProx_Freq()
{
    static const MeasSettings::Type t({MC::RotationSpeed, QT_TRANSLATE_NOOP("MeasSettings", "Rotation speed"),
                                       QT_TRANSLATE_NOOP("MeasSettings", "rpm"), 20, 50000, 50000, 0.01, 0, 0,
                                       0, 0});
    return &t;
}

const MeasSettings::Type* MeasSettings::typeAccHarmonics()
{
    static const MeasSettings::Type t(derived(MC::AccHarmonics,
                                              QT_TRANSLATE_NOOP("MeasSettings", "Amplitude of Acceleration"),
                                              QT_TRANSLATE_NOOP("MeasSettings", "m/s²"), Huge));
    return &t;
}

const MeasSettings::Type* MeasSettings::typeAccHarmonicsPhase()
{
    static const MeasSettings::Type t(derived(MC::AccHarmonicsPhase,
                                              QT_TRANSLATE_NOOP("MeasSettings", "Phase of Acceleration"),
                                              QT_TRANSLATE_NOOP("MeasSettings", "°"), 360));
    return &t;
}

const MeasSettings::Type* MeasSettings::typeVelHarmonics()
{
    static const MeasSettings::Type t(derived(MC::VelHarmonics,
                                              QT_TRANSLATE_NOOP("MeasSettings", "Amplitude of Velocity"),
                                              QT_TRANSLATE_NOOP("MeasSettings", "m/s"), Huge));
    return &t;
}

const MeasSettings::Type* MeasSettings::typeVelHarmonicsPhase()
{
    static const MeasSettings::Type t(derived(MC::VelHarmonicsPhase,
                                              QT_TRANSLATE_NOOP("MeasSettings", "Phase of Velocity"),
                                              QT_TRANSLATE_NOOP("MeasSettings", "°"), 360));
    return &t;
}

const MeasSettings::Type* MeasSettings::typeProxDiplHarmonics()
{
    static const MeasSettings::Type t(derived(MC::DisplacementHarmonics,
                                              QT_TRANSLATE_NOOP("MeasSettings", "Amplitude of Displacement"),
                                              QT_TRANSLATE_NOOP("MeasSettings", "µm"), Huge));
    return &t;
}

const MeasSettings::Type* MeasSettings::typeProxDiplHarmonicsPhase()
{
    static const MeasSettings::Type t(derived(MC::DisplacementHarmonicsPhase,
                                              QT_TRANSLATE_NOOP("MeasSettings", "Phase of Displacement"),
                                              QT_TRANSLATE_NOOP("MeasSettings", "°"), 360));
    return &t;
}

const MeasSettings::Type* MeasSettings::typeAccDC()
{
    static const MeasSettings::Type t(derived(MC::AccDC,
                                              QT_TRANSLATE_NOOP("MeasSettings", "DC of Acceleration"),
                                              QT_TRANSLATE_NOOP("MeasSettings", "V"), Huge));
    return &t;
}

const MeasSettings::Type* MeasSettings::typeAccRMSHarmonics()
{
    static const MeasSettings::Type t(derived(MC::AccRMS,
                                              QT_TRANSLATE_NOOP("MeasSettings", "RMS of Acceleration"),
                                              QT_TRANSLATE_NOOP("MeasSettings", "m/s²"), Huge));
    return &t;
}

const MeasSettings::Type* MeasSettings::typeVelRMSHarmonics()
{
    static const MeasSettings::Type t(derived(MC::VelRMS,
                                              QT_TRANSLATE_NOOP("MeasSettings", "RMS of Velocity"),
                                              QT_TRANSLATE_NOOP("MeasSettings", "m/s"), Huge));
    return &t;
}

const MeasSettings::Type* MeasSettings::typeProxDiplRMSHarmonics()
{
    static const MeasSettings::Type t(derived(MC::DisplacementRMS,
                                              QT_TRANSLATE_NOOP("MeasSettings", "RMS of Displacement"),
                                              QT_TRANSLATE_NOOP("MeasSettings", "µm"), Huge));
    return &t;
}

const MeasSettings::Type* MeasSettings::typeProxMaxAverageDeviation()
{
    static const MeasSettings::Type t(derived(MC::MaxAverageDeviation,
                                              QT_TRANSLATE_NOOP("MeasSettings", "Max average deviation"),
                                              QT_TRANSLATE_NOOP("MeasSettings", "µm"), Huge));
    return &t;
}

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
    static const QList<const Type*> all = QList<const Type*>{typeDisabled()} +
                                          typesForChannelType(ChannelRecord::Acceleration) +
                                          typesForChannelType(ChannelRecord::RadialVibration) +
                                          typesForChannelType(ChannelRecord::PhaseTrigger);
    return all;
}
