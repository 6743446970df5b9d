#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <QVector>

// One entry of the write history: who wrote what to which module, from
// where, why, and how it ended. Written to and read from the history's JSON
// lines; members it does not know are kept in `rest`.
struct WriteRecord
{
    struct Image
    {
        quint32 crc32 = 0;
        QByteArray sha256; // hex; empty when there was no image (a read that failed)
        bool operator==(const Image& o) const { return crc32 == o.crc32 && sha256 == o.sha256; }
    };
    struct Change
    {
        QString key; // the setting's catalogue key
        QString before;
        QString after;
    };

    QDateTime time; // UTC
    QString user;
    QString host;
    QString program;
    QString version;
    QString module; // address:port
    QString moduleType;
    QString deviceName;
    int nodeId = 0;
    QString firmware;
    QString operation; // "write", "restart", "firmware"
    Image before;      // the write's fresh read
    Image after;       // its read-back
    QVector<Change> changes;
    QString sourceFile; // empty: edited in the window
    QByteArray sourceSha256;
    QString reason;
    QString outcome; // in the words the write reports
    QJsonObject rest;

    QJsonObject toJson() const;
    static WriteRecord fromJson(const QJsonObject& o);
    // The image's CRC-32 and SHA-256.
    static Image imageOf(const QByteArray& bytes);
};
