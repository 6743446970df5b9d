/*
 * Keeps, for each node, the alarm state handed to its views, and makes that state seen only when a
 * paced frame is painted.
 */
#include "seenalarms.h"

void SeenAlarms::handed(int i)
{
    if (i < 0 || i >= AlarmBoard::NodeCount)
        return;
    m_pending[size_t(i)] = m_board.seen(i);
    m_handed.setBit(i);
}

bool SeenAlarms::paint(qint64 nowMs, int* delayMs)
{
    // The first request always paints. Otherwise, with the last frame at 1000 and a request at
    // 1150, painting is put off and the delay is 50.
    if (m_painted && nowMs - m_lastFrameMs < FrameMs) {
        if (delayMs)
            *delayMs = int(FrameMs - (nowMs - m_lastFrameMs));
        return false;
    }
    m_painted = true;
    m_lastFrameMs = nowMs;
    for (int i = 0; i < AlarmBoard::NodeCount; ++i) {
        if (m_handed.testBit(i))
            m_seen[size_t(i)] = m_pending[size_t(i)];
    }
    m_handed.fill(false);
    return true;
}
