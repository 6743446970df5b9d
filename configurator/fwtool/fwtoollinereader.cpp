/*
 * Splits a byte stream into lines: append keeps an unfinished line in m_partial across calls and
 * counts bytes past the limit in m_cutBytes, and finish hands out that rest when the stream ends.
 */
#include "fwtoollinereader.h"

#include <QtGlobal>

FwtoolLineReader::FwtoolLineReader(int maxLineBytes) : m_maxLineBytes(qMax(1, maxLineBytes)) {}

QVector<FwtoolLineReader::Line> FwtoolLineReader::append(const QByteArray& bytes)
{
    QVector<Line> lines;
    int pos = 0;
    while (pos < bytes.size()) {
        const int end = bytes.indexOf('\n', pos);
        const int stop = end < 0 ? bytes.size() : end;
        const int room = m_maxLineBytes - m_partial.size();
        // Example: with a limit of 4, a partial line of 3 bytes and 6 more bytes before the
        // newline, take is 1 and 5 bytes are counted as cut.
        const int take = qMin(room, stop - pos);
        m_partial.append(bytes.constData() + pos, take);
        m_cutBytes += stop - pos - take;
        if (end < 0)
            break;
        lines.append({m_partial, m_cutBytes});
        m_partial.clear();
        m_cutBytes = 0;
        pos = end + 1;
    }
    return lines;
}

QVector<FwtoolLineReader::Line> FwtoolLineReader::finish()
{
    QVector<Line> lines;
    if (!m_partial.isEmpty() || m_cutBytes > 0)
        lines.append({m_partial, m_cutBytes});
    m_partial.clear();
    m_cutBytes = 0;
    return lines;
}
