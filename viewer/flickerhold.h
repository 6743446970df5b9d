#pragma once

#include <QtGlobal>

#include <array>
#include <limits>

// Keeps a shown state steady when it changes more than a few times a second:
// for a short hold time the worst state it took is shown, then the state it
// is in. States are ranks, a higher rank being worse.
class FlickerHold
{
public:
    static constexpr int MaxChanges = 3; // within WindowMs; one more is flicker
    static constexpr qint64 WindowMs = 1000;
    static constexpr qint64 HoldMs = 2000;

    // A steady clock in ms, for nowMs.
    static qint64 clockMs();

    // The rank to show when the state is rank at nowMs. Times must not go back.
    int show(int rank, qint64 nowMs);
    // Shows rank at once, forgetting the changes before.
    void reset(int rank);
    int rank() const { return m_rank; }
    int shown() const { return m_shown; }
    bool isHolding(qint64 nowMs) const { return nowMs < m_holdUntil; }
    // Whether show() may change what is shown without a change of rank.
    bool isHolding() const { return m_holdUntil != NoHold; }

private:
    static constexpr qint64 NoHold = std::numeric_limits<qint64>::min();
    static constexpr int Unset = std::numeric_limits<int>::min();

    std::array<qint64, MaxChanges + 1> m_changes{}; // a ring of the last change times
    int m_next = 0;
    int m_count = 0;
    int m_rank = Unset;
    int m_shown = Unset;
    qint64 m_holdUntil = NoHold;
};
