#pragma once

#include "journalentry.h"
#include "journalfilter.h"

#include <QObject>
#include <QString>

class QIODevice;
class QSqlDatabase;

// The journal's SQLite file: opens it (setting a broken file aside and
// starting a fresh one beside it), appends entries in one transaction per
// batch and drops the oldest rows past the bound. Lives on one thread.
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

    // Rows matching filter, newest first, at most limit of them (-1: all).
    static QVector<JournalEntry> query(const QSqlDatabase& db, const JournalFilter& filter, int limit = -1);
    // Writes the matching rows as CSV with a header line; false on a write error.
    static bool exportCsv(const QSqlDatabase& db, const JournalFilter& filter, QIODevice& out);
    qint64 rowCount() const;
    QVector<JournalEntry> query(const JournalFilter& filter, int limit = -1) const;

public slots:
    // Opens the file; the result is told by opened().
    void open();
    void append(const QVector<JournalEntry>& entries);

signals:
    // path is the file in use; problem is empty when the file asked for was fine.
    void opened(const QString& path, const QString& problem);

private:
    bool openAt(const QString& path, QString* why);
    void closeDb();

    QString m_path;
    qint64 m_maxRows;
    QString m_connection;
    QString m_problem;
};
