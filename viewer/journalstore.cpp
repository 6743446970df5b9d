#include "journalstore.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>
#include <QVariant>

#include <cmath>

namespace {

const char kCreate[] = "CREATE TABLE IF NOT EXISTS journal (id INTEGER PRIMARY KEY AUTOINCREMENT, "
                       "time INTEGER NOT NULL, node INTEGER NOT NULL, kind INTEGER NOT NULL, "
                       "channel INTEGER NOT NULL, item INTEGER NOT NULL, old INTEGER NOT NULL, "
                       "new INTEGER NOT NULL, value REAL)";
const char kColumns[] = "SELECT time, node, kind, channel, item, old, new, value FROM journal";

QString filtered(const JournalFilter& f, QVariantList& params)
{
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

// The text criterion matches words computed from the row, so it is applied here.
bool matchesText(const JournalEntry& e, const QString& text)
{
    return text.isEmpty() || e.subject().contains(text, Qt::CaseInsensitive) ||
           JournalEntry::kindName(e.kind).contains(text, Qt::CaseInsensitive) ||
           JournalEntry::stateName(e.kind, e.newState).contains(text, Qt::CaseInsensitive);
}

JournalEntry entryOf(const QSqlQuery& q)
{
    JournalEntry e;
    e.timeMs = q.value(0).toLongLong();
    e.node = q.value(1).toInt();
    const int kind = q.value(2).toInt();
    e.kind = kind >= 0 && kind < JournalEntry::KindCount ? JournalEntry::Kind(kind) : JournalEntry::Node;
    e.channel = q.value(3).toInt();
    e.item = q.value(4).toInt();
    e.oldState = q.value(5).toInt();
    e.newState = q.value(6).toInt();
    e.value = q.value(7).isNull() ? qQNaN() : q.value(7).toDouble();
    return e;
}

template <typename F> bool forEachMatch(const QSqlDatabase& db, const JournalFilter& filter, F&& f)
{
    QVariantList params;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(filtered(filter, params)))
        return false;
    for (const QVariant& p : params)
        q.addBindValue(p);
    if (!q.exec())
        return false;
    while (q.next()) {
        const JournalEntry e = entryOf(q);
        if (matchesText(e, filter.text) && !f(e))
            break;
    }
    return true;
}

} // namespace

JournalStore::JournalStore(const QString& path, qint64 maxRows, QObject* parent)
    : QObject(parent), m_path(path), m_maxRows(qMax<qint64>(1, maxRows)),
      m_connection(QStringLiteral("journal-%1").arg(quintptr(this)))
{
    qRegisterMetaType<QVector<JournalEntry>>();
}

JournalStore::~JournalStore()
{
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

bool JournalStore::openAt(const QString& path, QString* why)
{
    closeDb();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
        db.setDatabaseName(path);
        if (!db.open()) {
            *why = db.lastError().text();
            return false;
        }
        QSqlQuery q(db);
        // quick_check reads every page: a damaged file is found now, not mid-shift.
        if (!q.exec(QStringLiteral("PRAGMA quick_check")) || !q.next() ||
            q.value(0).toString() != QLatin1String("ok")) {
            *why = q.lastError().isValid() ? q.lastError().text() : tr("the file is damaged");
            return false;
        }
        q.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
        q.exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
        if (!q.exec(QString::fromLatin1(kCreate)) ||
            !q.exec(QString::fromLatin1(kColumns) + QStringLiteral(" LIMIT 1"))) {
            *why = q.lastError().text();
            return false;
        }
    }
    return true;
}

void JournalStore::open()
{
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    QString why;
    if (openAt(m_path, &why)) {
        emit opened(m_path, QString());
        return;
    }
    closeDb();
    // Never deleted: renamed aside when possible, else left where it is.
    const QFileInfo info(m_path);
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    const QString aside = info.absolutePath() + QLatin1Char('/') + info.completeBaseName() +
                          QStringLiteral(".broken-") + stamp + QLatin1Char('.') + info.suffix();
    QString fresh = m_path;
    if (QFile::exists(m_path) && !QFile::rename(m_path, aside)) {
        fresh = info.absolutePath() + QLatin1Char('/') + info.completeBaseName() + QLatin1Char('-') + stamp +
                QLatin1Char('.') + info.suffix();
    } else {
        // The bad file's write-ahead log belongs with it.
        for (const char* ext : {"-wal", "-shm"})
            QFile::rename(m_path + QLatin1String(ext), aside + QLatin1String(ext));
    }
    const QString kept = QFile::exists(aside) ? aside : m_path;
    QString again;
    if (openAt(fresh, &again)) {
        m_path = fresh;
        m_problem = tr("The journal %1 could not be used (%2). It is kept as %3; a fresh journal %4 is used.")
                        .arg(QDir::toNativeSeparators(info.absoluteFilePath()), why,
                             QDir::toNativeSeparators(kept), QDir::toNativeSeparators(fresh));
    } else {
        closeDb();
        m_problem = tr("The journal %1 could not be used (%2); nothing is recorded.")
                        .arg(QDir::toNativeSeparators(info.absoluteFilePath()), again);
        m_path.clear();
    }
    emit opened(m_path, m_problem);
}

void JournalStore::append(const QVector<JournalEntry>& entries)
{
    if (entries.isEmpty() || !isOpen())
        return;
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    db.transaction();
    QSqlQuery q(db);
    q.prepare(QStringLiteral("INSERT INTO journal (time, node, kind, channel, item, old, new, value) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
    for (const JournalEntry& e : entries) {
        q.addBindValue(e.timeMs);
        q.addBindValue(e.node);
        q.addBindValue(int(e.kind));
        q.addBindValue(e.channel);
        q.addBindValue(e.item);
        q.addBindValue(e.oldState);
        q.addBindValue(e.newState);
        q.addBindValue(std::isfinite(e.value) ? QVariant(e.value) : QVariant(QVariant::Double));
        q.exec();
    }
    // Rows are only ever appended, so the ids are contiguous and the newest
    // m_maxRows are those above max(id) - m_maxRows.
    QSqlQuery trim(db);
    if (trim.exec(QStringLiteral("SELECT max(id) FROM journal")) && trim.next()) {
        const qint64 last = trim.value(0).toLongLong();
        if (last > m_maxRows) {
            trim.prepare(QStringLiteral("DELETE FROM journal WHERE id <= ?"));
            trim.addBindValue(last - m_maxRows);
            trim.exec();
        }
    }
    db.commit();
}

qint64 JournalStore::rowCount() const
{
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
    s.setCodec("UTF-8");
    s << "time,node,kind,subject,old,new,value\n";
    const bool ok = forEachMatch(db, filter, [&](const JournalEntry& e) {
        s << QDateTime::fromMSecsSinceEpoch(e.timeMs, Qt::UTC).toString(Qt::ISODateWithMs) << ',' << e.node
          << ',' << JournalEntry::kindName(e.kind) << ',' << e.subject() << ','
          << JournalEntry::stateName(e.kind, e.oldState) << ',' << JournalEntry::stateName(e.kind, e.newState)
          << ',' << (std::isfinite(e.value) ? QString::number(e.value, 'g', 9) : QString()) << '\n';
        return s.status() == QTextStream::Ok;
    });
    s.flush();
    return ok && s.status() == QTextStream::Ok;
}
