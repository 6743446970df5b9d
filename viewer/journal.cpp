/*
 * Collects journal entries on the GUI thread and passes them to a JournalStore on its own
 * low-priority thread. record, nodeSilent and acknowledged build entries in a scratch vector and
 * add them to a bounded pending batch. A FlushMs timer hands each batch over by queued call, so
 * the store writes them in order. The store's signals come back to this thread and update the
 * ready state and the write status.
 */
#include "journal.h"

#include "journalstore.h"

#include <QStandardPaths>
#include <QTimer>

Journal::Journal(const QString& path, qint64 maxRows, QObject* parent)
    : QObject(parent), m_store(new JournalStore(path, maxRows)), m_timer(new QTimer(this)), m_path(path)
{
    // The store is moved before any queued call, so open and every append run on the journal
    // thread. deleteLater on finished deletes the store there.
    m_store->moveToThread(&m_thread);
    connect(&m_thread, &QThread::finished, m_store, &QObject::deleteLater);
    connect(m_store, &JournalStore::opened, this, [this](const QString& used, const QString& problem) {
        m_path = used;
        m_problem = problem;
        m_ready = true;
        if (!problem.isEmpty())
            qCWarning(lcJournal).noquote() << problem;
        emit ready(used, problem);
    });
    connect(m_store, &JournalStore::previousRunUnclosed, this, &Journal::previousRunUnclosed);
    connect(m_store, &JournalStore::stored, this, &Journal::storeStored);
    connect(m_store, &JournalStore::lost, this, &Journal::storeLost);
    m_thread.setObjectName(QStringLiteral("journal"));
    m_thread.start(QThread::LowPriority);
    // open is queued, so ready is emitted later. Entries recorded before then are still batched
    // and queued behind it.
    QMetaObject::invokeMethod(m_store, &JournalStore::open, Qt::QueuedConnection);
    m_timer->setInterval(FlushMs);
    connect(m_timer, &QTimer::timeout, this, &Journal::flush);
    m_timer->start();
}

Journal::~Journal()
{
    // After every batch queued before it, the last one and the journal's end
    // are stored before the thread stops.
    const QVector<JournalEntry> last = std::move(m_pending);
    QMetaObject::invokeMethod(
        m_store,
        [store = m_store, last] {
            store->append(last);
            store->close();
        },
        Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
}

QString Journal::defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/journal.sqlite");
}

void Journal::record(int i, const NodeStatus& msg, qint64 timeMs)
{
    m_scratch.clear();
    m_detector.update(i, msg, timeMs, m_scratch);
    add(m_scratch);
}

void Journal::nodeSilent(int i)
{
    m_scratch.clear();
    m_detector.silent(i, QDateTime::currentMSecsSinceEpoch(), m_scratch);
    add(m_scratch);
}

void Journal::acknowledged(int i, const QVector<AlarmBoard::Place>& alarms, const QString& user,
                           qint64 timeMs)
{
    JournalEntry e;
    e.timeMs = timeMs;
    e.node = i + 1;
    e.kind = JournalEntry::Acknowledge;
    // For an acknowledgement, oldState holds the number of alarms and places lists them one-based
    // as channel/measurement. For example, channel 0 measurement 2 becomes 1/3.
    e.oldState = alarms.size();
    QStringList places;
    for (const AlarmBoard::Place& p : alarms)
        places << QStringLiteral("%1/%2").arg(p.channel + 1).arg(p.meas + 1);
    e.places = places.join(QLatin1Char(' '));
    e.newState = 0;
    e.user = user;
    m_scratch.clear();
    m_scratch.append(e);
    add(m_scratch);
}

void Journal::add(QVector<JournalEntry>& fresh)
{
    const int room = MaxPending - m_pending.size();
    // Example: with 19990 pending and 25 fresh, room is 10, so 15 are counted as dropped and 10
    // are kept. qMax keeps room from going below zero.
    if (fresh.size() > room) {
        m_dropped += quint64(fresh.size() - qMax(room, 0));
        fresh.resize(qMax(room, 0));
    }
    m_pending += fresh;
}

void Journal::flush()
{
    // Each warning reports only the drops since the previous warning.
    if (m_dropped > m_droppedTold) {
        qCWarning(lcJournal) << "journal flooded:" << m_dropped - m_droppedTold << "changes not recorded";
        m_droppedTold = m_dropped;
        emit writeStatusChanged(writeStatus());
    }
    if (m_pending.isEmpty())
        return;
    // After the move, a freshly reserved vector is assigned so m_pending stays usable. The batch
    // is captured by value into the queued call.
    const QVector<JournalEntry> batch = std::move(m_pending);
    m_pending = QVector<JournalEntry>();
    m_pending.reserve(256);
    QMetaObject::invokeMethod(
        m_store, [store = m_store, batch] { store->append(batch); }, Qt::QueuedConnection);
}

void Journal::storeStored()
{
    // Only the first successful store after a failure records the time of recovery and changes the
    // status.
    if (m_failing) {
        m_failing = false;
        m_writingAgain = QDateTime::currentDateTime();
        emit writeStatusChanged(writeStatus());
    }
    emit written();
}

void Journal::storeLost(int rows, const QString& why)
{
    m_lostRows += quint64(rows);
    // m_failingSince keeps the first failure of a run; later failures only add rows and replace
    // the reason.
    if (!m_failing) {
        m_failing = true;
        m_failingSince = QDateTime::currentDateTime();
        m_writingAgain = QDateTime();
    }
    m_writeError = why;
    emit writeStatusChanged(writeStatus());
}

QString Journal::writeStatus() const
{
    QStringList parts;
    const QString format = QStringLiteral("hh:mm:ss");
    // The status joins the failing or recovered text with the flooding text. It is empty only when
    // no row was lost and none was dropped.
    if (m_failing)
        parts << tr("The journal cannot store rows since %1 (%2); rows not stored: %3.")
                     .arg(m_failingSince.toString(format), m_writeError)
                     .arg(m_lostRows);
    else if (m_lostRows > 0)
        parts << tr("The journal stores rows again since %1; rows not stored: %2.")
                     .arg(m_writingAgain.toString(format))
                     .arg(m_lostRows);
    if (m_dropped > 0)
        parts << tr("Changes not recorded because the journal fell behind: %1.").arg(m_dropped);
    return parts.join(QLatin1Char(' '));
}
