#include "channelparams.h"

#include "cellinput.h"
#include "celltext.h"
#include "channelrecord.h"
#include "channelsbasemodel.h"
#include "checkboxitemdelegate.h"
#include "comboboxeditordelegate.h"

#include <cmath>

namespace {
bool isPhaseTrigger(const ChannelSettings* channel)
{
    return channel->channelType() == ChannelRecord::PhaseTrigger;
}

QVariant switchValue(bool on, int role)
{
    switch (role) {
    case Qt::DisplayRole:
        return CellText::yesNo(on);
    case Qt::EditRole:
        return on;
    case Qt::CheckStateRole:
        return on ? Qt::Checked : Qt::Unchecked;
    default:
        return QVariant();
    }
}

// Display and edit roles give the current name, the user role the choices.
QVariant choiceValue(const QString& current, const QStringList& choices, int role)
{
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return current;
    if (role == Qt::UserRole)
        return choices;
    return QVariant();
}

QAbstractItemDelegate* checkBoxDelegate(QObject* parent)
{
    return new CheckBoxItemDelegate(parent, Qt::AlignHCenter);
}

QString scaleUnit(const ChannelSettings* channel)
{
    switch (channel->channelType()) {
    case ChannelRecord::Acceleration:
        return ChannelsBaseModel::tr("mV/g");
    case ChannelRecord::RadialVibration:
    case ChannelRecord::PhaseTrigger:
        return ChannelsBaseModel::tr("V/mm");
    default:
        return QString();
    }
}

QVariant voltsValue(float volts, int role)
{
    if (role == Qt::DisplayRole)
        return CellText::number(double(volts), ChannelsBaseModel::tr("V"));
    if (role == Qt::EditRole)
        return volts;
    return QVariant();
}
} // namespace

QString ChannelParamChNum::name() const
{
    return ChannelsBaseModel::tr("Channel");
}
QVariant ChannelParamChNum::value(ChannelSettings* channel, int role) const
{
    return role == Qt::DisplayRole ? QVariant(channel->numberText()) : QVariant();
}

QString ChannelParamEnabled::name() const
{
    return ChannelsBaseModel::tr("En");
}
QAbstractItemDelegate* ChannelParamEnabled::createDelegate(QObject* parent) const
{
    return checkBoxDelegate(parent);
}
QVariant ChannelParamEnabled::value(ChannelSettings* channel, int role) const
{
    return switchValue(channel->isEnabled(), role);
}
bool ChannelParamEnabled::setValue(ChannelSettings* channel, const QVariant& value, int role)
{
    if (role != Qt::CheckStateRole)
        return false;
    channel->setEnabled(CellInput::isChecked(value));
    return true;
}

QString ChannelParamChanType::name() const
{
    return ChannelsBaseModel::tr("Channel Type");
}
QAbstractItemDelegate* ChannelParamChanType::createDelegate(QObject* parent) const
{
    return new ComboBoxEditorDelegate(parent);
}
QVariant ChannelParamChanType::value(ChannelSettings* channel, int role) const
{
    return choiceValue(channel->currentChannelTypeName(), channel->channelTypeNames(), role);
}
bool ChannelParamChanType::setValue(ChannelSettings* channel, const QVariant& value, int role)
{
    return role == Qt::EditRole && channel->setChannelTypeByName(value.toString());
}

QString ChannelParamSensPwrEnabled::name() const
{
    return ChannelsBaseModel::tr("SensorPower");
}
QAbstractItemDelegate* ChannelParamSensPwrEnabled::createDelegate(QObject* parent) const
{
    return checkBoxDelegate(parent);
}
bool ChannelParamSensPwrEnabled::isActive(ChannelSettings* channel) const
{
    return channel->moduleType() == DRAL_TYPE_ICP && channel->channelType() == ChannelRecord::Acceleration;
}
QVariant ChannelParamSensPwrEnabled::value(ChannelSettings* channel, int role) const
{
    return switchValue(channel->sensorPower(), role);
}
bool ChannelParamSensPwrEnabled::setValue(ChannelSettings* channel, const QVariant& value, int role)
{
    if (role != Qt::CheckStateRole)
        return false;
    channel->setSensorPower(CellInput::isChecked(value));
    return true;
}

QString ChannelParamScaleFactor::name() const
{
    return ChannelsBaseModel::tr("Scale factor");
}
QVariant ChannelParamScaleFactor::value(ChannelSettings* channel, int role) const
{
    if (role == Qt::DisplayRole)
        return CellText::number(double(channel->scaleFactor()), scaleUnit(channel));
    if (role == Qt::EditRole)
        return double(channel->scaleFactor());
    return QVariant();
}
bool ChannelParamScaleFactor::setValue(ChannelSettings* channel, const QVariant& value, int role)
{
    double x = 0;
    if (role != Qt::EditRole || !CellInput::toReal(value, &x))
        return false;
    return channel->setScaleFactor(x);
}

