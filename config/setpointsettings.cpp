/*
 * Edits one setpoint record (condition, lower level, upper level) in the image, on behalf of its
 * measurement, which is also its QObject parent. A level is raised to the type's minSetpointLevel,
 * passed through the measurement's inRange, and stored only when the float changes. Any stored
 * change emits modified. When the measurement's limits or the condition change, the levels now in
 * use are clamped again.
 */
#include "setpointsettings.h"

#include "littleendian.h"
#include "meassettings.h"
#include "meassettingstype.h"
#include "setpointconditions.h"

SetpointSettings::SetpointSettings(MeasSettings* measurement, quint8* record)
    : QObject(measurement), m_measurement(measurement), m_record(record)
{
    connect(measurement, &MeasSettings::limitChanged, this, &SetpointSettings::updateLimits);
}

const SetpointCondition* SetpointSettings::type() const
{
    const SetpointCondition* c =
        SetpointCondition::find(LittleEndian::u16(m_record + SetpointRecord::Condition));
    // A code that names no condition reads as Disabled, so callers never receive null.
    return c ? c : SetpointCondition::all().first();
}

bool SetpointSettings::setType(int code)
{
    // A code that names no condition is rejected, and the record is left untouched.
    if (!SetpointCondition::find(code))
        return false;
    if (code != LittleEndian::u16(m_record + SetpointRecord::Condition)) {
        LittleEndian::setU16(m_record + SetpointRecord::Condition, quint16(code));
        emit modified();
        // A new condition may start using a level it ignored before (for example, Above to In band
        // adds the lower level), so that level is brought into range now.
        updateLimits();
    }
    return true;
}

const QList<const SetpointCondition*>& SetpointSettings::conditions()
{
    return SetpointCondition::all();
}

bool SetpointSettings::hasLower() const
{
    return type()->usesLower();
}
bool SetpointSettings::hasUpper() const
{
    return type()->usesUpper();
}
float SetpointSettings::lower() const
{
    return LittleEndian::f32(m_record + SetpointRecord::Lower);
}
float SetpointSettings::upper() const
{
    return LittleEndian::f32(m_record + SetpointRecord::Upper);
}

bool SetpointSettings::setLower(double x)
{
    setLevel(SetpointRecord::Lower, x);
    return true;
}

bool SetpointSettings::setUpper(double x)
{
    setLevel(SetpointRecord::Upper, x);
    return true;
}

void SetpointSettings::updateLimits()
{
    // Each level in use is written back through setLevel, so only a level that is out of range or
    // below the minimum changes. Levels the condition does not use are left as stored.
    if (hasLower())
        setLower(lower());
    if (hasUpper())
        setUpper(upper());
}

void SetpointSettings::setLevel(int offset, double x)
{
    const double minLevel = m_measurement->type()->minSetpointLevel();
    // Example: an Acceleration setpoint of 0.05 is raised to 0.1 before the range check.
    if (x < minLevel)
        x = minLevel;
    if (LittleEndian::setF32IfChanged(m_record + offset, m_measurement->inRange(x)))
        emit modified();
}
