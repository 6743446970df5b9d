#pragma once

#include "addressrange.h"
#include "moduleaddress.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

// The dral-module command line, checked and turned into values.
struct ModuleOptions
{
    QString command; // info, read, diff, write, backup, scan, history, or help / version
    QList<ModuleAddress> addresses;
    QString file;   // diff and write: the configuration file; read: the output file
    QString folder; // backup --to
    QString list;   // backup --list
    QString range;  // scan: the addresses to search, as given
    AddressRange scanRange;
    quint16 port = 502;
    bool portGiven = false; // --port given
    int timeoutMs = 5000;
    bool timeoutGiven = false;
    int jobs = 8;
    bool json = false;
    bool yes = false;
    bool restart = false;
    QString reason;  // write: why, for the history
    QString history; // the write history's file; empty: the default
    QDate since;     // history: entries from this day on
    bool verify = false;

    // args without the program name; on failure error names the problem.
    bool parse(const QStringList& args, QString& error);
    // Adds the addresses of a list file: one a line, blank lines and "#" comments skipped.
    bool readList(QString& error);

    static QString usage();
};
