#pragma once

#include "reportrow.h"
#include "settingcatalogue.h"

#include <QCoreApplication>
#include <QVector>

class SettingsInterface;

// Every setting of one module as rows named like the configurator's tables, in table order.
class ReportRows
{
    Q_DECLARE_TR_FUNCTIONS(ReportRows)

public:
    static QVector<ReportRow> of(const SettingsInterface& module);

    // A setting whose value differs between two modules of the same type.
    struct Change
    {
        ReportRow before;
        QString after;      // untranslated value
        QString shownAfter; // in the interface language
    };
    // Compared setting by setting as the difference view does; modules of different types give no changes.
    static QVector<Change> changes(const SettingsInterface& before, const SettingsInterface& after);

private:
    static ReportRow rowOf(const SettingInstance& s, const quint8* image, t_DRAL_Type type);
};
