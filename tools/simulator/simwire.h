#pragma once

#include "moduleregisters.h"
#include "simulatorfaults.h"

#include <QByteArray>
#include <QVector>

#include <sys/socket.h>

// Modbus TCP framing the simulator needs beyond what libmodbus replies itself.
namespace SimWire {

constexpr int MbapLength = 7; // transaction, protocol, length, unit

inline unsigned word(const quint8* p)
{
    return unsigned(p[0]) << 8 | p[1];
}

inline void sendAll(int fd, const QByteArray& bytes)
{
    ::send(fd, bytes.constData(), size_t(bytes.size()), MSG_NOSIGNAL);
}

// Sends `pdu` as the reply to `query` (same transaction and unit).
inline void sendPdu(int fd, const quint8* query, const QByteArray& pdu)
{
    QByteArray adu;
    adu.append(char(query[0])).append(char(query[1])).append('\0').append('\0');
    const int len = pdu.size() + 1;
    adu.append(char(len >> 8)).append(char(len & 0xFF)).append(char(query[6]));
    adu.append(pdu);
    sendAll(fd, adu);
}

// Reads the request header from a received ADU of `length` bytes; fields the
// ADU is too short to carry stay zero.
inline SimRequest parseRequest(const quint8* query, int length)
{
    const quint8* pdu = query + MbapLength;
    const int pduLength = length - MbapLength;
    SimRequest req;
    if (pduLength < 1)
        return req;
    req.function = pdu[0];
    if (pduLength >= 5) {
        req.reg = word(pdu + 1) + 1;
        req.count = word(pdu + 3);
    }
    if (req.function == ModuleRegisters::FnWriteAndReadRegisters && pduLength >= 9) {
        req.writeReg = word(pdu + 5) + 1;
        req.writeCount = word(pdu + 7);
    }
    return req;
}

// Offset of the byte-count field in the PDU of a write request, 0 for other functions.
inline int byteCountOffset(const SimRequest& req)
{
    if (req.function == ModuleRegisters::FnWriteRegisters)
        return 5;
    if (req.function == ModuleRegisters::FnWriteAndReadRegisters)
        return 9;
    return 0;
}

// A write request (function 16 or 23) must carry exactly the registers its count
// announces, within the protocol's limits, and nothing more; anything else is
// refused before a handler looks at the values.
inline bool isConsistentWrite(const quint8* query, int length, const SimRequest& req)
{
    const int at = byteCountOffset(req);
    if (at == 0)
        return true;
    const bool rw = req.function == ModuleRegisters::FnWriteAndReadRegisters;
    const unsigned count = rw ? req.writeCount : req.count;
    const unsigned maxCount =
        unsigned(rw ? ModuleRegisters::MaxReadWriteWriteCount : ModuleRegisters::MaxWriteCount);
    if (length < MbapLength + at + 1 || count < 1 || count > maxCount)
        return false;
    if (rw && (req.count < 1 || req.count > unsigned(ModuleRegisters::MaxReadCount)))
        return false;
    const unsigned byteCount = query[MbapLength + at];
    return byteCount == 2 * count && length == MbapLength + at + 1 + int(byteCount);
}

// Register values carried by a write request (function 16) or the write part of
// function 23; only registers that were received are returned.
inline QVector<quint16> writtenValues(const quint8* query, int length, const SimRequest& req)
{
    const int at = byteCountOffset(req);
    if (at == 0)
        return {};
    const bool rw = req.function == ModuleRegisters::FnWriteAndReadRegisters;
    const int dataStart = MbapLength + at + 1;
    const int received = qMax(0, (length - dataStart) / 2);
    const int count = qMin(int(rw ? req.writeCount : req.count), received);
    QVector<quint16> values(count);
    for (int k = 0; k < count; ++k)
        values[k] = quint16(word(query + dataStart + 2 * k));
    return values;
}

} // namespace SimWire
