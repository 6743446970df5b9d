#pragma once

#include "logicelement.h"

#include <QString>

// One finding of the logic checks about a relay (or, with relay -1, the module).
struct LogicWarning
{
    enum Kind {
        ConstantLogic,
        IneffectiveInput,
        DisabledOwnCondition,
        NodeIdOutOfRange,
        SingleConditionTrips,
        SameLogic,
        TooManyElements,
        DisabledRelayWithLogic,
        InconsistentMeasurement // relay -1: a measurement type its channel's type does not allow
    };
    Kind kind;
    int relay = -1;      // 0-based; -1 for the module itself
    int otherRelay = -1; // SameLogic: the earlier relay with that logic
    LogicElement condition;
    QString text;
};
