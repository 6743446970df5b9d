#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>

class QTranslator;
class SettingsInterface;
class VIBSettings;

// The "report" command: options, the module chosen, the language, and the PDF or HTML with the CSV beside it.
class VcfgReport
{
public:
    struct Options
    {
        QString input;
        QString output;
        bool html = false;
        QString type;     // "ICP", "REL", "PROX"; empty: the file's current module, else ICP
        QString language; // "ru", "en"; empty: the system's
        QString asFound;  // a configuration file read from the module before the changes
    };

    // args after "report"; false with a message in problem.
    static bool parse(const QStringList& args, Options& options, QString& problem);
    // The module of the chosen type, or null for an unknown type name.
    static SettingsInterface* module(const VIBSettings& root, const QString& type);
    // Loads the Russian catalog of the report's texts; false when it is not found.
    static bool loadRussian(QTranslator& translator);
    // Writes the report and the CSV; false with a message in error.
    // asFound, when given, is the same module's configuration before the changes.
    static bool write(const SettingsInterface& module, const SettingsInterface* asFound,
                      const Options& options, QStringList& written, QString& error);
};
