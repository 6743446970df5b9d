/*
 * Keeps the journal in an SQLite file: it opens and checks the file, moves a damaged one aside for
 * a fresh one, writes session start and end rows, appends batches in single transactions while
 * trimming to a maximum row count, and reads filtered rows for display and CSV export. open must
 * run first; startSession then writes the session rows and sets the open_since marker that close
 * clears, so a marker found at open means the last run never closed. Writes all go through store,
 * which reopens a failed connection on the next call and counts the rows it could not store.
 * Reading is static over any connection, so the panel uses its own read-only one; time, node and
 * kind are filtered in SQL, the text in TextMatch.
 */
#include "journalstore.h"

#include "measurementtype.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLoggingCategory>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>
#include <QVariant>

#include <cmath>

Q_LOGGING_CATEGORY(lcJournal, "dral.viewer.journal")

namespace {

// The growing id orders the rows: newest first is id descending, and trimming deletes the lowest
// ids.
const char kCreate[] =
    "CREATE TABLE IF NOT EXISTS journal (id INTEGER PRIMARY KEY AUTOINCREMENT, "
    "time INTEGER NOT NULL, node INTEGER NOT NULL, kind INTEGER NOT NULL, "
    "channel INTEGER NOT NULL, item INTEGER NOT NULL, old INTEGER NOT NULL, "
    "new INTEGER NOT NULL, value REAL, type INTEGER NOT NULL DEFAULT 0, user TEXT, places TEXT)";
// The column order here is the index order entryOf reads, 0 to 10.
const char kColumns[] =
    "SELECT time, node, kind, channel, item, old, new, value, type, user, places FROM journal";
// Columns added since the first files were written: added to those on open.
const struct
{
    // Each added column has a default or allows NULL, so ALTER TABLE can add it to a file that
    // already holds rows.
    const char* name;
    const char* definition;
} kAddedColumns[] = {
    {"type", "type INTEGER NOT NULL DEFAULT 0"}, {"user", "user TEXT"}, {"places", "places TEXT"}};
// Set while a run has the journal open; found on open after a run that ended without closing it.
const char kMetaCreate[] = "CREATE TABLE IF NOT EXISTS meta (key TEXT PRIMARY KEY, value INTEGER)";
// The meta key holding the time the current run opened the journal.
const char kOpenKey[] = "open_since";

QString filtered(const JournalFilter& f, QVariantList& params)
{
    // Both time bounds are always bound and inclusive; node and kind are added only when set, and
    // the parameters are appended in placeholder order.
    QString sql = QString::fromLatin1(kColumns) + QStringLiteral(" WHERE time >= ? AND time <= ?");
    params << f.fromMs << f.toMs;
    if (f.node > 0) {
        sql += QStringLiteral(" AND node = ?");
        params << f.node;
    }
    if (f.kind >= 0) {
        sql += QStringLiteral(" AND kind = ?");
        params << f.kind;
    }
    return sql + QStringLiteral(" ORDER BY id DESC");
}

// A name as one CSV field: quoted when it holds a separator, a quote or a line break.
QString csvField(const QString& text)
{
    // Text without a comma, quote, CR or LF is written as it is.
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) &&
        !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        return text;
    QString quoted = text;
    // Quotes are doubled inside the quoted field: a"b becomes "a""b".
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// The text criterion matches words computed from the row, so it is applied
// here. The words follow from the kind and the state alone: each pair is
// worded and compared once per query, not once per row.
class TextMatch
{
public:
    explicit TextMatch(const JournalFilter& filter) : m_filter(filter) {}

