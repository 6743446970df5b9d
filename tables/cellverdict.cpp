/*
 * Builds the three message-carrying outcomes and appends sentences while keeping whether the value
 * was taken.
 */
#include "cellverdict.h"

CellVerdict CellVerdict::refused(const QString& why)
{
    return CellVerdict(false, why);
}

CellVerdict CellVerdict::storedAs(const QString& stored, const QString& reason)
{
    return CellVerdict(true, tr("Stored as %1: %2.").arg(stored, reason));
}

CellVerdict CellVerdict::takenWith(const QString& note)
{
    return CellVerdict(true, note);
}

CellVerdict CellVerdict::also(const QString& more) const
{
    if (more.isEmpty())
        return *this;
    // The taken flag is kept, and with no message yet the added sentence stands alone.
    return CellVerdict(m_taken, m_message.isEmpty() ? more : m_message + QLatin1Char(' ') + more);
}
