#pragma once

#include "dral_type.h"
#include "moduleregisters.h"

#include <QCoreApplication>
#include <QMetaType>
#include <QString>

// One module a network search found: where it answers and what it says of itself.
struct ModuleScanResult
{
    Q_DECLARE_TR_FUNCTIONS(ModuleScanResult)

public:
    QString address;
    quint16 port = ModuleRegisters::DefaultPort;
    t_DRAL_Type type = DRAL_TYPE_NONE;
    QString typeName; // as the identity block says: "DRAL_ICP", …
    QString firmware;
    int deviceMode = -1; // -1: not read
    int nodeId = -1;     // -1: not read (a module outside work mode is not asked)
    QString deviceName;  // the name the module's settings give it

    bool inWorkMode() const;
    // The device mode in words, in the interface language: "work", "boot loader", "mode 5".
    QString modeText() const;
    // The type without the family's prefix: "ICP", "REL", "PROX".
    QString typeText() const;
};

Q_DECLARE_METATYPE(ModuleScanResult)