    bool operator()(const JournalEntry& e)
    {
        const QString& text = m_filter.text;
        // The subject differs per row, so it is compared every time; only the kind and state words
        // are cached.
        if (text.isEmpty() || e.subject().contains(text, Qt::CaseInsensitive))
            return true;
        // The kind goes in the high 32 bits and the state, as unsigned, in the low 32, so a
        // negative state such as Unknown cannot spill into the kind bits: kind 1 with state -1
        // gives 0x1FFFFFFFF.
        const qint64 key = (qint64(e.kind) << 32) | quint32(e.newState);
        const auto known = m_words.constFind(key);
        if (known != m_words.constEnd())
            return *known;
        // Both the English words and, when the callbacks are set, the shown ones are tried.
        const bool hit =
            JournalEntry::kindName(e.kind).contains(text, Qt::CaseInsensitive) ||
            JournalEntry::stateName(e.kind, e.newState).contains(text, Qt::CaseInsensitive) ||
            (m_filter.shownKind && m_filter.shownKind(e.kind).contains(text, Qt::CaseInsensitive)) ||
            (m_filter.shownState &&
             m_filter.shownState(e.kind, e.newState).contains(text, Qt::CaseInsensitive));
        m_words.insert(key, hit);
        return hit;
    }

private:
    // Held by reference: the filter must outlive this object, as it does inside forEachMatch.
    const JournalFilter& m_filter;
    QHash<qint64, bool> m_words;
};

JournalEntry entryOf(const QSqlQuery& q)
{
    JournalEntry e;
    e.timeMs = q.value(0).toLongLong();
    e.node = q.value(1).toInt();
    const int kind = q.value(2).toInt();
    // A stored kind outside the enum is read as Node.
    e.kind = kind >= 0 && kind < JournalEntry::KindCount ? JournalEntry::Kind(kind) : JournalEntry::Node;
    e.channel = q.value(3).toInt();
    e.item = q.value(4).toInt();
    e.oldState = q.value(5).toInt();
    e.newState = q.value(6).toInt();
    // A NULL value is read back as NaN, the entry's "no value".
    e.value = q.value(7).isNull() ? qQNaN() : q.value(7).toDouble();
    e.type = q.value(8).toInt();
    e.user = q.value(9).toString();
    e.places = q.value(10).toString();
    return e;
}

// Returns false only when the query cannot be prepared or run; f returning false stops the loop
// early and still returns true.
template <typename F> bool forEachMatch(const QSqlDatabase& db, const JournalFilter& filter, F&& f)
{
    QVariantList params;
    QSqlQuery q(db);
    // Forward-only, so the driver need not keep the rows already read.
    q.setForwardOnly(true);
    if (!q.prepare(filtered(filter, params)))
        return false;
    for (const QVariant& p : params)
        q.addBindValue(p);
    if (!q.exec())
        return false;
    TextMatch matchesText(filter);
    while (q.next()) {
        const JournalEntry e = entryOf(q);
        // Rows failing the text criterion are skipped without calling f.
        if (matchesText(e) && !f(e))
            break;
    }
    return true;
}

} // namespace

JournalStore::JournalStore(const QString& path, qint64 maxRows, QObject* parent)
    : QObject(parent), m_path(path), m_maxRows(qMax<qint64>(1, maxRows)),
      m_connection(QStringLiteral("journal-%1").arg(quintptr(this)))
{
    // Registered so the vector can be carried in QVariant and in queued signal connections.
    qRegisterMetaType<QVector<JournalEntry>>();
}

JournalStore::~JournalStore()
{
    // close writes the closing session row, so it must run before the connection is removed.
    close();
    closeDb();
}

void JournalStore::closeDb()
{
    if (!QSqlDatabase::contains(m_connection))
        return;
    QSqlDatabase::database(m_connection, false).close();
    QSqlDatabase::removeDatabase(m_connection);
}

bool JournalStore::isOpen() const
{
    return QSqlDatabase::contains(m_connection) && QSqlDatabase::database(m_connection, false).isOpen();
}

