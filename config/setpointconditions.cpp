/*
 * Defines the five setpoint conditions. Each is a subclass that only passes its code and source
 * name, and each lives as a function-local static inside all(); find looks a code up in that list.
 */
#include "setpointconditions.h"

#include <QCoreApplication>

TypeDisabled::TypeDisabled()
    : SetpointCondition(DRAL_SETPOINT_DISABLED, QT_TRANSLATE_NOOP("SetpointSettings", "Disabled"))
{
}
TypeAbove::TypeAbove()
    : SetpointCondition(DRAL_SETPOINT_ABOVE, QT_TRANSLATE_NOOP("SetpointSettings", "Above"))
{
}
TypeBelow::TypeBelow()
    : SetpointCondition(DRAL_SETPOINT_BELOW, QT_TRANSLATE_NOOP("SetpointSettings", "Below"))
{
}
TypeOutOfBand::TypeOutOfBand()
    : SetpointCondition(DRAL_SETPOINT_OUT_OF_BAND, QT_TRANSLATE_NOOP("SetpointSettings", "Out of band"))
{
}
TypeInBand::TypeInBand()
    : SetpointCondition(DRAL_SETPOINT_IN_BAND, QT_TRANSLATE_NOOP("SetpointSettings", "In band"))
{
}

QString SetpointCondition::name() const
{
    // The name is translated on each call in the "SetpointSettings" context, which is where the
    // constructors marked it.
    return QCoreApplication::translate("SetpointSettings", m_name);
}

const QList<const SetpointCondition*>& SetpointCondition::all()
{
    static const TypeDisabled disabled;
    static const TypeAbove above;
    static const TypeBelow below;
    static const TypeOutOfBand outOfBand;
    static const TypeInBand inBand;
    // Disabled comes first. Callers use all().first() as the fallback for a stored code that names
    // no condition.
    static const QList<const SetpointCondition*> list{&disabled, &above, &below, &outOfBand, &inBand};
    return list;
}

const SetpointCondition* SetpointCondition::find(int code)
{
    // A linear scan over the five conditions; an unknown code returns null.
    for (const SetpointCondition* c : all())
        if (c->value() == code)
            return c;
    return nullptr;
}
