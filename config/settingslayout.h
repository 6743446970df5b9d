/*
 * These compile-time checks make the records of the settings image lie end to end in a fixed
 * order: interface, Modbus, acquisition, channels, network, then events. The events must end
 * exactly at the image size. If a record's offset or size changes without its neighbour's, the
 * build fails rather than letting records overlap or leave gaps.
 */
#pragma once

#include "acquisitionrecord.h"
#include "channelrecord.h"
#include "eventrecord.h"
#include "interfacerecord.h"
#include "logicelementrecord.h"
#include "measurementrecord.h"
#include "modbusrecord.h"
#include "networkrecord.h"
#include "setpointrecord.h"
#include "t_dral_settings.h"

// The records of the settings image follow each other without gaps.
static_assert(InterfaceRecord::Offset + InterfaceRecord::Size == ModbusRecord::Offset, "interface, Modbus");
static_assert(ModbusRecord::Offset + ModbusRecord::Size == AcquisitionRecord::Offset, "Modbus, acquisition");
static_assert(AcquisitionRecord::Offset + AcquisitionRecord::Size == ChannelRecord::Offset,
              "acquisition, channels");
static_assert(ChannelRecord::at(ChannelRecord::Count) == NetworkRecord::Offset, "channels, network");
static_assert(NetworkRecord::Offset + NetworkRecord::Size == EventRecord::Offset, "network, events");
static_assert(EventRecord::at(EventRecord::Count) == t_dral_settings::Size, "events end the image");
// Inside a measurement record, the danger setpoint must be followed directly by the minimum.
static_assert(MeasurementRecord::Danger + SetpointRecord::Size == MeasurementRecord::Minimum, "setpoints");
