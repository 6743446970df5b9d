/*
 * Keeps the times of the last MaxChanges + 1 rank changes in a ring. When all of them fall within
 * WindowMs, the worst rank seen is shown for HoldMs.
 */
#include "flickerhold.h"

#include <chrono>

qint64 FlickerHold::clockMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

int FlickerHold::show(int rank, qint64 nowMs)
{
    if (m_rank == Unset) {
        reset(rank);
        return rank;
    }
    if (rank != m_rank) {
        m_rank = rank;
        m_changes[size_t(m_next)] = nowMs;
        m_next = (m_next + 1) % int(m_changes.size());
        m_count = qMin(m_count + 1, int(m_changes.size()));
        // The oldest of the last MaxChanges + 1 changes is within the window.
        if (m_count == int(m_changes.size()) && nowMs - m_changes[size_t(m_next)] < WindowMs)
            m_holdUntil = nowMs + HoldMs;
    }
    if (m_holdUntil != NoHold && nowMs < m_holdUntil) {
        // During the hold the shown rank only rises. Once the hold ends, the current rank is shown
        // even without a change of rank.
        m_shown = qMax(m_shown, rank);
    } else {
        m_holdUntil = NoHold;
        m_shown = rank;
    }
    return m_shown;
}

void FlickerHold::reset(int rank)
{
    m_rank = rank;
    m_shown = rank;
    m_count = 0;
    m_holdUntil = NoHold;
}
