#pragma once

#include "logicwarning.h"

#include <QCoreApplication>
#include <QString>
#include <QVector>

class EventSettings;
class SettingsInterface;

// The checks of the relays' logic of one module's settings, used by the editor and dral-vcfg.
class LogicLint
{
    Q_DECLARE_TR_FUNCTIONS(LogicLint)

public:
    // All warnings of the module, relay by relay, then the relays that share logic.
    static QVector<LogicWarning> check(const SettingsInterface& module);
    // The warnings of one relay's event; module (may be null) gives the node id and
    // what is enabled.
    static QVector<LogicWarning> checkEvent(const EventSettings& event, const SettingsInterface* module);

    // Why a condition on this module points at nothing enabled, or empty when it is fine.
    static QString disabledReason(const LogicElement& condition, const SettingsInterface& module);
};
