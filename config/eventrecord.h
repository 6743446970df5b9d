#pragma once

// Event record: one relay's settings and the logic of the event that drives it.
namespace EventRecord {
constexpr int Offset = 3500; // slot 0
constexpr int Size = 384;
constexpr int Count = 8;

constexpr int Name = 0;         // 64-byte zero-padded UTF-8 text
constexpr int RelayFlags = 64;  // u16, see the bits below
constexpr int Bounce = 66;      // u16, contact bounce time, ms, 0..29999
constexpr int Status = 80;      // u8, bits 0 and 1 both set = event listed by the viewer
constexpr int LogicCount = 112; // u16, number of logic elements in use
constexpr int Elements = 114;   // logic elements, reverse-Polish order

constexpr int ActiveStateFixBit = 0x0001;
constexpr int InverseBit = 0x0002;
constexpr int EnabledBit = 0x8000;
constexpr int StatusListed = 0x03;

constexpr int MaxBounce = 29999;    // ms
constexpr int MaxLogicCount = 31;   // the configurator writes at most this many
constexpr int ElementCapacity = 45; // room in the record

// Image offset of slot k.
constexpr int at(int k)
{
    return Offset + Size * k;
}
} // namespace EventRecord
