/*
 * Implements WriteHistory's append-only log. append() opens the file with a raw descriptor and
 * takes a POSIX write lock. Under that lock it reads the whole file to find the last line that
 * parses as a JSON object, then writes the new entry with "v" and with that line's SHA-256 hex as
 * "prev", and fsyncs. read() splits the file into lines, keeps the objects that carry "prev" and a
 * numeric "v", and reports the rest as skipped. verify() checks each kept entry's "prev" against
 * the hash of the kept entry before it, so it relies on read() leaving each line's raw bytes
 * untouched.
 */
#include "writehistory.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QScopeGuard>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

const QString Prev = QStringLiteral("prev");
const QString VersionKey = QStringLiteral("v");

// An exclusive POSIX lock on the whole file while it lives: also taken over
// NFS, unlike flock() on some systems.
class FileLock
{
public:
    explicit FileLock(int fd) : m_fd(fd)
    {
        // A zeroed flock has l_start and l_len of 0, which locks from the start of the file to its
        // end, whatever its length.
        struct flock lock = {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        int rc;
        // F_SETLKW blocks until the lock is granted; a signal ends the wait with EINTR, so the
        // call is retried rather than reported as a failure.
        do
            rc = fcntl(m_fd, F_SETLKW, &lock);
        while (rc != 0 && errno == EINTR);
        m_locked = rc == 0;
    }
    ~FileLock()
    {
        if (!m_locked)
            return;
        struct flock lock = {};
        lock.l_type = F_UNLCK;
        lock.l_whence = SEEK_SET;
        fcntl(m_fd, F_SETLK, &lock);
    }
    bool locked() const { return m_locked; }

private:
    int m_fd;
    bool m_locked = false;
};

// Reads errno when called, so it must come straight after the call that failed.
QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// write() may take fewer bytes than asked, so it loops. EINTR retries, and any other return of 0
// or less is a failure.
bool writeAll(int fd, const QByteArray& bytes)
{
    const char* p = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p += n;
        left -= n;
    }
    return true;
}

} // namespace

QByteArray WriteHistory::hashOf(const QByteArray& line)
{
    return QCryptographicHash::hash(line, QCryptographicHash::Sha256).toHex();
}

bool WriteHistory::append(QJsonObject entry, QString& error) const
{
    const QByteArray name = QFile::encodeName(m_path);
    // O_RDWR because the descriptor is both read, to find the last entry, and written. O_CREAT
    // makes the first append create the file.
    const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = QStringLiteral("cannot open the write history %1: %2").arg(m_path, systemError());
        return false;
    }
    // closeFd is declared before lock, so the lock's destructor releases the lock before the
    // descriptor is closed.
    const auto closeFd = qScopeGuard([fd] { ::close(fd); });
    const FileLock lock(fd);
    if (!lock.locked()) {
        error = QStringLiteral("cannot lock the write history %1: %2").arg(m_path, systemError());
        return false;
    }
    // Under the lock: the last entry, which the new one follows.
    QFile file;
    // QFile wraps the locked descriptor without owning it. Opening the path a second time would
    // not do, because closing any descriptor of a file drops the process's POSIX locks on it.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle)) {
        error = QStringLiteral("cannot read the write history %1: %2").arg(m_path, file.errorString());
        return false;
    }
    const QByteArray all = file.readAll();
    file.close();
    QByteArray prefix;
    if (!all.isEmpty() && !all.endsWith('\n'))
        prefix = "\n"; // a line cut short by a crash stays on its own, and is skipped
    QByteArray last;
    // The last line that parses as a JSON object becomes "last". The empty piece after a final
    // newline and a cut-short line are passed over: for the object lines A and B in "A\nB\n{cut",
    // last is B.
    for (const QByteArray& line : all.split('\n')) {
        const QJsonDocument doc = QJsonDocument::fromJson(line);
        if (!line.isEmpty() && doc.isObject())
            last = line;
    }
    // A "v" that the caller set as an integer is kept; otherwise Version is written.
    entry.insert(VersionKey, entry.value(VersionKey).toInt(Version));
    // An empty file gives the first entry an empty "prev", which is exactly what verify() expects
    // of entry 0.
    entry.insert(Prev, last.isEmpty() ? QString() : QString::fromLatin1(hashOf(last)));
    const QByteArray line = prefix + QJsonDocument(entry).toJson(QJsonDocument::Compact) + '\n';
    // Reading moved the offset, so it is set to the end before writing. The lock is still held, so
    // no other writer can append between finding last and this write. fsync makes the entry
    // durable before success is reported.
    if (::lseek(fd, 0, SEEK_END) < 0 || !writeAll(fd, line) || ::fsync(fd) != 0) {
        error = QStringLiteral("cannot append to the write history %1: %2").arg(m_path, systemError());
        return false;
    }
    return true;
}

