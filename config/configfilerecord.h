#pragma once

#include "t_dral_settings.h"

#include <QtGlobal>

// One record of a configuration file: 64-byte header, settings image, CRC-32.
namespace ConfigFileRecord {
constexpr quint32 Magic = 0x35812691;

constexpr int MagicAt = 0; // u32
constexpr int TagAt = 4;   // u32, record tag of the settings class
constexpr int SizeAt = 8;  // u32, whole record in bytes, header and CRC included
constexpr int HeaderSize = 64;
constexpr int CrcSize = 4; // u32, CRC-32 of everything before it

constexpr int Overhead = HeaderSize + CrcSize;
constexpr int Size = Overhead + t_dral_settings::Size;
} // namespace ConfigFileRecord
