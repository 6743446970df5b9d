#pragma once

#include "reportrow.h"

#include <QCoreApplication>
#include <QVector>

class ChannelSettings;
class MeasSettings;
class RelaySettings;
class SettingsInterface;
class SetpointSettings;
class VIB_common_settings;

// Every setting of one module as rows named like the configurator's tables, in table order.
class ReportRows
{
    Q_DECLARE_TR_FUNCTIONS(ReportRows)

public:
    static QVector<ReportRow> of(const SettingsInterface& module);

    // A setting whose value differs between two row lists of the same module type.
    struct Change
    {
        ReportRow before;
        QString after;      // untranslated value
        QString shownAfter; // in the interface language
    };
    // Rows are compared by position; lists of different modules give no changes.
    static QVector<Change> changes(const QVector<ReportRow>& before, const QVector<ReportRow>& after);

private:
    explicit ReportRows(QVector<ReportRow>& out) : m_out(out) {}
    void add(const char* setting, const QString& value, const QString& shownValue);
    void add(const char* setting, const QString& value) { add(setting, value, value); }
    void addFlag(const char* setting, bool on);
    void setPlace(const QString& place, const QString& shownPlace);
    void addInterface(const VIB_common_settings& s);
    void addChannel(const ChannelSettings& c);
    void addMeasurement(const MeasSettings& m);
    void addSetpoint(const char* condition, const char* lower, const char* upper, const SetpointSettings& sp,
                     const QString& unit);
    void addRelay(const RelaySettings& r);

    QVector<ReportRow>& m_out;
    QString m_place;
    QString m_shownPlace;
};
