#pragma once

#include <QString>
#include <QStringList>

// The stand-in firmware tool's command line: the options the configurator
// passes, checked the way the real tool reports bad input.
struct FwtoolOptions
{
    QString outputFormat;
    bool verbose = false;
    bool reboot = false;
    bool recovery = false;
    int transferTimeoutMs = 0;
    int httpPort = 80;
    QString httpAddress; // empty: no module to talk to
    QString interface;
    QString firmwareFile;
    bool help = false;

    // Set when the command line is refused: the error code and the offending text.
    int errorCode = 0;
    QString errorText;

    static FwtoolOptions parse(const QStringList& args);
    static QString usage();
};
