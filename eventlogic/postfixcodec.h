#pragma once

#include "eventrecord.h"

#include <QVector>

#include <functional>
#include <vector>

// The two walks between a tree of logic elements and its reverse-Polish
// sequence, shared by the plain tree and the graphic scheme.
namespace PostfixCodec {

// The most elements an event stores; a count above it is not decoded.
constexpr int MaxStored = EventRecord::MaxLogicCount;

// Postfix order of the tree under top: the operands of an element, in input
// order, then the element; an unconnected input (and a null top) is one null
// entry. upstream(e) lists, per input of e, the element feeding it or null.
template <typename Node, typename Upstream>
void appendPostfix(Node* e, const Upstream& upstream, QVector<Node*>& out)
{
    if (e) {
        for (Node* u : upstream(e))
            appendPostfix(u, upstream, out);
    }
    out.append(e);
}

template <typename Node, typename Upstream> QVector<Node*> toSequence(Node* top, const Upstream& upstream)
{
    QVector<Node*> out;
    appendPostfix(top, upstream, out);
    return out;
}

// Rebuilds a tree from count stored elements, last element first: the last one
// feeds the root slot, the one before it the last input of that element, and so on.
// A stored sequence may be malformed (from a module or a file), so:
// - when the elements run out, the remaining inputs stay unconnected;
// - an operator whose inputs would make the tree longer than MaxStored elements
//   when stored again is left out (its slot stays unconnected), so whatever is
//   shown can be stored back. A sequence the encoder wrote never meets this.
template <typename Slot, typename Node> class Decoder
{
public:
    std::function<int(int index)> operandsAt;            // inputs of stored element index
    std::function<Node*(Slot slot, int index)> createAt; // null: no element
    std::function<std::vector<Slot>(Node* node)> inputSlots;

    void run(Slot root, int count)
    {
        if (count <= 0 || count > MaxStored)
            return;
        m_index = count - 1;
        m_stored = 1; // the root slot's own entry
        build(root);
    }

private:
    void build(Slot slot)
    {
        if (m_index < 0)
            return;
        const int index = m_index--;
        const int operands = operandsAt(index);
        if (m_stored + operands > MaxStored)
            return;
        Node* node = createAt(slot, index);
        if (!node)
            return;
        m_stored += operands;
        const std::vector<Slot> inputs = inputSlots(node);
        for (auto it = inputs.rbegin(); it != inputs.rend(); ++it)
            build(*it);
    }

    int m_index = -1;
    int m_stored = 0;
};

} // namespace PostfixCodec
