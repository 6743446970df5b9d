#pragma once

#include "moduleconsole.h"
#include "moduleoptions.h"

#include <QString>

struct WriteRecord;

// The write history as dral-module keeps and shows it: where it lives, an
// entry for every write that reached a module, and "dral-module history".
class ModuleHistory
{
public:
    ModuleHistory(ModuleConsole& console, const ModuleOptions& options)
        : m_console(console), m_options(options)
    {
    }

    // --history, or write-history.jsonl in the user's data folder.
    static QString path(const ModuleOptions& options);
    // Whether an entry could be appended now; the reason when not.
    static bool writable(const QString& path, QString& why);
    // Appends; a failure is said, the write stands.
    void record(const WriteRecord& entry);
    // dral-module history
    int run();

private:
    ModuleConsole& m_console;
    const ModuleOptions& m_options;
};
