#pragma once

#include <QtGlobal>

// Setpoint record: the alert or the danger setpoint of a measurement record.
namespace SetpointRecord {
constexpr int Size = 12;

constexpr int Condition = 0; // u16, t_dral_setpoint_type
constexpr int Lower = 4;     // float, "Under", measurement unit
constexpr int Upper = 8;     // float, "Upper", measurement unit
} // namespace SetpointRecord

enum t_dral_setpoint_type : quint16 {
    DRAL_SETPOINT_DISABLED = 0,
    DRAL_SETPOINT_ABOVE = 1,
    DRAL_SETPOINT_BELOW = 2,
    DRAL_SETPOINT_OUT_OF_BAND = 3,
    DRAL_SETPOINT_IN_BAND = 4,
};
