/*
 * A plain owning tree: each node owns its inputs through unique_ptr, and an empty slot stands for
 * an unconnected input. upstream, size and sameTree all walk the inputs in index order.
 */
#include "logicnode.h"

// The node gets one input slot per operand of its code (2, 1 or 0), and every slot starts
// unconnected.
LogicNode::LogicNode(const LogicElement& element)
    : m_element(element), m_inputs(size_t(element.operandCount()))
{
}

// The result keeps nulls and input order, so postfix encoding can emit an empty element for each
// unconnected input.
std::vector<LogicNode*> LogicNode::upstream() const
{
    std::vector<LogicNode*> out;
    out.reserve(m_inputs.size());
    for (const auto& input : m_inputs)
        out.push_back(input.get());
    return out;
}

int LogicNode::size() const
{
    int n = 1;
    for (const auto& input : m_inputs)
        n += input ? input->size() : 0;
    return n;
}

bool LogicNode::sameTree(const LogicNode* a, const LogicNode* b)
{
    // Null matches only null, so a connected input never equals an unconnected one.
    if (!a || !b)
        return a == b;
    if (a->m_element != b->m_element || a->inputCount() != b->inputCount())
        return false;
    for (int i = 0; i < a->inputCount(); ++i) {
        if (!sameTree(a->input(i), b->input(i)))
            return false;
    }
    return true;
}
