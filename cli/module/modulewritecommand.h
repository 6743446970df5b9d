#pragma once

#include "moduleconsole.h"
#include "moduleoptions.h"
#include "moduleresult.h"
#include "t_dral_settings.h"
#include "writesequence.h"

class ModuleSession;

// dral-module write: shows what a file changes on a module, asks, writes, reads
// the image back to verify it, and restarts the module when asked to; the
// steps are the write sequence the configurator runs too.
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
    bool confirm(const ModuleSession& session, const t_dral_settings& image);
    bool announceVerified(const ModuleSession& session, bool commChanged, const ModuleAddress& restartAt);
    int report(const ModuleSession& session, const WriteSequence::Result& result);
    int fail(const ModuleSession& session, const ModuleResult& result, const QString& context = QString());

    ModuleConsole& m_console;
    const ModuleOptions& m_options;
};
