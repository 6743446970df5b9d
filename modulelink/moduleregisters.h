#pragma once

#include <QtGlobal>

#include <array>

// The module's Modbus TCP register map, shared by the connection worker and the
// module simulator. Register numbers count from 1; the protocol address is the
// number minus one.
namespace ModuleRegisters {

constexpr int DefaultPort = 502;

// Function codes the module serves.
constexpr int FnReadInputRegisters = 4;
constexpr int FnWriteRegisters = 16;
constexpr int FnWriteAndReadRegisters = 23;
constexpr int ResponseTimeoutSec = 5;
constexpr int MaxReadCount = 125;           // registers per read request
constexpr int MaxWriteCount = 123;          // registers per write request
constexpr int MaxReadWriteWriteCount = 121; // registers in the write part of function 23

// Identity block: four 32-byte Latin-1 texts, register k holds bytes 2k (low) and 2k+1 (high).
constexpr unsigned Identity = 1;
constexpr unsigned IdentityCount = 96;
constexpr int IdentityBytes = 2 * IdentityCount;
constexpr int IdentityTextBytes = 32;
constexpr int TypeNameOffset = 0;
constexpr int DeviceInfoOffset = 32;
constexpr int FirmwareOffset = 64;
constexpr int ExtraInfoOffset = 96;
constexpr unsigned LinkCheckCount = 16; // the periodic check reads the first 16 identity registers

constexpr unsigned DeviceMode = 97;
constexpr quint16 WorkMode = 2;
constexpr quint16 BootLoaderMode = 3;

constexpr char TypeNameIcp[] = "DRAL_ICP";
constexpr char TypeNameRel[] = "DRAL_REL";
constexpr char TypeNameProx[] = "DRAL_PROX";

// Settings image transfer.
constexpr unsigned SettingsRead = 0xB000;
constexpr unsigned SettingsWrite = 0xD000;
constexpr unsigned Commit = 0xF000;      // two 32-bit command words in turn, low half first
constexpr unsigned CommChanged = 0xF00F; // non-zero: the last commit changed address, mask or port
constexpr unsigned Command = 0xFF00;     // restart or boot-loader signature
constexpr unsigned TestModeCommand = 0xFF04;
constexpr unsigned SignatureCount = 4;

constexpr quint32 CommitWord1 = 0x5AA5C33Cu;
constexpr quint32 CommitWord2 = 0xA55A3CC3u;
using Signature = std::array<quint8, 8>;
constexpr Signature RestartSignature{'R', 'E', 'S', 'T', 'A', 'R', 'T', '!'};
constexpr Signature BootSignature{'B', 'O', 'O', 'T', 'L', 'O', 'A', 'D'};
constexpr Signature TestModeSignature{'T', 'E', 'S', 'T', 'M', 'O', 'D', 'E'};
// Written to Command by the boot loader's client at the end of a firmware update:
// leave the boot loader and start the application (work mode).
constexpr Signature StartAppSignature{'A', 'P', 'P', 'S', 'T', 'A', 'R', 'T'};

// Waveform and spectrum windows.
constexpr unsigned WaveformRequest = 0x9000;
constexpr unsigned WaveformInfo = 0x9100;
constexpr unsigned SpectrRequest = 0x9200;
constexpr unsigned SpectrInfo = 0x9300;
constexpr unsigned InfoCount = 125;

// Register values as the module's bytes: the low byte of each register first.
template <typename Byte> void unpackRegisters(const quint16* regs, unsigned count, Byte* bytes)
{
    for (unsigned k = 0; k < count; ++k) {
        bytes[2 * k] = Byte(regs[k] & 0xFF);
        bytes[2 * k + 1] = Byte(regs[k] >> 8);
    }
}

} // namespace ModuleRegisters
