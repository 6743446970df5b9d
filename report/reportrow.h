#pragma once

#include <QString>

// One setting of a module: where it is, its name as the tables show it and its value text;
// equality looks only at the untranslated place, name and value.
struct ReportRow
{
    QString place;   // "Interface", "Channel 2", "Channel 2 / Measurement 5", "Relay 1"
    QString setting; // source text, translated in the "ReportRows" context when shown
    QString value;
    // The same in the interface language, for the document.
    QString shownPlace;
    QString shownSetting;
    QString shownValue;

    bool operator==(const ReportRow& o) const
    {
        return place == o.place && setting == o.setting && value == o.value;
    }
    bool operator!=(const ReportRow& o) const { return !(*this == o); }
};