// Replaces any existing connection; why must be non-null, as every failure writes the reason
// there.
bool JournalStore::openAt(const QString& path, bool check, QString* why)
{
    closeDb();
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    db.setDatabaseName(path);
    if (!db.open()) {
        *why = db.lastError().text();
        return false;
    }
    QSqlQuery q(db);
    const auto failed = [&] {
        *why = q.lastError().text();
        return false;
    };
    // quick_check reads every page: a damaged file is found now, not mid-shift.
    if (check) {
        // quick_check returns the single row "ok" when it finds nothing wrong; anything else
        // counts as damage.
        if (!q.exec(QStringLiteral("PRAGMA quick_check")) || !q.next())
            return failed();
        if (q.value(0).toString() != QLatin1String("ok")) {
            *why = tr("the file is damaged");
            return false;
        }
    }
    // Without the write-ahead log the journal still works, only slower and
    // less safe against a power cut: said, not refused.
    if (!q.exec(QStringLiteral("PRAGMA journal_mode=WAL")) || !q.next() ||
        q.value(0).toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0)
        qCWarning(lcJournal).noquote() << "no write-ahead log for" << path << q.lastError().text();
    if (!q.exec(QStringLiteral("PRAGMA synchronous=NORMAL")))
        qCWarning(lcJournal).noquote() << "synchronous=NORMAL refused:" << q.lastError().text();
    if (!q.exec(QString::fromLatin1(kCreate)) || !q.exec(QString::fromLatin1(kMetaCreate)))
        return failed();
    QStringList columns;
    if (!q.exec(QStringLiteral("PRAGMA table_info(journal)")))
        return failed();
    while (q.next())
        columns << q.value(1).toString();
    // Only missing columns are added, which brings older files up to the current schema.
    for (const auto& added : kAddedColumns) {
        if (!columns.contains(QLatin1String(added.name)) &&
            !q.exec(QStringLiteral("ALTER TABLE journal ADD COLUMN ") + QLatin1String(added.definition)))
            return failed();
    }
    // A one-row select of every column proves the table has them all before the open counts as
    // good.
    if (!q.exec(QString::fromLatin1(kColumns) + QStringLiteral(" LIMIT 1")))
        return failed();
    return true;
}

void JournalStore::open()
{
    // Creates the parent directory first, so a new file can be created there.
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    QString why;
    if (openAt(m_path, true, &why)) {
        emit opened(m_path, QString());
        startSession();
        return;
    }
    closeDb();
    // Never deleted: renamed aside when possible, else left where it is.
    const QFileInfo info(m_path);
    // The stamp gives distinct names: journal.db moved aside at stamp S becomes
    // journal.broken-S.db.
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    const QString aside = info.absolutePath() + QLatin1Char('/') + info.completeBaseName() +
                          QStringLiteral(".broken-") + stamp + QLatin1Char('.') + info.suffix();
    QString fresh = m_path;
    // A file that exists and cannot be renamed stays in place, and a stamped name beside it is
    // used for the fresh journal; otherwise the fresh journal takes the original path.
    if (QFile::exists(m_path) && !QFile::rename(m_path, aside)) {
        fresh = info.absolutePath() + QLatin1Char('/') + info.completeBaseName() + QLatin1Char('-') + stamp +
                QLatin1Char('.') + info.suffix();
    } else {
        // The bad file's write-ahead log belongs with it.
        for (const char* ext : {"-wal", "-shm"})
            QFile::rename(m_path + QLatin1String(ext), aside + QLatin1String(ext));
    }
    // Names the renamed copy only when the rename actually happened.
    const QString kept = QFile::exists(aside) ? aside : m_path;
    QString again;
    if (openAt(fresh, true, &again)) {
        m_path = fresh;
        m_problem = tr("The journal %1 could not be used (%2). It is kept as %3; a fresh journal %4 is used.")
                        .arg(QDir::toNativeSeparators(info.absoluteFilePath()), why,
                             QDir::toNativeSeparators(kept), QDir::toNativeSeparators(fresh));
    } else {
        closeDb();
        m_problem = tr("The journal %1 could not be used (%2); nothing is recorded.")
                        .arg(QDir::toNativeSeparators(info.absoluteFilePath()), again);
        // An empty path makes every later store return false at once, without trying to reopen.
        m_path.clear();
    }
    // Emitted before startSession, so listeners know the path and problem before the first session
    // rows are written.
    emit opened(m_path, m_problem);
    if (!m_path.isEmpty())
        startSession();
}

