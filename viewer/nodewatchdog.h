#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QVector>

class QTimer;

// Tells when nodes have sent nothing for the watchdog time, each counted from
// its own last datagram. One timer serves all nodes, armed for the earliest
// deadline: feeding a node costs a clock read, and nodes that stop together
// are all reported on time rather than one after the other. A check that
// comes late, because the thread was busy, waits a moment for the datagrams
// that arrived meanwhile to be read before it calls anyone silent.
class NodeWatchdog : public QObject
{
    Q_OBJECT

public:
    static constexpr int DefaultTimeoutMs = 1000;
    // Later than this the thread was busy rather than idle; the check is put
    // off by GraceMs, once.
    static constexpr int StallMs = 100;
    static constexpr int GraceMs = 50;

    explicit NodeWatchdog(int nodeCount, int timeoutMs = DefaultTimeoutMs, QObject* parent = nullptr);

    int timeoutMs() const { return m_timeoutMs; }
    // Node i was heard just now.
    void feed(int i);
    // Node i, or every node, is no longer watched; nothing is reported for it.
    void forget(int i);
    void forgetAll();
    bool isWatched(int i) const;

signals:
    // These nodes, silent for the watchdog time, are no longer watched.
    void expired(const QVector<int>& nodes);

private:
    void check();
    void arm(qint64 ms);

    static constexpr qint64 NotWatched = -1;

    QVector<qint64> m_lastMs; // on m_clock
    int m_timeoutMs;
    QTimer* m_timer;
    QElapsedTimer m_clock;
    qint64 m_dueMs = 0; // when the timer should fire, on m_clock
    bool m_graced = false;
};
