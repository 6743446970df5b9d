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

inline SimRequest parseRequest(const quint8* query)
{
    const quint8* pdu = query + MbapLength;
    SimRequest req;
    req.function = pdu[0];
    req.reg = word(pdu + 1) + 1;
    req.count = word(pdu + 3);
    if (req.function == ModuleRegisters::FnWriteAndReadRegisters) {
        req.writeReg = word(pdu + 5) + 1;
        req.writeCount = word(pdu + 7);
    }
    return req;
}

// Register values carried by a write request (function 16) or the write part of function 23.
inline QVector<quint16> writtenValues(const quint8* query, const SimRequest& req)
{
    const quint8* pdu = query + MbapLength;
    const bool rw = req.function == ModuleRegisters::FnWriteAndReadRegisters;
    const quint8* data = pdu + (rw ? 10 : 6);
    const unsigned count = rw ? req.writeCount : req.count;
    QVector<quint16> values(static_cast<int>(count));
    for (unsigned k = 0; k < count; ++k)
        values[int(k)] = quint16(word(data + 2 * k));
    return values;
}

} // namespace SimWire
