#pragma once

#include "alarmboard.h"
#include "journalentry.h"
#include "statusproto.h"
#include "transitiondetector.h"

#include <QDateTime>
#include <QObject>
#include <QThread>

class JournalStore;
class QTimer;

// The GUI thread's side of the journal: finds the transitions in the datagrams
// and hands them in batches to the store on its own thread. The batch waiting
// for the store is bounded: in a flood of changes the excess is counted and
// dropped rather than held in memory. Rows the store could not write are
// counted and told as well, and so is writing again.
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
    // user acknowledged these alarms of node i.
    void acknowledged(int i, const QVector<AlarmBoard::Place>& alarms, const QString& user, qint64 timeMs);
    // Hands the waiting entries to the store now.
    void flush();

    QString path() const { return m_path; }
    QString problem() const { return m_problem; }
    bool isReady() const { return m_ready; }
    // Changes not recorded because the store fell behind, since the start.
    quint64 dropped() const { return m_dropped; }
    // Rows the store could not write, since the start.
    quint64 lostRows() const { return m_lostRows; }
    // The last batch could not be written.
    bool isFailing() const { return m_failing; }
    // How writing goes, for the status bar and the panel: empty while every row was stored.
    QString writeStatus() const;

signals:
    // The store has opened its file (problem empty) or a fresh one beside a broken one.
    void ready(const QString& path, const QString& problem);
    // Rows were stored.
    void written();
    // writeStatus() changed.
    void writeStatusChanged(const QString& status);
    // The run before ended without closing the journal; its last entry was at lastMs.
    void previousRunUnclosed(qint64 lastMs);

private:
    void add(QVector<JournalEntry>& fresh);
    void storeLost(int rows, const QString& why);
    void storeStored();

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
    quint64 m_lostRows = 0;
    bool m_failing = false;
    QString m_writeError;
    QDateTime m_failingSince; // the first failure of the last run of failures
    QDateTime m_writingAgain; // the first stored batch after it
};
