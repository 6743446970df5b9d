/*
 * Edits one measurement record in place inside a channel record, each setter limiting its value by
 * the measurement's Type and the record's current range. Stores go through storeFloat, storeU16
 * and storeFrequency, which write and emit modified only when the stored value changes. A changed
 * range end also emits limitChanged and pulls the clamp back into range. A type change applies the
 * type's limits, or the full defaults when leaving Disabled, then emits typeChanged. The module
 * type is read through a pointer on each call.
 */
#include "meassettings.h"

#include "channelsettings.h"
#include "littleendian.h"
#include "meassettingstype.h"
#include "measurementrecord.h"
#include "setpointsettings.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
constexpr double DefaultChangeThreshold = 3; // percent
constexpr uint SecondChannelCount = 4;
} // namespace

using MR = MeasurementRecord::Code;

MeasSettings::MeasSettings(ChannelSettings* channel, int index, quint8* channelRecord,
                           const t_DRAL_Type* moduleType)
    : QObject(channel), m_record(channelRecord + MeasurementRecord::inChannel(index)), m_index(index),
      m_channel(channel), m_moduleType(moduleType),
      m_alert(new SetpointSettings(this, m_record + MeasurementRecord::Alert)),
      m_danger(new SetpointSettings(this, m_record + MeasurementRecord::Danger))
{
}

QString MeasSettings::numberText() const
{
    return QString::number(m_index + 1);
}

int MeasSettings::code() const
{
    return LittleEndian::u16(m_record + MeasurementRecord::Type);
}

const MeasSettings::Type* MeasSettings::type() const
{
    // In REL or NONE modules every measurement reports Unknown, whatever its stored code.
    if (moduleType() != DRAL_TYPE_ICP && moduleType() != DRAL_TYPE_PROX)
        return typeUnknown();
    return typeOfCode(code());
}

const MeasSettings::Type* MeasSettings::typeOfCode(int stored)
{
    // Codes that match no type give Unknown.
    for (const Type* t : allTypes())
        if (t->code() == stored)
            return t;
    return typeUnknown();
}

QString MeasSettings::unitText() const
{
    return type()->unit();
}

bool MeasSettings::isTypeAllowed() const
{
    const int stored = code();
    // The answer follows the channel's current channel type, so changing the channel type can
    // leave a stored code outside the allowed list without changing it.
    const auto allowed = typesForChannelType(m_channel->channelType());
    return std::any_of(allowed.begin(), allowed.end(),
                       [stored](const Type* t) { return t->code() == stored; });
}

bool MeasSettings::setType(int newCode)
{
    const int previous = code();
    // The same code stores nothing and emits no typeChanged.
    if (newCode == previous)
        return true;
    LittleEndian::setU16(m_record + MeasurementRecord::Type, quint16(newCode));
    // Leaving Disabled gets the full defaults; a switch between two active types keeps the filter
    // switches, clamp and threshold, resetting only the range and filter frequencies.
    if (previous == MR::Disabled)
        applyFullDefaults();
    else
        applyTypeLimits();
    emit typeChanged();
    return true;
}

void MeasSettings::applyTypeLimits()
{
    const Type* t = type();
    // The maximum is set first so that setMin(0) is checked against the new maximum rather than
    // the old one.
    setMax(t->defaultMax());
    setMin(0);
    setLowPass(t->lowPassDefault());
    setHighPass(t->highPassDefault());
}

void MeasSettings::applyFullDefaults()
{
    applyTypeLimits();
    setHighPassOn(true);
    setLowPassOn(true);
    // Because minimum stays below maximum, this puts the clamp at the low end of the range.
    setClamp(std::min(maximum(), minimum()));
    setChangeThreshold(DefaultChangeThreshold);
}

float MeasSettings::minimum() const
{
    return LittleEndian::f32(m_record + MeasurementRecord::Minimum);
}
float MeasSettings::maximum() const
{
    return LittleEndian::f32(m_record + MeasurementRecord::Maximum);
}
float MeasSettings::clamp() const
{
    return LittleEndian::f32(m_record + MeasurementRecord::Clamp);
}
float MeasSettings::changeThreshold() const
{
    return LittleEndian::f32(m_record + MeasurementRecord::ChangeThreshold);
}
bool MeasSettings::highPassOn() const
{
    return LittleEndian::u16(m_record + MeasurementRecord::HighPassOn) != 0;
}
bool MeasSettings::lowPassOn() const
{
    return LittleEndian::u16(m_record + MeasurementRecord::LowPassOn) != 0;
}
// Stored as 0.1 Hz counts: 125 reads as 12.5 Hz.
double MeasSettings::highPass() const
{
    return LittleEndian::u32(m_record + MeasurementRecord::HighPass) / 10.0;
}
double MeasSettings::lowPass() const
{
    return LittleEndian::u32(m_record + MeasurementRecord::LowPass) / 10.0;
}
double MeasSettings::nX() const
{
    // Stored in hundredths: 150 reads as 1.5.
    return LittleEndian::u16(m_record + MeasurementRecord::NX) * 0.01;
}
uint MeasSettings::secondChannel() const
{
    return LittleEndian::u16(m_record + MeasurementRecord::SecondChannel);
}

