#pragma once

#include "moduleconsole.h"
#include "moduleoptions.h"
#include "moduleresult.h"
#include "t_dral_settings.h"

class ModuleSession;

// dral-module write: shows what a file changes on a module, asks, writes, reads
// the image back to verify it, and restarts the module when asked to.
class ModuleWriteCommand
{
public:
    ModuleWriteCommand(ModuleConsole& console, const ModuleOptions& options)
        : m_console(console), m_options(options)
    {
    }

    int run();

private:
    bool confirmed();
    int fail(const ModuleSession& session, const ModuleResult& result, const QString& context = QString());
    int restart(ModuleSession& session, const t_dral_settings& written);

    ModuleConsole& m_console;
    const ModuleOptions& m_options;
};
