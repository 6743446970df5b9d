#pragma once

#include "modulebatch.h"
#include "moduleconsole.h"
#include "moduleoptions.h"

// dral-module backup: reads many modules at a time into one configuration file
// each and ends with a summary table.
class ModuleBackupCommand
{
public:
    ModuleBackupCommand(ModuleConsole& console, ModuleOptions& options)
        : m_console(console), m_options(options)
    {
    }

    int run();

private:
    bool prepareFolder();
    void save(ModuleBatch::Outcome& outcome);
    void progress();
    void summary(const QVector<ModuleBatch::Outcome>& outcomes);

    ModuleConsole& m_console;
    ModuleOptions& m_options;
    QString m_folder;
    QList<ModuleAddress> m_addresses; // without repetitions
    QStringList m_files;              // per module: the file written, or empty
    int m_done = 0;
    int m_failed = 0;
};
