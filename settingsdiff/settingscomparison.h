#pragma once

#include "dral_type.h"
#include "settingcatalogue.h"

#include <QByteArray>
#include <QJsonValue>
#include <QString>
#include <QVector>

// One setting that differs between two images: where the tables show it, the
// setting itself, and its value on each side as the dump writes it.
struct SettingDifference
{
    enum Page { Interface, General, Channels, Measurements, Relays, Events, Reserved };

    Page page = Reserved;
    int channel = -1;     // from 0, on Channels and Measurements
    int measurement = -1; // from 0, on Measurements
    int relay = -1;       // from 0, on Relays and Events
    SettingId field = SettingId::Count; // Count for reserved bytes
    QString setting;                    // the setting's key, e.g. "Alert: Under", "High Pass / On"
    QJsonValue mine;
    QJsonValue other;
    int offset = -1; // Reserved: the first differing byte

    SettingInstance instance() const { return {field, {channel, measurement, relay}}; }

    static const char* const EventLogic;
};

// The differences of two images of one module type as rows, in table order, and
// how many settings are equal; each setting is compared by its bytes and bits, an
// event scheme as logic; bits that no setting holds are one row of reserved bytes.
class SettingsComparison
{
public:
    static SettingsComparison of(t_DRAL_Type type, const QByteArray& mine, const QByteArray& other);

    const QVector<SettingDifference>& rows() const { return m_rows; }
    int changed() const { return m_rows.size(); }
    int unchanged() const { return m_unchanged; }
    t_DRAL_Type type() const { return m_type; }

    // A row's value in the interface language, with its unit; an event scheme as an expression.
    QString shownMine(const SettingDifference& row) const { return shownValue(row, m_mine); }
    QString shownOther(const SettingDifference& row) const { return shownValue(row, m_other); }

private:
    QString shownValue(const SettingDifference& row, const QByteArray& image) const;

    t_DRAL_Type m_type = DRAL_TYPE_NONE;
    QByteArray m_mine;
    QByteArray m_other;
    QVector<SettingDifference> m_rows;
    int m_unchanged = 0;
};
