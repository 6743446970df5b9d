/*
 * Builds, sizes and checks k-of-n voting logic. build ANDs every k-element combination of the
 * conditions, in lexicographic order, and ORs the products. cost counts the elements that form
 * takes without building it. isKOfN checks any tree against the k-of-n rule over every assignment
 * of the conditions.
 */
#include "votinggate.h"

#include "logicevaluator.h"

#include <vector>

namespace {

// Chains the terms left-deep with two-input nodes of the given code: a, b, c becomes (a op b) op
// c. Expects at least one term.
std::unique_ptr<LogicNode> join(quint8 code, std::vector<std::unique_ptr<LogicNode>> terms)
{
    std::unique_ptr<LogicNode> out = std::move(terms.front());
    for (size_t i = 1; i < terms.size(); ++i) {
        auto node = std::make_unique<LogicNode>(LogicElement::operation(code));
        node->setInput(0, std::move(out));
        node->setInput(1, std::move(terms[i]));
        out = std::move(node);
    }
    return out;
}

} // namespace

bool VotingGate::isValid(int k, const QVector<LogicElement>& conditions)
{
    const int n = conditions.size();
    if (k < 1 || k > n)
        return false;
    for (int i = 0; i < n; ++i) {
        // indexOf returns the first equal element, so a second copy of a condition fails here.
        if (!conditions[i].isCondition() || conditions.indexOf(conditions[i]) != i)
            return false;
    }
    return true;
}

int VotingGate::cost(int k, int n)
{
    if (k < 1 || k > n)
        return 0;
    // C(n, k) products of k conditions and k - 1 ANDs each, joined by C(n, k) - 1 ORs.
    qint64 products = 1;
    for (int i = 1; i <= k; ++i)
        products = products * (n - k + i) / i;
    const qint64 total = products * 2 * k - 1;
    return total > 1000000 ? 1000000 : int(total);
}

std::unique_ptr<LogicNode> VotingGate::build(int k, const QVector<LogicElement>& conditions)
{
    if (!isValid(k, conditions))
        return nullptr;
    const int n = conditions.size();
    std::vector<std::unique_ptr<LogicNode>> products;
    std::vector<int> pick(static_cast<size_t>(k), 0);
    for (int i = 0; i < k; ++i)
        pick[size_t(i)] = i;
    while (true) {
        std::vector<std::unique_ptr<LogicNode>> factors;
        for (int i : pick)
            factors.push_back(std::make_unique<LogicNode>(conditions[i]));
        products.push_back(join(LOGIC_ELEMENT_AND, std::move(factors)));
        int i = k - 1;
        // Moves to the next combination: find the rightmost position below its highest value n - k
        // + i, raise it, and make the later positions consecutive. For n = 4, k = 2 this gives
        // {0,1}, {0,2}, {0,3}, {1,2}, {1,3}, {2,3}.
        while (i >= 0 && pick[size_t(i)] == n - k + i)
            --i;
        if (i < 0)
            break;
        ++pick[size_t(i)];
        for (int j = i + 1; j < k; ++j)
            pick[size_t(j)] = pick[size_t(j - 1)] + 1;
    }
    return join(LOGIC_ELEMENT_OR, std::move(products));
}

bool VotingGate::isKOfN(const LogicNode* tree, int k, const QVector<LogicElement>& conditions)
{
    const int n = conditions.size();
    if (n > 16)
        return false;
    const LogicEvaluator evaluator(tree);
    QVector<int> position; // input of the evaluator -> condition index
    for (const LogicElement& e : evaluator.inputs()) {
        const int at = conditions.indexOf(e);
        if (at < 0)
            return false;
        position.append(at);
    }
    // Each m is one assignment of the n conditions; its bits are moved into the evaluator's input
    // order before evaluating.
    for (quint32 m = 0; m < (1u << n); ++m) {
        quint64 mask = 0;
        for (int i = 0; i < position.size(); ++i)
            if (m & (1u << position[i]))
                mask |= quint64(1) << i;
        const bool expected = __builtin_popcount(m) >= k;
        if (evaluator.evaluateMask(mask) != expected)
            return false;
    }
    return true;
}
