#pragma once

#include "moduleconsole.h"
#include "moduleoptions.h"
#include "modulescanresult.h"

#include <QList>

// dral-module scan: searches a range of addresses for modules and lists each
// one found (text as found, or JSON in address order at the end).
class ModuleScanCommand
{
public:
    ModuleScanCommand(ModuleConsole& console, const ModuleOptions& options)
        : m_console(console), m_options(options)
    {
    }

    int run();

    static QString line(const ModuleScanResult& module);

private:
    void progress(int done, int total);

    ModuleConsole& m_console;
    const ModuleOptions& m_options;
    QList<ModuleScanResult> m_found;
};