QString ChannelParamPhaseTrigSrc::name() const
{
    return ChannelsBaseModel::tr("Phase Trigger Source Node");
}
QAbstractItemDelegate* ChannelParamPhaseTrigSrc::createDelegate(QObject* parent) const
{
    return new ComboBoxEditorDelegate(parent);
}
bool ChannelParamPhaseTrigSrc::isActive(ChannelSettings* channel) const
{
    return !isPhaseTrigger(channel);
}
QVariant ChannelParamPhaseTrigSrc::value(ChannelSettings* channel, int role) const
{
    return choiceValue(channel->currentPhaseSourceName(), channel->phaseSourceNames(), role);
}
bool ChannelParamPhaseTrigSrc::setValue(ChannelSettings* channel, const QVariant& value, int role)
{
    return role == Qt::EditRole && channel->setPhaseSourceByName(value.toString());
}

QString ChannelParamPhaseTrigSrcChanNum::name() const
{
    return ChannelsBaseModel::tr("Phase Trigger Source Chan Num");
}
QAbstractItemDelegate* ChannelParamPhaseTrigSrcChanNum::createDelegate(QObject* parent) const
{
    return new ComboBoxEditorDelegate(parent);
}
bool ChannelParamPhaseTrigSrcChanNum::isActive(ChannelSettings* channel) const
{
    return !isPhaseTrigger(channel) && channel->phaseSource() != 0;
}
QVariant ChannelParamPhaseTrigSrcChanNum::value(ChannelSettings* channel, int role) const
{
    return choiceValue(channel->currentPhaseSourceChannelName(), channel->phaseSourceChannelNames(), role);
}
bool ChannelParamPhaseTrigSrcChanNum::setValue(ChannelSettings* channel, const QVariant& value, int role)
{
    return role == Qt::EditRole && channel->setPhaseSourceChannelByName(value.toString());
}

QString ChannelParamPhaseTrigTimer::name() const
{
    return ChannelsBaseModel::tr("Self phase timer");
}
bool ChannelParamPhaseTrigTimer::isActive(ChannelSettings* channel) const
{
    return !isPhaseTrigger(channel) && channel->phaseSource() == 0;
}
QVariant ChannelParamPhaseTrigTimer::value(ChannelSettings* channel, int role) const
{
    if (role == Qt::DisplayRole)
        return CellText::number(qint64(channel->phaseTimer()), ChannelsBaseModel::tr("ms"));
    if (role == Qt::EditRole)
        return int(channel->phaseTimer());
    return QVariant();
}
bool ChannelParamPhaseTrigTimer::setValue(ChannelSettings* channel, const QVariant& value, int role)
{
    uint v = 0;
    if (role != Qt::EditRole || !CellInput::toUnsigned(value, &v))
        return false;
    channel->setPhaseTimer(v);
    return true;
}

QString ChannelParamEvPerRevol::name() const
{
    return ChannelsBaseModel::tr("Events per Revolution");
}
QVariant ChannelParamEvPerRevol::value(ChannelSettings* channel, int role) const
{
    if (role == Qt::DisplayRole)
        return CellText::number(qint64(channel->eventsPerRevolution()), QString());
    if (role == Qt::EditRole)
        return channel->eventsPerRevolution();
    return QVariant();
}
bool ChannelParamEvPerRevol::setValue(ChannelSettings* channel, const QVariant& value, int role)
{
    uint v = 0;
    if (role != Qt::EditRole || !CellInput::toUnsigned(value, &v))
        return false;
    channel->setEventsPerRevolution(v);
    return true;
}

QString ChannelParamPhaseTrigThreshold::name() const
{
    return ChannelsBaseModel::tr("Threshold");
}
QVariant ChannelParamPhaseTrigThreshold::value(ChannelSettings* channel, int role) const
{
    return voltsValue(channel->threshold(), role);
}
bool ChannelParamPhaseTrigThreshold::setValue(ChannelSettings* channel, const QVariant& value, int role)
{
    double x = 0;
    if (role != Qt::EditRole || !CellInput::toReal(value, &x))
        return false;
    channel->setThreshold(x);
    return true;
}

QString ChannelParamPhaseTrigHysteresis::name() const
{
    return ChannelsBaseModel::tr("Hysteresis");
}
QVariant ChannelParamPhaseTrigHysteresis::value(ChannelSettings* channel, int role) const
{
    return voltsValue(channel->hysteresis(), role);
}
bool ChannelParamPhaseTrigHysteresis::setValue(ChannelSettings* channel, const QVariant& value, int role)
{
    double x = 0;
    if (role != Qt::EditRole || !CellInput::toReal(value, &x))
        return false;
    channel->setHysteresis(std::fabs(x));
    return true;
}

QString ChannelParamPhaseTrigPolarity::name() const
{
    return ChannelsBaseModel::tr("Phase Trigger Polarity");
}
QAbstractItemDelegate* ChannelParamPhaseTrigPolarity::createDelegate(QObject* parent) const
{
    return new ComboBoxEditorDelegate(parent);
}
QVariant ChannelParamPhaseTrigPolarity::value(ChannelSettings* channel, int role) const
{
    return choiceValue(channel->currentPolarityName(), channel->polarityNames(), role);
}
bool ChannelParamPhaseTrigPolarity::setValue(ChannelSettings* channel, const QVariant& value, int role)
{
    return role == Qt::EditRole && channel->setPolarityByName(value.toString());
}
