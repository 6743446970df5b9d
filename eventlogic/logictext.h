#pragma once

#include "logicelement.h"

#include <QCoreApplication>
#include <QString>

// Short display names of conditions, shared by the checks, the truth table and the editor.
class LogicText
{
    Q_DECLARE_TR_FUNCTIONS(LogicText)

public:
    // "Failure", "Alert", "Danger" or "Change threshold".
    static QString conditionKind(quint8 code);
    // For example "Node 7 ch 2 meas 5 Alert" or "Self ch 1 meas 1 Danger".
    static QString condition(const LogicElement& e);
};
