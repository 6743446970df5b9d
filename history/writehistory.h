#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QVector>

// The history of writes to modules: a text file of JSON objects, one a line,
// that people read and grep and that can live on a share or in git. Entries
// are only ever appended, under a lock, so programs writing at once neither
// lose nor mix entries. Each entry carries "prev", the SHA-256 of the line
// before it, so an entry changed, inserted or deleted is found by verify().
// Unknown members (a newer version's) are kept as they stand.
class WriteHistory
{
public:
    static constexpr int Version = 1;

    struct Line
    {
        int number = 0; // in the file, from 1
        QJsonObject entry;
        QByteArray raw; // the line's bytes, which the next entry's "prev" covers
    };
    struct Reading
    {
        QVector<Line> entries;
        // Lines that are no entry ("line 7: incomplete, skipped"); the file is not changed.
        QStringList skipped;
    };
    struct Verdict
    {
        bool intact = true;
        int brokenAt = 0; // the line whose "prev" does not match, 0 when intact
        QString message;
    };

    explicit WriteHistory(const QString& path) : m_path(path) {}

    QString path() const { return m_path; }

    // Appends entry with "v" and "prev" set; a line left incomplete by a
    // crash is ended first. False with a reason naming the file.
    bool append(QJsonObject entry, QString& error) const;
    // False with a reason when the file cannot be read or is no history.
    bool read(Reading& reading, QString& error) const;
    Verdict verify(const Reading& reading) const;

    static QByteArray hashOf(const QByteArray& line);

private:
    QString m_path;
};
