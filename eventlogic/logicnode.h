#pragma once

#include "logicelement.h"

#include <memory>
#include <vector>

// A plain tree of logic elements: what an event's stored sequence means,
// without any graphics. Each input holds the element feeding it or null.
class LogicNode
{
public:
    explicit LogicNode(const LogicElement& element);

    const LogicElement& element() const { return m_element; }
    int inputCount() const { return int(m_inputs.size()); }
    LogicNode* input(int i) const { return m_inputs[size_t(i)].get(); }
    void setInput(int i, std::unique_ptr<LogicNode> node) { m_inputs[size_t(i)] = std::move(node); }
    std::vector<LogicNode*> upstream() const;

    // Elements in the tree, this one included.
    int size() const;
    // Same kinds, same conditions, same connected and unconnected inputs.
    static bool sameTree(const LogicNode* a, const LogicNode* b);

private:
    LogicElement m_element;
    std::vector<std::unique_ptr<LogicNode>> m_inputs;
};
