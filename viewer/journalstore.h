#pragma once

#include "journalentry.h"
#include "journalfilter.h"

#include <QLoggingCategory>
#include <QObject>
#include <QString>

Q_DECLARE_LOGGING_CATEGORY(lcJournal)

class QIODevice;
class QSqlDatabase;

// The journal's SQLite file: opens it (setting a broken file aside and
// starting a fresh one beside it), appends entries in one transaction per
// batch and drops the oldest rows past the bound. Every database call is
// checked: a batch that could not be stored is counted as lost and told, and
// the next batch tries again on a fresh connection. A run that ends without
// close() is found by the next open. Lives on one thread.
class JournalStore : public QObject
{
    Q_OBJECT

public:
    static constexpr qint64 DefaultMaxRows = 1000000;

    JournalStore(const QString& path, qint64 maxRows = DefaultMaxRows, QObject* parent = nullptr);
    ~JournalStore() override;

    // The file in use, which differs from the path asked for when that was broken.
    QString path() const { return m_path; }
    bool isOpen() const;
    QString problem() const { return m_problem; }
    // Rows of batches that could not be stored, since open().
    quint64 lostRows() const { return m_lostRows; }
    // Why the last batch could not be stored; empty when it was.
    QString writeError() const { return m_writeError; }

    // Rows matching filter, newest first, at most limit of them (-1: all).
    static QVector<JournalEntry> query(const QSqlDatabase& db, const JournalFilter& filter, int limit = -1);
    // Writes the matching rows as CSV with a header line; false on a write error.
    static bool exportCsv(const QSqlDatabase& db, const JournalFilter& filter, QIODevice& out);
    qint64 rowCount() const;
    QVector<JournalEntry> query(const JournalFilter& filter, int limit = -1) const;

public slots:
    // Opens the file; the result is told by opened().
    void open();
    // Stores the entries in one transaction: all of them (true) or none.
    bool append(const QVector<JournalEntry>& entries);
    // Records that this run closed the journal; the destructor calls it.
    void close();

signals:
    // path is the file in use; problem is empty when the file asked for was fine.
    void opened(const QString& path, const QString& problem);
    // The run before this one ended without closing the journal; its last
    // entry was recorded at lastMs (ms since the epoch).
    void previousRunUnclosed(qint64 lastMs);
    void stored(int rows);
    // rows could not be stored, for the reason why.
    void lost(int rows, const QString& why);

private:
    enum class Marker { Keep, Set, Clear };

    bool openAt(const QString& path, bool check, QString* why);
    void closeDb();
    bool write(const QVector<JournalEntry>& entries, Marker marker, QString* why);
    bool store(const QVector<JournalEntry>& entries, Marker marker);
    void startSession();

    QString m_path;
    qint64 m_maxRows;
    QString m_connection;
    QString m_problem;
    QString m_writeError;
    quint64 m_lostRows = 0;
    bool m_reopen = false;  // the connection failed a write: a fresh one for the next
    bool m_session = false; // this run's start is recorded and not yet its end
};
