#pragma once

#include "dral_type.h"

#include <QString>

// What a module's identity block says: its type name and the texts after it,
// decoded once for the connection worker and the network scan.
struct ModuleIdentity
{
    QString typeName;  // "DRAL_ICP", … or whatever else the block holds
    QString info;      // identity text 2
    QString firmware;  // identity text 3
    QString extraInfo; // identity text 4
    t_DRAL_Type type = DRAL_TYPE_NONE;

    bool isSupported() const { return type != DRAL_TYPE_NONE; }

    // The block as ModuleRegisters::IdentityCount registers, as read from the module.
    // The texts after the type name are kept only for a supported type.
    static ModuleIdentity fromRegisters(const quint16* regs);
    // The type a type name stands for; the whole name must match.
    static t_DRAL_Type typeFromName(const QString& name);
};
