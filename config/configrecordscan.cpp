/*
 * Walks a configuration file record by record, reading each 64-byte header's magic, tag and size
 * and checking the CRC-32 of every record that fits in the file. The walk stops at the first
 * header that is too short, has the wrong magic or gives a size below header plus CRC, and keeps
 * why in end and where in endOffset. A record running past the file is still listed, marked
 * incomplete, and ends the walk as CleanEnd.
 */
#include "configrecordscan.h"

#include "configfilerecord.h"
#include "littleendian.h"

#include <zlib.h>

quint32 ConfigRecordScan::crc(const quint8* data, int length)
{
    // crc32(0L, Z_NULL, 0) yields zlib's initial value, so the result is the plain CRC-32 of the
    // length bytes.
    return quint32(crc32(crc32(0L, Z_NULL, 0), data, uInt(length)));
}

int ConfigRecordScan::Record::imageOffset() const
{
    return offset + ConfigFileRecord::HeaderSize;
}

qint64 ConfigRecordScan::Record::imageLength() const
{
    return qint64(size) - ConfigFileRecord::Overhead;
}

bool ConfigRecordScan::Record::usable() const
{
    return complete && crcGood && imageLength() == t_dral_settings::Size;
}

ConfigRecordScan ConfigRecordScan::of(const QByteArray& file)
{
    using namespace ConfigFileRecord;
    ConfigRecordScan scan;
    const auto* bytes = reinterpret_cast<const quint8*>(file.constData());
    qint64 p = 0;
    qint64 remaining = file.size();
    while (remaining > 0) {
        scan.endOffset = int(p);
        // A tail of 64 bytes or fewer cannot hold a header and a CRC; a file of exactly 64 bytes
        // ends here with endOffset 0.
        if (remaining <= HeaderSize) {
            scan.end = WrongHeaderSize;
            return scan;
        }
        const quint8* header = bytes + p;
        if (LittleEndian::u32(header + MagicAt) != Magic) {
            scan.end = WrongHeaderType;
            return scan;
        }
        Record record{int(p), LittleEndian::u32(header + TagAt), LittleEndian::u32(header + SizeAt), false,
                      false};
        // A size that cannot hold a header and a CRC gives no next record: the walk ends here.
        if (record.size < quint32(Overhead)) {
            scan.end = WrongHeaderSize;
            return scan;
        }
        // An incomplete record gets no CRC check; its size exceeds remaining, which then turns
        // negative and stops the loop, and endOffset is limited to the file size.
        record.complete = record.size <= remaining;
        if (record.complete) {
            // The CRC sits in the record's last 4 bytes and covers the header and image before it.
            const int crcAt = int(record.size) - CrcSize;
            record.crcGood = crc(header, crcAt) == LittleEndian::u32(header + crcAt);
        }
        scan.records.append(record);
        p += record.size;
        remaining -= record.size;
    }
    scan.endOffset = int(std::min<qint64>(p, file.size()));
    scan.end = CleanEnd;
    return scan;
}
