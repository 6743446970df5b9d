#pragma once

#include "relaysettings.h"
#include "tableparameter.h"

// The columns of the relay table, one class per relay property.
using RelayParam = TableParameter<RelaySettings*>;

// Relay number, read-only; the cell is marked too when the relay's event logic
// differs as logic from the reference's, and reverting it takes the reference's logic.
class RelayParamChNum : public RelayParam
{
public:
    ColumnSettings settings() const override { return {SettingId::EventLogic}; }
    QString name() const override;
    int columnWidth() const override { return 70; }
    bool isReadOnly(RelaySettings*) const override { return true; }
    QVariant value(RelaySettings* relay, int role) const override;
    // The logic differs as logic, not as stored bytes.
    bool differs(RelaySettings* relay, RelaySettings* reference) const override;
    QString referenceToolTip(RelaySettings* reference) const override;
};

// One bit of the relay's flag word shown as a check box.
class RelayParamSwitch : public RelayParam
{
public:
    QAbstractItemDelegate* createDelegate(QObject* parent) const override;
    bool updatesCell() const override { return true; }
    QVariant value(RelaySettings* relay, int role) const override;
    CellVerdict setValue(RelaySettings* relay, const QVariant& value, int role) override;

protected:
    virtual bool isOn(const RelaySettings* relay) const = 0;
    virtual void setOn(RelaySettings* relay, bool on) const = 0;
};

// The relay's enable bit (15).
class RelayParamEnabled : public RelayParamSwitch
{
public:
    ColumnSettings settings() const override { return {SettingId::RelayEnabled}; }
    QString name() const override;
    int columnWidth() const override { return 50; }

protected:
    bool isOn(const RelaySettings* relay) const override { return relay->isEnabled(); }
    void setOn(RelaySettings* relay, bool on) const override { relay->setEnabled(on); }
};

// The relay's inverse bit (1).
class RelayParamInverse : public RelayParamSwitch
{
public:
    ColumnSettings settings() const override { return {SettingId::Inverse}; }
    QString name() const override;
    int columnWidth() const override { return 50; }

protected:
    bool isOn(const RelaySettings* relay) const override { return relay->inverse(); }
    void setOn(RelaySettings* relay, bool on) const override { relay->setInverse(on); }
};

// The relay's active-state fix bit (0): an operated relay stays operated.
class RelayParamActiveStateFix : public RelayParamSwitch
{
public:
    ColumnSettings settings() const override { return {SettingId::ActiveStateFix}; }
    QString name() const override;
    int columnWidth() const override { return 90; }

protected:
    bool isOn(const RelaySettings* relay) const override { return relay->activeStateFix(); }
    void setOn(RelaySettings* relay, bool on) const override { relay->setActiveStateFix(on); }
};

// Contact bounce time, ms, at most 29999.
class RelayParamBounceMS : public RelayParam
{
public:
    ColumnSettings settings() const override { return {SettingId::Bounce}; }
    QString name() const override;
    int columnWidth() const override { return 150; }
    QVariant value(RelaySettings* relay, int role) const override;
    CellVerdict setValue(RelaySettings* relay, const QVariant& value, int role) override;
};

// The relay's name, which is its event's name.
class RelayParamName : public RelayParam
{
public:
    ColumnSettings settings() const override { return {SettingId::RelayName}; }
    QString name() const override;
    int columnWidth() const override { return 180; }
    QVariant value(RelaySettings* relay, int role) const override;
    CellVerdict setValue(RelaySettings* relay, const QVariant& value, int role) override;
};