void JournalStore::startSession()
{
    QVector<JournalEntry> rows;
    JournalEntry e;
    e.kind = JournalEntry::Session;
    e.node = 0;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    {
        QSqlDatabase db = QSqlDatabase::database(m_connection, false);
        QSqlQuery q(db);
        q.prepare(QStringLiteral("SELECT value FROM meta WHERE key = ?"));
        q.addBindValue(QLatin1String(kOpenKey));
        // A marker still present means the previous run never reached close.
        if (q.exec() && q.next()) {
            // Its last entry tells best when that run stopped (the ids only
            // grow); without one, when it started.
            qint64 lastMs = q.value(0).toLongLong();
            QSqlQuery last(db);
            // Without any journal row, the marker's own value, when that run opened, is kept.
            if (last.exec(QStringLiteral("SELECT time FROM journal ORDER BY id DESC LIMIT 1")) && last.next())
                lastMs = last.value(0).toLongLong();
            e.timeMs = lastMs;
            e.oldState = JournalEntry::Running;
            e.newState = JournalEntry::EndedUnclosed;
            rows.append(e);
            emit previousRunUnclosed(lastMs);
        } else if (q.lastError().isValid()) {
            qCWarning(lcJournal).noquote() << "cannot read how the last run ended:" << q.lastError().text();
        }
    }
    e.timeMs = now;
    e.oldState = JournalEntry::Closed;
    e.newState = JournalEntry::Running;
    rows.append(e);
    // Both rows and the new marker go in one transaction; m_session is true only if it succeeded,
    // so close writes its row only after a stored start.
    m_session = store(rows, Marker::Set);
}

void JournalStore::close()
{
    // Runs once per session: the flag is cleared before writing, so a second call does nothing.
    if (!m_session)
        return;
    m_session = false;
    JournalEntry e;
    e.kind = JournalEntry::Session;
    e.node = 0;
    e.timeMs = QDateTime::currentMSecsSinceEpoch();
    e.oldState = JournalEntry::Running;
    e.newState = JournalEntry::Closed;
    // The closing row and the removal of the marker commit together.
    store({e}, Marker::Clear);
}

bool JournalStore::append(const QVector<JournalEntry>& entries)
{
    // An empty batch succeeds without touching the database.
    if (entries.isEmpty())
        return true;
    return store(entries, Marker::Keep);
}

bool JournalStore::store(const QVector<JournalEntry>& entries, Marker marker)
{
    if (m_path.isEmpty())
        return false; // nothing could be opened: said once, at open
    QString why;
    // A connection that failed is not trusted again: a fresh one, without
    // the full check, which would read the whole file every half second.
    if ((m_reopen || !isOpen()) && !openAt(m_path, false, &why)) {
        closeDb();
    } else if (write(entries, marker, &why)) {
        m_reopen = false;
        m_writeError.clear();
        emit stored(entries.size());
        return true;
    }
    // Every failure path ends here: the next call reopens, the rows count as lost and the reason
    // is kept and signalled.
    m_reopen = true;
    m_lostRows += quint64(entries.size());
    m_writeError = why.isEmpty() ? tr("unknown error") : why;
    qCWarning(lcJournal).noquote() << entries.size() << "rows not stored:" << m_writeError;
    emit lost(entries.size(), m_writeError);
    return false;
}

