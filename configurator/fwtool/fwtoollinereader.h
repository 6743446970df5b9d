#pragma once

#include <QByteArray>
#include <QVector>

// Splits the firmware tool's output stream into lines with bounded memory: a
// line longer than the limit keeps its start and counts the bytes it lost.
class FwtoolLineReader
{
public:
    static constexpr int DefaultMaxLineBytes = 16 * 1024;

    struct Line
    {
        QByteArray text;
        qint64 cutBytes = 0; // bytes dropped from the end of an overlong line
    };

    explicit FwtoolLineReader(int maxLineBytes = DefaultMaxLineBytes);

    // Appends received bytes and returns the lines they completed, in order.
    QVector<Line> append(const QByteArray& bytes);
    // The unterminated rest at the end of the stream, if any.
    QVector<Line> finish();

    int maxLineBytes() const { return m_maxLineBytes; }
    int pendingBytes() const { return m_partial.size(); }

private:
    int m_maxLineBytes;
    QByteArray m_partial;
    qint64 m_cutBytes = 0;
};
