#pragma once

// Network block of the settings image: this module on the module network.
namespace NetworkRecord {
constexpr int Offset = 3372;
constexpr int Size = 128;

constexpr int NodeId = 0; // u16, only the low byte is used
constexpr int Flags = 2;  // u16, bit 0 = net master

constexpr int NetMasterBit = 0x0001;
constexpr int DefaultNodeId = 17;
constexpr int MaxNodeId = 32; // node ids 1..32 on the module network
} // namespace NetworkRecord
