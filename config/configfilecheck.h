#pragma once

#include "dral_type.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <QVector>

// What a configuration file gives each module type under the file reader's
// rules, which quietly keep the defaults of a type whose record is missing or
// damaged: which types those are and why, before anything is installed.
class ConfigFileCheck
{
    Q_DECLARE_TR_FUNCTIONS(ConfigFileCheck)

public:
    enum Reason {
        Loaded,
        FileEmpty,
        Missing,  // no record of the type
        Cut,      // the file ends inside the record or before it
        BadCrc,   // the record's CRC does not match
        WrongSize // the record holds another amount of settings than an image
    };
    struct Entry
    {
        t_DRAL_Type type;
        Reason reason;
        qint64 imageBytes; // as the record's size field says
    };

    // One entry per module type, in file order (ICP, REL, PROX), for file bytes
    // the reader accepted.
    static QVector<Entry> of(const QByteArray& file);
    // The entries of the types that would not get their own settings from the file.
    static QVector<Entry> unusable(const QByteArray& file);
    static QString reasonText(const Entry& entry);
    // What makes the file damaged, one line per module type ("ICP: the record is
    // damaged: ..."), or "the file is empty"; empty when nothing is damaged. A type
    // without a record is no damage: it gets its defaults.
    static QStringList damage(const QByteArray& file);
};
