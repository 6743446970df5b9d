#pragma once

#include "enumnamedvalue.h"
#include "setpointrecord.h"

#include <QList>

// The five setpoint conditions, one constant instance each, named in the
// "SetpointSettings" context.
class SetpointCondition : public EnumNamedValue<t_dral_setpoint_type>
{
public:
    t_dral_setpoint_type value() const override { return m_value; }
    QString name() const override;
    // Untranslated, for files and the command line.
    const char* sourceName() const { return m_name; }
    bool usesLower() const { return m_value != DRAL_SETPOINT_DISABLED && m_value != DRAL_SETPOINT_ABOVE; }
    bool usesUpper() const { return m_value != DRAL_SETPOINT_DISABLED && m_value != DRAL_SETPOINT_BELOW; }

    // In the order offered to the user.
    static const QList<const SetpointCondition*>& all();
    // The condition of a code, or null.
    static const SetpointCondition* find(int code);

protected:
    SetpointCondition(t_dral_setpoint_type value, const char* name) : m_value(value), m_name(name) {}

private:
    const t_dral_setpoint_type m_value;
    const char* const m_name;
};

class TypeDisabled : public SetpointCondition
{
public:
    TypeDisabled();
};

class TypeAbove : public SetpointCondition
{
public:
    TypeAbove();
};

class TypeBelow : public SetpointCondition
{
public:
    TypeBelow();
};

class TypeOutOfBand : public SetpointCondition
{
public:
    TypeOutOfBand();
};

class TypeInBand : public SetpointCondition
{
public:
    TypeInBand();
};
