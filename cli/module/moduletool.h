#pragma once

#include "moduleconsole.h"
#include "moduleoptions.h"

#include <QStringList>

class ModuleSession;

// The dral-module command line: identifies, reads, compares, writes and backs up
// modules over the connection worker and the configuration file code.
class ModuleTool
{
public:
    explicit ModuleTool(ModuleConsole console) : m_console(console) {}

    // args without the program name; returns the exit code.
    int run(const QStringList& args);

private:
    int info();
    int read();
    int diff();
    // Opens the module of the options; on failure reports it and returns its exit code.
    int open(ModuleSession& session);
    int readImage(ModuleSession& session);

    ModuleConsole m_console;
    ModuleOptions m_options;
};
