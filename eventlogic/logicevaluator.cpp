/*
 * Evaluates one relay's logic tree in two ways. The constructor flattens the tree once, through
 * PostfixCodec, into a postfix program and a list of distinct conditions; both later calls depend
 * on that work. eval walks the tree itself using three-valued Kleene rules and collects the inputs
 * that decide each value. evaluateBits runs the flat program on a stack of 64-bit words, so each
 * bit position is one independent two-valued assignment. evaluateMask puts a single assignment
 * into every bit position and reads the result from bit 0.
 */
#include "logicevaluator.h"

#include "postfixcodec.h"

#include <algorithm>
#include <vector>

namespace {

// Both inputs must be ascending. A value found in both appears once in the output, so every deps
// list stays ascending and free of duplicates.
QVector<int> unite(const QVector<int>& a, const QVector<int>& b)
{
    QVector<int> out;
    out.reserve(a.size() + b.size());
    std::set_union(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(out));
    return out;
}

} // namespace

// The sequence lists nodes in stored order, with null for an unconnected input. Each null becomes
// a step that pushes FALSE.
LogicEvaluator::LogicEvaluator(const LogicNode* top) : m_top(top)
{
    const QVector<const LogicNode*> nodes = PostfixCodec::toSequence(top, [](const LogicNode* n) {
        const std::vector<LogicNode*> up = n->upstream();
        return std::vector<const LogicNode*>(up.begin(), up.end());
    });
    for (const LogicNode* n : nodes) {
        Step step{LOGIC_ELEMENT_NONE, -1};
        if (n) {
            step.code = n->element().code;
            if (n->element().isCondition()) {
                // Conditions are deduplicated by LogicElement equality. A condition that appears
                // twice in the tree shares one input index, so a single value drives every place
                // it is used.
                step.input = m_inputs.indexOf(n->element());
                if (step.input < 0) {
                    step.input = m_inputs.size();
                    m_inputs.append(n->element());
                }
            }
        }
        m_program.append(step);
    }
}

LogicEvaluator::Eval LogicEvaluator::eval(const LogicNode* node, const QVector<Value>& values,
                                          QHash<const LogicNode*, Value>* nodeValues) const
{
    // A free input carries no condition, so it is never active.
    if (!node)
        return {False, {}};
    // Codes that are neither a condition nor an operator stay FALSE with no deps, and are still
    // recorded in nodeValues.
    Eval out{False, {}};
    const LogicElement& e = node->element();
    if (e.isCondition()) {
        const int i = m_inputs.indexOf(e);
        // Every condition of this tree was added to m_inputs by the constructor. A values vector
        // that is too short yields UNKNOWN for that input rather than failing.
        out = {values.value(i, Unknown), {i}};
    } else if (e.code == LOGIC_ELEMENT_NOT) {
        out = eval(node->input(0), values, nodeValues);
        if (out.value != Unknown)
            out.value = out.value == True ? False : True;
    } else if (e.code == LOGIC_ELEMENT_AND || e.code == LOGIC_ELEMENT_OR) {
        // Kleene: a dominant operand (FALSE for AND, TRUE for OR) decides alone;
        // otherwise UNKNOWN operands decide; otherwise all operands do.
        const Value dominant = e.code == LOGIC_ELEMENT_AND ? False : True;
        const Eval a = eval(node->input(0), values, nodeValues);
        const Eval b = eval(node->input(1), values, nodeValues);
        // Only the operands that take the dominant value count as deps. Example: AND with a =
        // FALSE {0} and b = UNKNOWN {1} gives FALSE {0}, because input 1 cannot change the result.
        if (a.value == dominant || b.value == dominant) {
            out.value = dominant;
            out.deps = unite(a.value == dominant ? a.deps : QVector<int>(),
                             b.value == dominant ? b.deps : QVector<int>());
        } else if (a.value == Unknown || b.value == Unknown) {
            out.value = Unknown;
            out.deps = unite(a.value == Unknown ? a.deps : QVector<int>(),
                             b.value == Unknown ? b.deps : QVector<int>());
        } else {
            // Neither operand is dominant or UNKNOWN, so both decide the result. AND then gives
            // TRUE, and OR gives FALSE.
            out.value = dominant == False ? True : False;
            out.deps = unite(a.deps, b.deps);
        }
    }
    if (nodeValues)
        nodeValues->insert(node, out.value);
    return out;
}

LogicEvaluator::Result LogicEvaluator::evaluate(const QVector<Value>& values,
                                                QHash<const LogicNode*, Value>* nodeValues) const
{
    const Eval e = eval(m_top, values, nodeValues);
    return {e.value, e.deps};
}

quint64 LogicEvaluator::evaluateBits(const quint64* inputBits) const
{
    // Built trees (voting gates) may exceed the stored limit, so size by the program.
    std::vector<quint64> stack(size_t(m_program.size()) + 1);
    int sp = 0;
    // Example: the program [c0, c1, AND] pushes two words, then folds them into one. sp ends at 1
    // and the result is that word.
    for (const Step& s : m_program) {
        switch (s.code) {
        case LOGIC_ELEMENT_AND:
            --sp;
            stack[sp - 1] &= stack[sp];
            break;
        case LOGIC_ELEMENT_OR:
            --sp;
            stack[sp - 1] |= stack[sp];
            break;
        case LOGIC_ELEMENT_NOT:
            stack[sp - 1] = ~stack[sp - 1];
            break;
        default:
            // Conditions and empty elements both come here; an empty element has input -1 and
            // pushes all zeros.
            stack[sp++] = s.input >= 0 ? inputBits[s.input] : 0;
        }
    }
    return sp > 0 ? stack[sp - 1] : 0;
}

bool LogicEvaluator::evaluateMask(quint64 assignment) const
{
    std::vector<quint64> bits(size_t(m_inputs.size()), 0);
    for (int i = 0; i < m_inputs.size() && i < 64; ++i)
        bits[size_t(i)] = (assignment >> i) & 1 ? ~quint64(0) : 0;
    return evaluateBits(bits.data()) & 1;
}

QString LogicEvaluator::valueName(Value v)
{
    return v == True    ? QStringLiteral("TRUE")
           : v == False ? QStringLiteral("FALSE")
                        : QStringLiteral("UNKNOWN");
}
