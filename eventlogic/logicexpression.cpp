/*
 * Writes a logic tree as infix text. operand recurses down the tree and passes each node's own
 * code to its inputs, so each level can decide whether it needs brackets. The record and event
 * overloads decode the stored sequence first and then print the tree.
 */
#include "logicexpression.h"

#include "eventrecord.h"
#include "littleendian.h"
#include "logicnode.h"
#include "logicsequence.h"
#include "logictext.h"

QString LogicExpression::text(const LogicNode* top)
{
    if (!top)
        return tr("no logic");
    // NONE as the parent code keeps the outermost operator free of brackets.
    return operand(top, LOGIC_ELEMENT_NONE);
}

QString LogicExpression::text(const EventSettings& event)
{
    const std::unique_ptr<LogicNode> top = LogicSequence::decode(event);
    return text(top.get());
}

QString LogicExpression::ofRecord(const quint8* record)
{
    // The count is read as a little-endian 16-bit value. The plural message is used only when
    // elements exist but decode to no tree; a count of 0 prints "no logic".
    const int count = LittleEndian::u16(record + EventRecord::LogicCount);
    const std::unique_ptr<LogicNode> top = LogicSequence::decode(record + EventRecord::Elements, count);
    if (top || count == 0)
        return text(top.get());
    return tr("%n elements that form no scheme", nullptr, count);
}

QString LogicExpression::operand(const LogicNode* node, quint8 parentCode)
{
    if (!node)
        return tr("(not connected)");
    const LogicElement& e = node->element();
    if (e.isCondition())
        return LogicText::condition(e);
    if (e.code == LOGIC_ELEMENT_NOT)
        return tr("NOT %1").arg(operand(node->input(0), e.code));
    if (e.code != LOGIC_ELEMENT_AND && e.code != LOGIC_ELEMENT_OR)
        return tr("(not connected)");
    const QString word = e.code == LOGIC_ELEMENT_AND ? tr("AND") : tr("OR");
    const QString inner =
        QString("%1 %2 %3").arg(operand(node->input(0), e.code), word, operand(node->input(1), e.code));
    // Brackets only where the reading would change: a different operator around it, or NOT.
    const bool bracket = parentCode != LOGIC_ELEMENT_NONE && parentCode != e.code;
    return bracket ? "(" + inner + ")" : inner;
}
