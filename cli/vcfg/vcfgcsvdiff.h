#pragma once

#include "reportrow.h"

#include <QString>
#include <QStringList>
#include <QVector>

class SettingsInterface;

// The "csvdiff" command: the settings CSV written beside a report against one module of a
// configuration file, setting by setting, in the form of "diff".
class VcfgCsvDiff
{
public:
    struct Options
    {
        QString csv;
        QString input;
        QString type; // "ICP", "REL", "PROX"; empty: the file's current module, else ICP
    };

    // args after "csvdiff"; false with a message in problem.
    static bool parse(const QStringList& args, Options& options, QString& problem);
    // One line per differing setting, "Place / Setting: "csv" -> "file""; false with a message
    // in error when the rows are not the settings of such a module. A CSV written in Russian
    // names its choices in Russian: it is compared in the language it matches best.
    static bool differences(const QVector<ReportRow>& csv, const SettingsInterface& module,
                            QStringList& lines, QString& error);
};
