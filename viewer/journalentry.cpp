/*
 * Turns an entry's kind and state codes into fixed English words, and its node, channel and item
 * into a short subject string; these are the words the CSV export writes and that the text filter
 * also matches, beside the panel's translated ones.
 */
#include "journalentry.h"

QString JournalEntry::kindName(Kind kind)
{
    static const char* const names[KindCount] = {
        "node",        "channel",        "failure",     "alert",       "danger", "relay enabled",
        "relay fault", "relay physical", "relay logic", "acknowledge", "journal"};
    // The range check returns an empty string for any kind outside the table, including KindCount
    // itself, instead of reading past the array.
    return kind >= 0 && kind < KindCount ? QString::fromLatin1(names[kind]) : QString();
}

QString JournalEntry::stateName(Kind kind, int state)
{
    // Checked before the kind, so the first-seen old state of every kind reads "unknown", not a
    // kind-specific word.
    if (state == Unknown)
        return QStringLiteral("unknown");
    switch (kind) {
    case Node:
        return state ? QStringLiteral("sending") : QStringLiteral("silent");
    case Channel:
        switch (state) {
        case 0:
            return QStringLiteral("valid data");
        case 2:
            return QStringLiteral("short circuit");
        case 3:
            return QStringLiteral("open circuit");
        default:
            return QStringLiteral("no valid data");
        }
    case Failure:
    case Alert:
    case Danger:
        return state == 1   ? QStringLiteral("true")
               : state == 0 ? QStringLiteral("false")
                            : QStringLiteral("undetermined");
    case Acknowledge:
        return QString::number(state);
    case Session:
        return state == Running  ? QStringLiteral("running")
               : state == Closed ? QStringLiteral("closed")
                                 : QStringLiteral("ended without closing");
    default:
        // The relay kinds fall through to here: any nonzero bit reads "on".
        return state ? QStringLiteral("on") : QStringLiteral("off");
    }
}

QString JournalEntry::subject() const
{
    if (kind == Acknowledge)
        return places;
    // The relay kinds are contiguous in the enum, so this range covers all four; only the 0-based
    // item is shown, made 1-based: item 3 gives "R4".
    if (kind >= RelayEnabled && kind <= RelayLogic)
        return QStringLiteral("R%1").arg(item + 1);
    // Both indexes are made 1-based: channel 1 and item 2 give "2/3".
    if (item >= 0)
        return QStringLiteral("%1/%2").arg(channel + 1).arg(item + 1);
    if (channel >= 0)
        return QString::number(channel + 1);
    return QString();
}
