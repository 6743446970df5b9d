#pragma once

#include "moduleop.h"

#include <QString>

// The outcome of one operation on a module, classified for exit codes and
// summaries, with a one-line message and the worker's own report of it.
struct ModuleResult
{
    enum Kind { Ok, Unreachable, NotInWorkMode, UnsupportedType, TransferFailed, FileError };

    Kind kind = Ok;
    QString message;
    ModuleOpResult op; // how the worker ended the operation

    bool ok() const { return kind == Ok; }
    // The link was gone before the operation reached the module.
    bool linkGone() const { return op.status == ModuleOpResult::NoLink; }
    static ModuleResult failure(Kind kind, const QString& message) { return {kind, message, {}}; }
};
