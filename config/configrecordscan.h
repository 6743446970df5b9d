#pragma once

#include <QByteArray>
#include <QVector>

// The walk over the records of a configuration file, as far as their headers allow.
struct ConfigRecordScan
{
    // How the walk ended; the values are the search results of the file reader.
    enum End { CleanEnd = 1, WrongHeaderType = 2, WrongHeaderSize = 3 };

    struct Record
    {
        int offset;
        quint32 tag;
        quint32 size;  // as stored
        bool complete; // the whole record lies within the file
        bool crcGood;
        int imageOffset() const;
        qint64 imageLength() const; // may be negative or beyond the file unless complete
        // Whole, undamaged and holding exactly one settings image: only such a record is ever installed.
        bool usable() const;
    };

    QVector<Record> records;
    End end = CleanEnd;
    int endOffset = 0;

    static ConfigRecordScan of(const QByteArray& file);
    // CRC-32 (IEEE 802.3, as zlib computes it) of a record's bytes before its CRC field.
    static quint32 crc(const quint8* data, int length);
};
