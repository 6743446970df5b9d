#pragma once

#include <QString>
#include <QTextStream>

// Where a dral-module command reads its answers and writes its results and messages.
struct ModuleConsole
{
    QTextStream& in;
    QTextStream& out;
    QTextStream& err;
    bool terminal = false;  // stderr is a terminal: progress lines are shown
    int restartWaitMs = -1; // tests only: a shorter wait for a restarted module

    // One line on stderr: "dral-module: message".
    void error(const QString& message)
    {
        err << "dral-module: " << message << "\n";
        err.flush();
    }
};
