#pragma once

#include "moduleresult.h"

// Exit codes of dral-module, one per kind of failure so that scripts can tell them apart.
namespace ModuleExitCode {

enum Code {
    Ok = 0,
    Differ = 1, // diff: the module and the file differ
    Usage = 2,
    FileError = 3, // a file or folder cannot be read or written, or is no usable configuration
    Unreachable = 4,
    NotInWorkMode = 5,
    UnsupportedType = 6,
    TypeMismatch = 7, // write: the file holds no configuration of the module's type
    TransferFailed = 8,
    VerifyFailed = 9, // write: the image read back differs from the one written
    NotConfirmed = 10 // write: the question was not answered with yes; nothing written
};

inline int of(ModuleResult::Kind kind)
{
    switch (kind) {
    case ModuleResult::Ok:
        return Ok;
    case ModuleResult::Unreachable:
        return Unreachable;
    case ModuleResult::NotInWorkMode:
        return NotInWorkMode;
    case ModuleResult::UnsupportedType:
        return UnsupportedType;
    case ModuleResult::TransferFailed:
        return TransferFailed;
    case ModuleResult::FileError:
        return FileError;
    }
    return TransferFailed;
}

} // namespace ModuleExitCode
