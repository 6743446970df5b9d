#pragma once

#include "journalentry.h"

#include <QString>

#include <limits>

// Which journal rows to show or export; an empty criterion matches all.
struct JournalFilter
{
    int node = 0;  // node id, 0 = all
    int kind = -1; // JournalEntry::Kind, -1 = all
    qint64 fromMs = std::numeric_limits<qint64>::min();
    qint64 toMs = std::numeric_limits<qint64>::max();
    QString text; // contained in the subject or the kind's name
};
