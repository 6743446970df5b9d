#pragma once

#include "alarmboard.h"

#include <QBitArray>

#include <array>

// What the operator could see of each node's alarms: the state handed to a
// node's tile and rows becomes seen when the next frame is painted. Frames are
// paced, at most one per frame time, so an alarm that arrives after the last
// frame has not been seen yet, whatever the board holds. Times are given by
// the caller, so tests drive the clock.
class SeenAlarms
{
public:
    static constexpr int FrameMs = 200;

    explicit SeenAlarms(const AlarmBoard& board) : m_board(board), m_handed(AlarmBoard::NodeCount) {}

    // Node i's alarms as the board holds them now were given to its views.
    void handed(int i);
    // A frame was asked for at nowMs (a steady clock): true when it is painted
    // now, making what was handed seen; false when put off, for *delayMs.
    bool paint(qint64 nowMs, int* delayMs = nullptr);
    // Node i's alarms as the last painted frame showed them.
    const AlarmBoard::Seen& seen(int i) const { return m_seen[size_t(i)]; }

private:
    const AlarmBoard& m_board;
    std::array<AlarmBoard::Seen, AlarmBoard::NodeCount> m_pending{};
    std::array<AlarmBoard::Seen, AlarmBoard::NodeCount> m_seen{};
    QBitArray m_handed;
    qint64 m_lastFrameMs = 0;
    bool m_painted = false;
};
