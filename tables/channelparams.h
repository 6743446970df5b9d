/*
 * Declares the columns of the two channel tables as ChannelParam subclasses, each reading and
 * writing one property of a ChannelSettings row per Qt item role. Every column gives a header name
 * and a fixed width, and all but the channel number name the SettingId it edits through
 * settings(). Optional overrides let a column supply its own delegate, declare itself read-only or
 * inactive for a channel, and ask for its cell or its whole row to be announced after a write.
 * ChannelsGenModel stacks the first eight classes in declaration order and
 * ChannelsPhaseTriggerModel stacks the channel number plus the last four, so ChannelParamChNum
 * appears in both tables.
 */
#pragma once

#include "channelsettings.h"
#include "tableparameter.h"

// The columns of the channel tables, one class per channel property.
using ChannelParam = TableParameter<ChannelSettings*>;

// Channel number, read-only.
class ChannelParamChNum : public ChannelParam
{
public:
    QString name() const override;
    // Widths are fixed per column: 70 here, 50 for the enable switch, 100 for the sensor supply
    // switch, 220 for the two trigger-source columns and 130 for the rest.
    int columnWidth() const override { return 70; }
    // True for every channel; unlike every other column here, this class overrides neither
    // settings() nor setValue().
    bool isReadOnly(ChannelSettings*) const override { return true; }
    QVariant value(ChannelSettings* channel, int role) const override;
};

// Channel enable switch.
class ChannelParamEnabled : public ChannelParam
{
public:
    // Brace-initialises ColumnSettings with this column's single SettingId; every other settings()
    // override below follows the same one-id pattern.
    ColumnSettings settings() const override { return {SettingId::ChannelEnabled}; }
    QString name() const override;
    int columnWidth() const override { return 50; }
    QAbstractItemDelegate* createDelegate(QObject* parent) const override;
    // Enabled is one of the two tests in ChannelsPhaseTriggerModel::selects, so a write here can
    // add or drop a Phase Trigger row; ChannelsViewWidget relays the General model's dataChanged
    // to that model's RefreshSettings.
    bool updatesCell() const override { return true; }
    QVariant value(ChannelSettings* channel, int role) const override;
    CellVerdict setValue(ChannelSettings* channel, const QVariant& value, int role) override;
};

// Channel type; a change reshapes the row, so the whole row is announced.
class ChannelParamChanType : public ChannelParam
{
public:
    ColumnSettings settings() const override { return {SettingId::ChannelType}; }
    QString name() const override;
    int columnWidth() const override { return 130; }
    QAbstractItemDelegate* createDelegate(QObject* parent) const override;
    // The type is the other test in ChannelsPhaseTriggerModel::selects, so switching a channel to
    // or from PhaseTrigger changes that table's rows through the same dataChanged relay.
    bool updatesRow() const override { return true; }
    QVariant value(ChannelSettings* channel, int role) const override;
    CellVerdict setValue(ChannelSettings* channel, const QVariant& value, int role) override;
};

// Sensor supply switch, only for acceleration channels of ICP modules.
class ChannelParamSensPwrEnabled : public ChannelParam
{
public:
    ColumnSettings settings() const override { return {SettingId::SensorPower}; }
    QString name() const override;
    int columnWidth() const override { return 100; }
    QAbstractItemDelegate* createDelegate(QObject* parent) const override;
    bool isActive(ChannelSettings* channel) const override;
    QVariant value(ChannelSettings* channel, int role) const override;
    CellVerdict setValue(ChannelSettings* channel, const QVariant& value, int role) override;
};

// Sensor scale factor in mV/g or V/mm.
class ChannelParamScaleFactor : public ChannelParam
{
public:
    ColumnSettings settings() const override { return {SettingId::ScaleFactor}; }
    QString name() const override;
    int columnWidth() const override { return 130; }
    QVariant value(ChannelSettings* channel, int role) const override;
    CellVerdict setValue(ChannelSettings* channel, const QVariant& value, int role) override;
};

