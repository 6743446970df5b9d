#pragma once

#include "journalentry.h"

// Rows of a known sequence, for a journal written by another process.
namespace JournalFixture {

inline JournalEntry floodRow(qint64 n)
{
    JournalEntry e;
    e.timeMs = 1700000000000 + n;
    e.node = 1 + int(n % 32);
    e.kind = JournalEntry::Alert;
    e.channel = int(n % 4);
    e.item = int(n % 8);
    e.oldState = int(n % 2);
    e.newState = 1 - e.oldState;
    e.value = 0.5 * double(n);
    e.type = 2;
    return e;
}

} // namespace JournalFixture
