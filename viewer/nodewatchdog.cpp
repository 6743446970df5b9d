/*
 * Keeps each node's last-heard time on one monotonic clock, -1 for a node not watched, and one
 * single-shot timer armed for the nearest deadline. feed() arms only an idle timer; check()
 * expires overdue nodes, arms again for the smallest time left, and once defers itself by GraceMs
 * when it ran more than StallMs late.
 */
#include "nodewatchdog.h"

#include <QTimer>

NodeWatchdog::NodeWatchdog(int nodeCount, int timeoutMs, QObject* parent)
    : QObject(parent), m_lastMs(qMax(0, nodeCount), NotWatched), m_timeoutMs(qMax(1, timeoutMs)),
      m_timer(new QTimer(this))
{
    m_timer->setSingleShot(true);
    m_timer->setTimerType(Qt::PreciseTimer);
    connect(m_timer, &QTimer::timeout, this, &NodeWatchdog::check);
    m_clock.start();
}

void NodeWatchdog::feed(int i)
{
    if (i < 0 || i >= m_lastMs.size())
        return;
    m_lastMs[i] = m_clock.elapsed();
    // A running timer is due no later than any deadline but this fresh one.
    if (!m_timer->isActive())
        arm(m_timeoutMs);
}

void NodeWatchdog::arm(qint64 ms)
{
    m_dueMs = m_clock.elapsed() + ms;
    m_timer->start(int(ms));
}

void NodeWatchdog::forget(int i)
{
    if (i >= 0 && i < m_lastMs.size())
        m_lastMs[i] = NotWatched;
}

void NodeWatchdog::forgetAll()
{
    m_lastMs.fill(NotWatched);
    // Nothing is watched any more, so no deadline is pending.
    m_timer->stop();
}

bool NodeWatchdog::isWatched(int i) const
{
    return i >= 0 && i < m_lastMs.size() && m_lastMs[i] != NotWatched;
}

void NodeWatchdog::check()
{
    const qint64 now = m_clock.elapsed();
    // Due at 1000 and run at 1150 is 150 ms late, above 100: the check moves 50 ms on so queued
    // datagrams are fed first; m_graced allows this once.
    if (!m_graced && now - m_dueMs > StallMs) {
        m_graced = true;
        arm(GraceMs);
        return;
    }
    m_graced = false;
    qint64 next = -1;
    QVector<int> silent;
    for (int i = 0; i < m_lastMs.size(); ++i) {
        if (m_lastMs[i] == NotWatched)
            continue;
        // Last heard at 200 with a 1000 ms timeout, now 1150: 50 ms left.
        const qint64 left = m_lastMs[i] + m_timeoutMs - now;
        if (left <= 0) {
            m_lastMs[i] = NotWatched;
            silent.append(i);
        } else if (next < 0 || left < next) {
            next = left;
        }
    }
    // With no watched node left the timer stays off until the next feed().
    if (next >= 0)
        arm(next);
    // Armed before the signal, so a slot that calls feed() or forget() sees a consistent timer.
    if (!silent.isEmpty())
        emit expired(silent);
}
