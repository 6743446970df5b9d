#pragma once

#include "logicelement.h"
#include "logicnode.h"

#include <QHash>
#include <QVector>

// Three-valued evaluation of one relay's logic tree: the distinct conditions it
// reads are its inputs, each TRUE, FALSE or UNKNOWN; the result carries the
// inputs that decide it.
class LogicEvaluator
{
public:
    enum Value : quint8 { False = 0, True = 1, Unknown = 2 };

    struct Result
    {
        Value value = False;
        // Indices into inputs(), ascending: the inputs that decide the value.
        QVector<int> dependsOn;
    };

    // top may be null (no logic: never trips). The tree must outlive the evaluator.
    explicit LogicEvaluator(const LogicNode* top);

    const LogicNode* top() const { return m_top; }
    // Distinct conditions, in the order they first appear in the stored sequence.
    const QVector<LogicElement>& inputs() const { return m_inputs; }
    int inputCount() const { return m_inputs.size(); }
    int indexOf(const LogicElement& condition) const { return m_inputs.indexOf(condition); }

    // values[i] for input i; missing entries count as UNKNOWN. nodeValues, when
    // given, receives the value of every element of the tree.
    Result evaluate(const QVector<Value>& values, QHash<const LogicNode*, Value>* nodeValues = nullptr) const;

    // Two-valued evaluation of 64 assignments at once: bit r of inputBits[i] is
    // input i in assignment r; bit r of the result is the relay in assignment r.
    quint64 evaluateBits(const quint64* inputBits) const;
    // Two-valued: bit i of assignment is input i (inputs up to 64).
    bool evaluateMask(quint64 assignment) const;

    static QString valueName(Value v);

private:
    struct Step
    {
        quint8 code;
        int input; // conditions only
    };
    struct Eval
    {
        Value value;
        QVector<int> deps;
    };
    Eval eval(const LogicNode* node, const QVector<Value>& values,
              QHash<const LogicNode*, Value>* nodeValues) const;

    const LogicNode* m_top;
    QVector<LogicElement> m_inputs;
    QVector<Step> m_program; // postfix; code 0 pushes FALSE
};
