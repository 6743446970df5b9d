#include "journal.h"

#include "journalstore.h"

#include <QDateTime>
#include <QLoggingCategory>
#include <QStandardPaths>
#include <QTimer>

Q_LOGGING_CATEGORY(lcJournal, "dral.viewer.journal")

Journal::Journal(const QString& path, qint64 maxRows, QObject* parent)
    : QObject(parent), m_store(new JournalStore(path, maxRows)), m_timer(new QTimer(this)), m_path(path)
{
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
    m_thread.setObjectName(QStringLiteral("journal"));
    m_thread.start(QThread::LowPriority);
    QMetaObject::invokeMethod(m_store, &JournalStore::open, Qt::QueuedConnection);
    m_timer->setInterval(FlushMs);
    connect(m_timer, &QTimer::timeout, this, &Journal::flush);
    m_timer->start();
}

Journal::~Journal()
{
    flush();
    m_thread.quit(); // the queued batches are written before the loop ends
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

void Journal::add(QVector<JournalEntry>& fresh)
{
    const int room = MaxPending - m_pending.size();
    if (fresh.size() > room) {
        m_dropped += quint64(fresh.size() - qMax(room, 0));
        fresh.resize(qMax(room, 0));
    }
    m_pending += fresh;
}

void Journal::flush()
{
    if (m_dropped > m_droppedTold) {
        qCWarning(lcJournal) << "journal flooded:" << m_dropped - m_droppedTold << "changes not recorded";
        m_droppedTold = m_dropped;
    }
    if (m_pending.isEmpty())
        return;
    const QVector<JournalEntry> batch = std::move(m_pending);
    m_pending = QVector<JournalEntry>();
    m_pending.reserve(256);
    QMetaObject::invokeMethod(
        m_store, [store = m_store, batch] { store->append(batch); }, Qt::QueuedConnection);
    QMetaObject::invokeMethod(
        m_store, [this] { QMetaObject::invokeMethod(this, &Journal::written, Qt::QueuedConnection); },
        Qt::QueuedConnection);
}