// Node whose phase trigger this channel follows (0 = own timer); the choice switches
// the timer and source channel cells, so the whole row is announced.
class ChannelParamPhaseTrigSrc : public ChannelParam
{
public:
    ColumnSettings settings() const override { return {SettingId::PhaseSourceNode}; }
    QString name() const override;
    int columnWidth() const override { return 220; }
    QAbstractItemDelegate* createDelegate(QObject* parent) const override;
    bool updatesRow() const override { return true; }
    bool isActive(ChannelSettings* channel) const override;
    QVariant value(ChannelSettings* channel, int role) const override;
    CellVerdict setValue(ChannelSettings* channel, const QVariant& value, int role) override;
};

// Channel of the source node that gives the phase trigger.
class ChannelParamPhaseTrigSrcChanNum : public ChannelParam
{
public:
    ColumnSettings settings() const override { return {SettingId::PhaseSourceChannel}; }
    QString name() const override;
    int columnWidth() const override { return 220; }
    QAbstractItemDelegate* createDelegate(QObject* parent) const override;
    // Follows the PhaseTrigSrc choice in the same row, which is why that column announces the
    // whole row after a write rather than only its own cell.
    bool isActive(ChannelSettings* channel) const override;
    QVariant value(ChannelSettings* channel, int role) const override;
    CellVerdict setValue(ChannelSettings* channel, const QVariant& value, int role) override;
};

// Period of the channel's own phase timer, ms.
class ChannelParamPhaseTrigTimer : public ChannelParam
{
public:
    ColumnSettings settings() const override { return {SettingId::PhaseTimer}; }
    QString name() const override;
    int columnWidth() const override { return 130; }
    // Also tied to the PhaseTrigSrc choice, where 0 means the channel's own timer, and refreshed
    // by that column's row announcement.
    bool isActive(ChannelSettings* channel) const override;
    QVariant value(ChannelSettings* channel, int role) const override;
    CellVerdict setValue(ChannelSettings* channel, const QVariant& value, int role) override;
};

// Tacho events per shaft revolution.
class ChannelParamEvPerRevol : public ChannelParam
{
public:
    ColumnSettings settings() const override { return {SettingId::EventsPerRevolution}; }
    QString name() const override;
    int columnWidth() const override { return 130; }
    QVariant value(ChannelSettings* channel, int role) const override;
    CellVerdict setValue(ChannelSettings* channel, const QVariant& value, int role) override;
};

// Tacho trigger threshold, V.
class ChannelParamPhaseTrigThreshold : public ChannelParam
{
public:
    ColumnSettings settings() const override { return {SettingId::Threshold}; }
    QString name() const override;
    int columnWidth() const override { return 130; }
    QVariant value(ChannelSettings* channel, int role) const override;
    CellVerdict setValue(ChannelSettings* channel, const QVariant& value, int role) override;
};

// Tacho trigger hysteresis, V, never negative.
class ChannelParamPhaseTrigHysteresis : public ChannelParam
{
public:
    ColumnSettings settings() const override { return {SettingId::Hysteresis}; }
    QString name() const override;
    int columnWidth() const override { return 130; }
    QVariant value(ChannelSettings* channel, int role) const override;
    CellVerdict setValue(ChannelSettings* channel, const QVariant& value, int role) override;
};

// Tacho mark polarity: projection or notch.
class ChannelParamPhaseTrigPolarity : public ChannelParam
{
public:
    ColumnSettings settings() const override { return {SettingId::Polarity}; }
    QString name() const override;
    int columnWidth() const override { return 130; }
    QAbstractItemDelegate* createDelegate(QObject* parent) const override;
    QVariant value(ChannelSettings* channel, int role) const override;
    CellVerdict setValue(ChannelSettings* channel, const QVariant& value, int role) override;
};
