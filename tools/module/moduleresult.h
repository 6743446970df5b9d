#pragma once

#include <QString>

// The outcome of one operation on a module, classified for exit codes and
// summaries, with a one-line message.
struct ModuleResult
{
    enum Kind { Ok, Unreachable, NotInWorkMode, UnsupportedType, TransferFailed, FileError };

    Kind kind = Ok;
    QString message;

    bool ok() const { return kind == Ok; }
    static ModuleResult failure(Kind kind, const QString& message) { return {kind, message}; }
};
