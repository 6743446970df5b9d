#pragma once

#include "journalentry.h"
#include "statusproto.h"
#include "transitiondetector.h"

#include <QObject>
#include <QThread>

class JournalStore;
class QTimer;

// The GUI thread's side of the journal: finds the transitions in the datagrams
// and hands them in batches to the store on its own thread. The batch waiting
// for the store is bounded: in a flood of changes the excess is counted and
// dropped rather than held in memory.
class Journal : public QObject
{
    Q_OBJECT

public:
    static constexpr int FlushMs = 500;
    static constexpr int MaxPending = 20000;

    // path: the database file; maxRows: the store's bound.
    Journal(const QString& path, qint64 maxRows, QObject* parent = nullptr);
    ~Journal() override;

    // The default file in the user's data folder.
    static QString defaultPath();

    // timeMs: when the datagram arrived (ms since the epoch).
    void record(int i, const NodeStatus& msg, qint64 timeMs);
    void nodeSilent(int i);
    // Hands the waiting entries to the store now.
    void flush();

    QString path() const { return m_path; }
    QString problem() const { return m_problem; }
    bool isReady() const { return m_ready; }
    // Changes not recorded because the store fell behind, since the start.
    quint64 dropped() const { return m_dropped; }

signals:
    // The store has opened its file (problem empty) or a fresh one beside a broken one.
    void ready(const QString& path, const QString& problem);
    // A batch reached the store.
    void written();

private:
    void add(QVector<JournalEntry>& fresh);

    QThread m_thread;
    JournalStore* m_store;
    TransitionDetector m_detector;
    QVector<JournalEntry> m_pending;
    QVector<JournalEntry> m_scratch;
    QTimer* m_timer;
    QString m_path;
    QString m_problem;
    bool m_ready = false;
    quint64 m_dropped = 0;
    quint64 m_droppedTold = 0;
};