bool JournalStore::write(const QVector<JournalEntry>& entries, Marker marker, QString* why)
{
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    // One transaction per batch: either all its rows and the trimming commit, or none of them.
    if (!db.transaction()) {
        *why = db.lastError().text();
        return false;
    }
    QSqlQuery q(db);
    const auto failed = [&](const QSqlError& error) {
        *why = error.text();
        q.finish();
        db.rollback(); // may have been rolled back already: nothing else to do
        return false;
    };
    if (!q.prepare(
            QStringLiteral("INSERT INTO journal (time, node, kind, channel, item, old, new, value, type, "
                           "user, places) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")))
        return failed(q.lastError());
    for (const JournalEntry& e : entries) {
        q.addBindValue(e.timeMs);
        q.addBindValue(e.node);
        q.addBindValue(int(e.kind));
        q.addBindValue(e.channel);
        q.addBindValue(e.item);
        q.addBindValue(e.oldState);
        q.addBindValue(e.newState);
        // Values that are not finite are stored as NULL, which entryOf reads back as NaN.
        q.addBindValue(std::isfinite(e.value) ? QVariant(e.value) : QVariant(QVariant::Double));
        q.addBindValue(e.type);
        // Empty user and places are stored as NULL; toString reads NULL back as an empty string.
        q.addBindValue(e.user.isEmpty() ? QVariant(QVariant::String) : QVariant(e.user));
        q.addBindValue(e.places.isEmpty() ? QVariant(QVariant::String) : QVariant(e.places));
        if (!q.exec())
            return failed(q.lastError());
    }
    // Rows are only ever appended, so the ids are contiguous and the newest
    // m_maxRows are those above max(id) - m_maxRows.
    if (!q.exec(QStringLiteral("SELECT max(id) FROM journal")) || !q.next())
        return failed(q.lastError());
    // With m_maxRows 1000 and max id 1500, ids up to 500 are deleted, leaving 501 to 1500.
    const qint64 last = q.value(0).toLongLong();
    if (last > m_maxRows) {
        if (!q.prepare(QStringLiteral("DELETE FROM journal WHERE id <= ?")))
            return failed(q.lastError());
        q.addBindValue(last - m_maxRows);
        if (!q.exec())
            return failed(q.lastError());
    }
    if (marker != Marker::Keep) {
        // INSERT OR REPLACE overwrites the existing open_since row, as key is the primary key.
        if (!q.prepare(marker == Marker::Set ? QStringLiteral("INSERT OR REPLACE INTO meta VALUES (?, ?)")
                                             : QStringLiteral("DELETE FROM meta WHERE key = ?")))
            return failed(q.lastError());
        q.addBindValue(QLatin1String(kOpenKey));
        if (marker == Marker::Set)
            q.addBindValue(QDateTime::currentMSecsSinceEpoch());
        if (!q.exec())
            return failed(q.lastError());
    }
    // The statement is finished so it holds nothing open when the transaction commits.
    q.finish();
    if (!db.commit())
        return failed(db.lastError());
    return true;
}

qint64 JournalStore::rowCount() const
{
    // Zero both when the store is not open and when the count fails.
    if (!isOpen())
        return 0;
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    return q.exec(QStringLiteral("SELECT count(*) FROM journal")) && q.next() ? q.value(0).toLongLong() : 0;
}

QVector<JournalEntry> JournalStore::query(const JournalFilter& filter, int limit) const
{
    if (!isOpen())
        return {};
    return query(QSqlDatabase::database(m_connection, false), filter, limit);
}

// A negative limit means no limit; otherwise the callback stops once the vector holds limit rows.
QVector<JournalEntry> JournalStore::query(const QSqlDatabase& db, const JournalFilter& filter, int limit)
{
    QVector<JournalEntry> rows;
    forEachMatch(db, filter, [&](const JournalEntry& e) {
        rows.append(e);
        return limit < 0 || rows.size() < limit;
    });
    return rows;
}

bool JournalStore::exportCsv(const QSqlDatabase& db, const JournalFilter& filter, QIODevice& out)
{
    QTextStream s(&out);
    // UTF-8 regardless of the system locale.
    s.setCodec("UTF-8");
    s << "time,node,kind,subject,old,new,value,unit,user\n";
    const bool ok = forEachMatch(db, filter, [&](const JournalEntry& e) {
        // Times are UTC ISO with milliseconds and values have nine significant digits; only
        // subject and user go through csvField, the fixed English words holding no separators, and
        // the unit is left empty when there is no value.
        s << QDateTime::fromMSecsSinceEpoch(e.timeMs, Qt::UTC).toString(Qt::ISODateWithMs) << ',' << e.node
          << ',' << JournalEntry::kindName(e.kind) << ',' << csvField(e.subject()) << ','
          << JournalEntry::stateName(e.kind, e.oldState) << ',' << JournalEntry::stateName(e.kind, e.newState)
          << ',' << (std::isfinite(e.value) ? QString::number(e.value, 'g', 9) : QString()) << ','
          << (std::isfinite(e.value) ? MeasurementType::unitSource(e.type) : QString()) << ','
          << csvField(e.user) << '\n';
        // Stops at the first stream error instead of reading the remaining rows.
        return s.status() == QTextStream::Ok;
    });
    s.flush();
    // False when the query failed or the stream reported an error at any point, including the
    // final flush.
    return ok && s.status() == QTextStream::Ok;
}
