#pragma once

#include "logicelement.h"
#include "logicnode.h"

#include <QVector>

#include <memory>

// The k-of-n voting gate as its minimal AND/OR form: the OR of the ANDs of
// every k of the n conditions (2 of 3 = AB + AC + BC).
class VotingGate
{
public:
    // Whether k of n can be built: 1 <= k <= n and n distinct conditions.
    static bool isValid(int k, const QVector<LogicElement>& conditions);
    // Logic elements the gate takes when stored; 0 when not valid.
    static int cost(int k, int n);
    // Null when not valid.
    static std::unique_ptr<LogicNode> build(int k, const QVector<LogicElement>& conditions);
    // Exhaustive check that tree trips exactly when at least k of the conditions
    // hold (up to 16 conditions; it must read no other condition).
    static bool isKOfN(const LogicNode* tree, int k, const QVector<LogicElement>& conditions);
};
