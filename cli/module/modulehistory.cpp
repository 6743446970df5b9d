/*
 * Finds the write history file, checks that entries can be appended to it, appends write records
 * and carries out the history command. path picks the file that writable, record and run all use,
 * so each of them follows the same --history. record makes the folder before it appends and only
 * warns when the append fails. run reads the file through WriteHistory and reports skipped lines.
 * It then either checks the chain for --verify, or lists the entries filtered by address and day,
 * as text lines or as one JSON array printed at the end.
 */
#include "modulehistory.h"

#include "moduleexitcode.h"
#include "writehistory.h"
#include "writerecord.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QStandardPaths>

QString ModuleHistory::path(const ModuleOptions& options)
{
    // A given --history is used as it stands; whether it exists is left to the callers' open or
    // read.
    if (!options.history.isEmpty())
        return options.history;
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // The dral-tools subfolder may not exist yet in the user's data folder; writable and record
    // create it before opening.
    return QDir(data).filePath(QStringLiteral("dral-tools/write-history.jsonl"));
}

bool ModuleHistory::writable(const QString& path, QString& why)
{
    const QFileInfo info(path);
    // The folder is made first so that a fresh data folder does not count as unwritable; the
    // result of mkpath is not checked, because the open below fails and says why.
    QDir().mkpath(info.absolutePath());
    QFile file(path);
    // Append creates an empty file when there is none and leaves an existing history's entries
    // untouched.
    if (!file.open(QIODevice::Append)) {
        why = QString("cannot write the write history %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

void ModuleHistory::record(const WriteRecord& entry)
{
    const QString file = path(m_options);
    // The folder is made here as well, so that the append finds it even when writable was not
    // asked first.
    QDir().mkpath(QFileInfo(file).absolutePath());
    QString error;
    // A failed append is only a warning on stderr; the write to the module has happened and
    // nothing is returned.
    if (!WriteHistory(file).append(entry.toJson(), error))
        m_console.error("warning: the write is not in the history: " + error);
}

int ModuleHistory::run()
{
    const WriteHistory history(path(m_options));
    WriteHistory::Reading reading;
    QString error;
    if (!history.read(reading, error)) {
        m_console.error(error);
        return ModuleExitCode::FileError;
    }
    // Skipped lines are reported but do not fail the command.
    for (const QString& line : reading.skipped)
        m_console.error(history.path() + ": " + line);
    if (m_options.verify) {
        const WriteHistory::Verdict verdict = history.verify(reading);
        if (!verdict.intact) {
            m_console.error(history.path() + ": " + verdict.message);
            return ModuleExitCode::FileError;
        }
        m_console.out << history.path() << ": " << reading.entries.size()
                      << " entries, the chain is intact\n";
        return ModuleExitCode::Ok;
    }
    QJsonArray json;
    for (const WriteHistory::Line& line : reading.entries) {
        const WriteRecord r = WriteRecord::fromJson(line.entry);
        // Only the first address filters; the match is on the address text exactly as
        // ModuleAddress::text renders it.
        if (!m_options.addresses.isEmpty() && r.module != m_options.addresses.first().text())
            continue;
        // The day is the entry's UTC day, so an entry at 23:30 UTC on the day before --since is
        // skipped whatever the local time was.
        if (m_options.since.isValid() && r.time.toUTC().date() < m_options.since)
            continue;
        if (m_options.json) {
            // The entry object is appended as it was read, not rebuilt from r.
            json.append(line.entry);
            continue;
        }
        m_console.out << QString("%1 %2 %3@%4 %5 %6: %7")
                             .arg(r.time.toUTC().toString(Qt::ISODate), r.module, r.user, r.host, r.program,
                                  r.operation, r.outcome);
        if (!r.reason.isEmpty())
            m_console.out << " (" << r.reason << ")";
        m_console.out << "\n";
        for (const WriteRecord::Change& c : r.changes)
            m_console.out << "  " << c.key << ": " << c.before << " -> " << c.after << "\n";
    }
    // The array is printed once after the loop; it is an empty array when no entry matched.
    if (m_options.json)
        m_console.out << QJsonDocument(json).toJson(QJsonDocument::Indented);
    return ModuleExitCode::Ok;
}
