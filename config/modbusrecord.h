#pragma once

// Modbus block of the settings image (ICP and PROX only).
namespace ModbusRecord {
constexpr int Offset = 192;
constexpr int Size = 32;

constexpr int ScaledCode = 0; // u16, full-scale code of scaled values, 1..65535

constexpr int DefaultScaledCode = 65535;
} // namespace ModbusRecord