bool WriteHistory::read(Reading& reading, QString& error) const
{
    reading = Reading();
    QFile file(m_path);
    if (!file.exists())
        return true; // nothing written yet
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("cannot read the write history %1: %2").arg(m_path, file.errorString());
        return false;
    }
    const QByteArray all = file.readAll();
    // A NUL byte rejects the whole file as binary instead of reporting it line by line.
    if (all.contains('\0')) {
        error = QStringLiteral("%1 is not a write history: it holds binary data").arg(m_path);
        return false;
    }
    const QList<QByteArray> lines = all.split('\n');
    for (int i = 0; i < lines.size(); ++i) {
        const QByteArray& raw = lines[i];
        const int number = i + 1;
        if (raw.trimmed().isEmpty())
            continue;
        QJsonParseError parseError;
        const QJsonDocument doc = QJsonDocument::fromJson(raw, &parseError);
        // split() leaves an empty piece after a final newline, and blank pieces are skipped above.
        // So a non-empty last piece is text with no newline after it, which is reported as an
        // append cut short.
        const bool lastLine = i == lines.size() - 1; // no newline after it
        if (!doc.isObject()) {
            reading.skipped << (lastLine
                                    ? QStringLiteral("line %1: incomplete (cut short), skipped").arg(number)
                                    : QStringLiteral("line %1: not an entry (%2), skipped")
                                          .arg(number)
                                          .arg(parseError.errorString()));
            continue;
        }
        const QJsonObject entry = doc.object();
        // Only the presence of "prev" is checked, since the first entry's "prev" is empty.
        if (!entry.contains(Prev) || !entry.value(VersionKey).isDouble()) {
            reading.skipped << QStringLiteral(
                                   "line %1: a JSON object that is no entry of a write history, skipped")
                                   .arg(number);
            continue;
        }
        // raw is kept exactly as read, untrimmed, because the next entry's "prev" is the hash of
        // these very bytes.
        reading.entries.append({number, entry, raw});
    }
    // An empty or blank file returns true with no entries; only a file of skipped lines and no
    // entry is rejected.
    if (reading.entries.isEmpty() && !reading.skipped.isEmpty()) {
        error = QStringLiteral("%1 is not a write history: %2").arg(m_path, reading.skipped.first());
        return false;
    }
    return true;
}

WriteHistory::Verdict WriteHistory::verify(const Reading& reading) const
{
    Verdict v;
    for (int i = 0; i < reading.entries.size(); ++i) {
        const Line& line = reading.entries[i];
        const QString prev = line.entry.value(Prev).toString();
        // Skipped lines are not hashed. A cut-short line between two entries breaks nothing,
        // because append() also passed over it when it chose "last".
        const QString expected = i == 0 ? QString() : QString::fromLatin1(hashOf(reading.entries[i - 1].raw));
        if (prev == expected)
            continue;
        v.intact = false;
        v.brokenAt = line.number;
        v.message =
            i == 0 ? QStringLiteral("line %1: the first entry follows one that is gone: entries before it "
                                    "were deleted")
                         .arg(line.number)
                   : QStringLiteral("line %1 does not follow line %2: an entry was changed, inserted "
                                    "or deleted there")
                         .arg(line.number)
                         .arg(reading.entries[i - 1].number);
        // Only the first mismatch is reported; later entries are not checked.
        return v;
    }
    return v;
}
