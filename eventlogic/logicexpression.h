#pragma once

#include <QCoreApplication>
#include <QString>

class EventSettings;
class LogicNode;

// Writes a relay's logic tree as one line of text with AND, OR, NOT and brackets.
class LogicExpression
{
    Q_DECLARE_TR_FUNCTIONS(LogicExpression)

public:
    // "(not connected)" for an unconnected input; "no logic" for a null tree.
    static QString text(const LogicNode* top);
    static QString text(const EventSettings& event);
    // The scheme of an event record's bytes; what its elements are when they form none.
    static QString ofRecord(const quint8* record);

private:
    static QString operand(const LogicNode* node, quint8 parentCode);
};
