#pragma once

// Interface block of the settings image: device name and Ethernet address.
namespace InterfaceRecord {
constexpr int Offset = 0;
constexpr int Size = 192;

constexpr int DeviceName = 0; // 64-byte zero-padded UTF-8 text
constexpr int IpAddress = 64; // 4 × u8, first octet first
constexpr int IpMask = 68;    // 4 × u8, first octet first
constexpr int Port = 78;      // u16, Modbus TCP port

constexpr int DefaultPort = 502;
} // namespace InterfaceRecord