bool MeasSettings::setMax(double x)
{
    const Type* t = type();
    // A maximum at or below the minimum is lifted to minimum + RangeStep (minimum 10, x 5 gives
    // 10.01), then capped at the type's maxLimit and raised to its minLimit; NaN passes through
    // these steps and is refused by the store.
    if (x <= minimum())
        x = minimum() + RangeStep;
    if (x < 0)
        x = 0;
    x = std::min(x, t->maxLimit());
    x = std::max(x, t->minLimit());
    return setRangeEnd(MeasurementRecord::Maximum, x);
}

bool MeasSettings::setMin(double x)
{
    // A minimum at or above the maximum is lowered to maximum - RangeStep (maximum 10, x 12 gives
    // 9.99), then raised to the type's minLimit.
    if (x >= maximum())
        x = maximum() - RangeStep;
    x = std::max(x, type()->minLimit());
    return setRangeEnd(MeasurementRecord::Minimum, x);
}

bool MeasSettings::setRangeEnd(int offset, double x)
{
    // Only a changed end emits limitChanged and re-applies the clamp, so a clamp of 80 becomes 50
    // when the maximum drops to 50.
    if (storeFloat(offset, x)) {
        emit limitChanged();
        setClamp(clamp());
    }
    return true;
}

double MeasSettings::inRange(double x) const
{
    // Written so that NaN stays NaN and is then refused by the store.
    return x < minimum() ? minimum() : x > maximum() ? maximum() : x;
}

bool MeasSettings::setClamp(double x)
{
    storeFloat(MeasurementRecord::Clamp, inRange(x));
    return true;
}

bool MeasSettings::setChangeThreshold(double x)
{
    // Values above MaxChangeThreshold store 100: 150 stores 100.
    storeFloat(MeasurementRecord::ChangeThreshold, x > MaxChangeThreshold ? MaxChangeThreshold : x);
    return true;
}

bool MeasSettings::setHighPassOn(bool on)
{
    storeU16(MeasurementRecord::HighPassOn, on ? 1 : 0);
    return true;
}

bool MeasSettings::setLowPassOn(bool on)
{
    storeU16(MeasurementRecord::LowPassOn, on ? 1 : 0);
    return true;
}

bool MeasSettings::setHighPass(double f)
{
    // A cut-off below the type's highPassMin is raised to it.
    storeFrequency(MeasurementRecord::HighPass, f < type()->highPassMin() ? type()->highPassMin() : f);
    return true;
}

bool MeasSettings::setLowPass(double f)
{
    // A negative cut-off has no stored form; it becomes 0 Hz.
    if (f > type()->lowPassMax())
        f = type()->lowPassMax();
    storeFrequency(MeasurementRecord::LowPass, f < 0 ? 0 : f);
    return true;
}

bool MeasSettings::setNX(int hundredths)
{
    // The stored range is 10..1000 hundredths, 0.1 to 10.0; 5 stores 10.
    storeU16(MeasurementRecord::NX, quint16(std::clamp(hundredths, MinNX, MaxNX)));
    return true;
}

bool MeasSettings::setSecondChannel(uint n)
{
    // Channel numbers 0..3 are kept; any other becomes 0.
    storeU16(MeasurementRecord::SecondChannel, quint16(n < SecondChannelCount ? n : 0));
    return true;
}

bool MeasSettings::storeFloat(int offset, double x)
{
    // The comparison is made after rounding to float, so a double that rounds to the stored float
    // emits nothing.
    if (!LittleEndian::setF32IfChanged(m_record + offset, x))
        return false;
    emit modified();
    return true;
}

bool MeasSettings::storeU16(int offset, quint16 v)
{
    if (LittleEndian::u16(m_record + offset) == v)
        return false;
    LittleEndian::setU16(m_record + offset, v);
    emit modified();
    return true;
}

// Frequencies are stored as whole 0.1 Hz counts, rounded half up.
bool MeasSettings::storeFrequency(int offset, double f)
{
    // The stored value is compared in Hz first and again after rounding to counts, so 12.54 with
    // 125 stored rounds to 125 and emits nothing, while 12.55 stores 126.
    if (std::isnan(f) || f == LittleEndian::u32(m_record + offset) / 10.0)
        return false;
    constexpr double MaxCount = std::numeric_limits<quint32>::max();
    // Negative frequencies clamp to a count of 0 and huge ones to the largest u32.
    const quint32 count = quint32(std::clamp(std::floor(10 * f + 0.5), 0.0, MaxCount));
    if (count == LittleEndian::u32(m_record + offset))
        return false;
    LittleEndian::setU32(m_record + offset, count);
    emit modified();
    return true;
}
