#pragma once

#include "dral_type.h"

#include <QByteArray>
#include <QJsonValue>
#include <QString>
#include <QVector>

// One setting that differs between two images: where the tables show it, its
// name as in their headers and in the dump, and the value on each side.
struct SettingDifference
{
    enum Page { Interface, General, Channels, Measurements, Relays, Events, Reserved };

    Page page = Reserved;
    int channel = -1;     // from 0, on Channels and Measurements
    int measurement = -1; // from 0, on Measurements
    int relay = -1;       // from 0, on Relays and Events
    QString setting;      // e.g. "Alert: Under", "High Pass / On"; EventLogic for a whole scheme
    QJsonValue mine;
    QJsonValue other;
    int offset = -1; // Reserved: the first differing byte

    static const char* const EventLogic;
};

// The differences of two images of one module type as rows, and how many
// settings are equal; an event scheme is one setting, compared as logic.
class SettingsComparison
{
public:
    static SettingsComparison of(t_DRAL_Type type, const QByteArray& mine, const QByteArray& other);

    const QVector<SettingDifference>& rows() const { return m_rows; }
    int changed() const { return m_rows.size(); }
    int unchanged() const { return m_unchanged; }

private:
    QVector<SettingDifference> m_rows;
    int m_unchanged = 0;
};
