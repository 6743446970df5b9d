#pragma once

#include "writebreak.h"

#include <QMetaType>
#include <QString>

// Which operation of the connection worker started or ended. The worker reports
// it beside the operation's text: callers decide on the kind, people read the text.
enum class ModuleOp {
    OpenConnection,
    CloseConnection,
    ReadInfo,
    ReadConfig,
    WriteConfig,
    Restart,
    ReadWaveform,
    ReadSpectrum
};

// How one operation of the worker ended.
struct ModuleOpResult
{
    enum Status {
        Done,
        Failed,
        // The link was gone before the operation reached the module; the
        // connection error has told so already.
        NoLink
    };

    ModuleOp op = ModuleOp::OpenConnection;
    Status status = Done;
    QString error;                                   // the worker's text of a failure
    WriteBreak::Stage writeBreak = WriteBreak::None; // WriteConfig: where it broke off

    bool ok() const { return status == Done; }
};

Q_DECLARE_METATYPE(ModuleOp)
Q_DECLARE_METATYPE(ModuleOpResult)
