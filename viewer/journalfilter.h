#pragma once

#include "journalentry.h"

#include <QString>

#include <functional>
#include <limits>

// Which journal rows to show or export; an empty criterion matches all.
struct JournalFilter
{
    int node = 0;  // node id, 0 = all
    int kind = -1; // JournalEntry::Kind, -1 = all
    qint64 fromMs = std::numeric_limits<qint64>::min();
    qint64 toMs = std::numeric_limits<qint64>::max();
    // Contained in the subject, or in the kind's or the new state's word:
    // the English one or the one the interface shows, in its language.
    QString text;
    std::function<QString(int kind)> shownKind;
    std::function<QString(int kind, int state)> shownState;
};
