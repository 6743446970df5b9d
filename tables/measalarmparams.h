#pragma once

#include "measparams.h"

class SetpointSettings;

// A column of one field of a measurement's alert or danger setpoint; the header is
// the setpoint's name and the field's name.
class MeasParamBaseAlarm : public MeasParam
{
public:
    QString name() const override;

    virtual SetpointSettings* setpoint(MeasSettings* meas) const = 0;
    virtual QString setpointName() const = 0;
    virtual QString fieldName() const = 0;
};

// The setpoint's condition; it decides which levels apply, so the row is announced.
class MeasParamGenAlarmType : public MeasParamBaseAlarm
{
public:
    static SettingId settingOf(bool danger) { return danger ? SettingId::DangerCondition : SettingId::AlertCondition; }
    QString fieldName() const override;
    int columnWidth() const override { return 180; }
    QAbstractItemDelegate* createDelegate(QObject* parent) const override;
    bool updatesRow() const override { return true; }
    QVariant value(MeasSettings* meas, int role) const override;
    CellVerdict setValue(MeasSettings* meas, const QVariant& value, int role) override;
};

// The lower level, for the conditions that use one.
class MeasParamGenAlarmUnder : public MeasParamBaseAlarm
{
public:
    static SettingId settingOf(bool danger) { return danger ? SettingId::DangerLower : SettingId::AlertLower; }
    QString fieldName() const override;
    int columnWidth() const override { return 160; }
    bool isActive(MeasSettings* meas) const override;
    QVariant value(MeasSettings* meas, int role) const override;
    CellVerdict setValue(MeasSettings* meas, const QVariant& value, int role) override;
};

// The upper level, for the conditions that use one.
class MeasParamGenAlarmUpper : public MeasParamBaseAlarm
{
public:
    static SettingId settingOf(bool danger) { return danger ? SettingId::DangerUpper : SettingId::AlertUpper; }
    QString fieldName() const override;
    int columnWidth() const override { return 160; }
    bool isActive(MeasSettings* meas) const override;
    QVariant value(MeasSettings* meas, int role) const override;
    CellVerdict setValue(MeasSettings* meas, const QVariant& value, int role) override;
};

// The six columns differ only in the setpoint they work on.
template <typename Field, bool Danger> class MeasParamAlarmOf : public Field
{
public:
    SetpointSettings* setpoint(MeasSettings* meas) const override
    {
        return Danger ? meas->danger() : meas->alert();
    }
    ColumnSettings settings() const override { return {Field::settingOf(Danger)}; }
    QString setpointName() const override;
};

using MeasParamAlertType = MeasParamAlarmOf<MeasParamGenAlarmType, false>;
using MeasParamAlertUnder = MeasParamAlarmOf<MeasParamGenAlarmUnder, false>;
using MeasParamAlertUpper = MeasParamAlarmOf<MeasParamGenAlarmUpper, false>;
using MeasParamDangerType = MeasParamAlarmOf<MeasParamGenAlarmType, true>;
using MeasParamDangerUnder = MeasParamAlarmOf<MeasParamGenAlarmUnder, true>;
using MeasParamDangerUpper = MeasParamAlarmOf<MeasParamGenAlarmUpper, true>;

// Translated "Alert" or "Danger".
QString alarmSetpointName(bool danger);

template <typename Field, bool Danger> QString MeasParamAlarmOf<Field, Danger>::setpointName() const
{
    return alarmSetpointName(Danger);
}
