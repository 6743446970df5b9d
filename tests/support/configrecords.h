#pragma once

#include "configfilerecord.h"
#include "configrecordscan.h"
#include "littleendian.h"

#include <QByteArray>

// Configuration files damaged on purpose, for the tests of everything that reads them.
namespace ConfigRecords {

// The file with its first record (ICP) holding imageBytes settings bytes (the file's
// following bytes, or filler past its end), its size field and CRC made good.
inline QByteArray withFirstImageOf(const QByteArray& file, int imageBytes)
{
    using namespace ConfigFileRecord;
    QByteArray record = file.left(HeaderSize + imageBytes).leftJustified(HeaderSize + imageBytes, char(0x5A));
    record.append(QByteArray(CrcSize, '\0'));
    auto* p = reinterpret_cast<quint8*>(record.data());
    LittleEndian::setU32(p + SizeAt, quint32(record.size()));
    const int crcAt = record.size() - CrcSize;
    LittleEndian::setU32(p + crcAt, ConfigRecordScan::crc(p, crcAt));
    return record + file.mid(Size);
}

} // namespace ConfigRecords
