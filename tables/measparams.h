#pragma once

#include "meassettings.h"
#include "tableparameter.h"

// The columns of the measurement tables, one class per measurement property.
using MeasParam = TableParameter<MeasSettings*>;

// Number of the measurement's channel, read-only.
class MeasParamChNum : public MeasParam
{
public:
    QString name() const override;
    int columnWidth() const override { return 55; }
    bool isReadOnly(MeasSettings*) const override { return true; }
    QVariant value(MeasSettings* meas, int role) const override;
};

// Slot of the measurement within its channel, read-only.
class MeasParamMeasNum : public MeasParam
{
public:
    QString name() const override;
    int columnWidth() const override { return 30; }
    bool isReadOnly(MeasSettings*) const override { return true; }
    QVariant value(MeasSettings* meas, int role) const override;
};

// Measurement type among those of the channel's type; a change sets new limits
// across the row.
class MeasParamType : public MeasParam
{
public:
    ColumnSettings settings() const override { return {SettingId::MeasurementType}; }
    QString name() const override;
    int columnWidth() const override { return 200; }
    QAbstractItemDelegate* createDelegate(QObject* parent) const override;
    bool updatesRow() const override { return true; }
    QVariant value(MeasSettings* meas, int role) const override;
    CellVerdict setValue(MeasSettings* meas, const QVariant& value, int role) override;
};

// Harmonic order of the harmonic and RMS types, entered as a decimal, kept in hundredths.
class MeasParamNXValue : public MeasParam
{
public:
    ColumnSettings settings() const override { return {SettingId::NX}; }
    QString name() const override;
    bool isActive(MeasSettings* meas) const override;
    QVariant value(MeasSettings* meas, int role) const override;
    CellVerdict setValue(MeasSettings* meas, const QVariant& value, int role) override;
};

// Second channel of a "Max average deviation" measurement, 1..4.
class MeasParamSecondChanValue : public MeasParam
{
public:
    ColumnSettings settings() const override { return {SettingId::SecondChannel}; }
    QString name() const override;
    QAbstractItemDelegate* createDelegate(QObject* parent) const override;
    bool isActive(MeasSettings* meas) const override;
    QVariant value(MeasSettings* meas, int role) const override;
    CellVerdict setValue(MeasSettings* meas, const QVariant& value, int role) override;
};

// Unit of the measurement's type, read-only on the normal background.
class MeasParamUnit : public MeasParam
{
public:
    QString name() const override;
    int columnWidth() const override { return 110; }
    bool isReadOnly(MeasSettings*) const override { return true; }
    bool plainReadOnlyBackground(MeasSettings*) const override { return true; }
    QVariant value(MeasSettings* meas, int role) const override;
};

// Lower end of the range; it may move the clamp value, so the row is announced.
class MeasParamMinValue : public MeasParam
{
public:
    ColumnSettings settings() const override { return {SettingId::Minimum}; }
    QString name() const override;
    bool updatesRow() const override { return true; }
    QVariant value(MeasSettings* meas, int role) const override;
    CellVerdict setValue(MeasSettings* meas, const QVariant& value, int role) override;
};

// Upper end of the range; it may move the clamp value, so the row is announced.
class MeasParamMaxValue : public MeasParam
{
public:
    ColumnSettings settings() const override { return {SettingId::Maximum}; }
    QString name() const override;
    bool updatesRow() const override { return true; }
    QVariant value(MeasSettings* meas, int role) const override;
    CellVerdict setValue(MeasSettings* meas, const QVariant& value, int role) override;
};

// Value reported while the measurement is not valid, within the range.
class MeasParamClampValue : public MeasParam
{
public:
    ColumnSettings settings() const override { return {SettingId::Clamp}; }
    QString name() const override;
    int columnWidth() const override { return 150; }
    QVariant value(MeasSettings* meas, int role) const override;
    CellVerdict setValue(MeasSettings* meas, const QVariant& value, int role) override;
};

// Relative change that counts as a change, percent.
class MeasParamChangeThreshold : public MeasParam
{
public:
    ColumnSettings settings() const override { return {SettingId::ChangeThreshold}; }
    QString name() const override;
    int columnWidth() const override { return 150; }
    QVariant value(MeasSettings* meas, int role) const override;
    CellVerdict setValue(MeasSettings* meas, const QVariant& value, int role) override;
};

// A filter cell: the view's own check box switches the filter, the text is its
// cut-off frequency in hertz; only for the first three measurement types.
class MeasParamFilter : public MeasParam
{
public:
    int columnWidth() const override { return 130; }
    Qt::ItemFlags flags(MeasSettings* meas) const override;
    bool isActive(MeasSettings* meas) const override;
    QVariant value(MeasSettings* meas, int role) const override;
    CellVerdict setValue(MeasSettings* meas, const QVariant& value, int role) override;

protected:
    virtual bool isOn(const MeasSettings* meas) const = 0;
    virtual double frequency(const MeasSettings* meas) const = 0;
    virtual void setOn(MeasSettings* meas, bool on) const = 0;
    virtual void setFrequency(MeasSettings* meas, double hz) const = 0;
    // Why a cut-off of hz is stored otherwise than by rounding; empty when it is only rounded.
    virtual QString limitRule(const MeasSettings* meas, double hz) const = 0;
};

// The high-pass filter of the first three measurement types.
class MeasParamHighPass : public MeasParamFilter
{
public:
    ColumnSettings settings() const override { return {SettingId::HighPassOn, SettingId::HighPass}; }
    QString name() const override;

protected:
    bool isOn(const MeasSettings* meas) const override;
    double frequency(const MeasSettings* meas) const override;
    void setOn(MeasSettings* meas, bool on) const override;
    void setFrequency(MeasSettings* meas, double hz) const override;
    QString limitRule(const MeasSettings* meas, double hz) const override;
};

// The low-pass filter of the first three measurement types.
class MeasParamLowPass : public MeasParamFilter
{
public:
    ColumnSettings settings() const override { return {SettingId::LowPassOn, SettingId::LowPass}; }
    QString name() const override;

protected:
    bool isOn(const MeasSettings* meas) const override;
    double frequency(const MeasSettings* meas) const override;
    void setOn(MeasSettings* meas, bool on) const override;
    void setFrequency(MeasSettings* meas, double hz) const override;
    QString limitRule(const MeasSettings* meas, double hz) const override;
};
