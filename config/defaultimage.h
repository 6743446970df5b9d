#pragma once

#include "dral_type.h"
#include "t_dral_settings.h"

// Default settings images of the three module types.
namespace DefaultImage {

// Zeroes the image, then writes the interface and network defaults of every type
// and, for ICP and PROX, the Modbus, acquisition and channel defaults with
// measurement 0 Acceleration and measurement 1 Velocity (their type defaults
// still to be applied).
void writeBase(t_dral_settings& image, t_DRAL_Type type);

// The complete default image of a module type (REL for anything but ICP and PROX).
t_dral_settings make(t_DRAL_Type type);

} // namespace DefaultImage
