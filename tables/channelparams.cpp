/*
 * Defines the columns of the channel table. Each column gives a header name, a cell value by role,
 * an optional editor delegate and an isActive test, and takes edits through setValue, which
 * returns a CellVerdict. Shared helpers shape the roles of switch columns, name-choice columns and
 * volt columns. Edits are converted with CellInput, passed to the ChannelSettings setters, and,
 * where a setter may keep another value, read back so the verdict can say what was stored. An edit
 * under a role a column does not take returns plain false, which leaves the cell unchanged and
 * shows no message.
 */
#include "channelparams.h"

#include "cellinput.h"
#include "celltext.h"
#include "channelrecord.h"
#include "channelsbasemodel.h"
#include "checkboxitemdelegate.h"
#include "comboboxeditordelegate.h"
#include "meassettings.h"

#include <cmath>
#include <functional>
#include <limits>

namespace {
bool isPhaseTrigger(const ChannelSettings* channel)
{
    // Phase trigger channels make the phase source columns inactive.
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
        // Switch columns are shown and edited as check boxes through this role.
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
    // The list of choices goes out under Qt::UserRole, and any other role gives nothing.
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
    // Only these channel types have a scale unit; others show the bare number and never get the
    // unit-change note.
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

// A name offered by the cell's list, or why not.
CellVerdict chooseByName(const QVariant& value, int role, const QStringList& names,
                         const std::function<bool(const QString&)>& set)
{
    // Only the edit role is taken; other roles give a silent false.
    if (role != Qt::EditRole)
        return false;
    const QString text = value.toString();
    // The match is exact and case-sensitive, so a name with a trailing space is refused and the
    // choices are listed.
    if (!names.contains(text))
        return CellInput::refuseChoice(value, names);
    // The setter's bool becomes the verdict: true is taken, false is a silent no-change.
    return set(text);
}

QVariant voltsValue(float volts, int role)
{
    if (role == Qt::DisplayRole)
        return CellText::number(double(volts), ChannelsBaseModel::tr("V"));
    // The edit role gives the float itself, for the editor.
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
    // Only the display role is answered, so the column offers nothing under the edit role.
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
CellVerdict ChannelParamEnabled::setValue(ChannelSettings* channel, const QVariant& value, int role)
{
    // Enabling is edited only through the check-box role.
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
CellVerdict ChannelParamChanType::setValue(ChannelSettings* channel, const QVariant& value, int role)
{
    // Measurements whose types the new channel type does not offer are taken out.
    QList<MeasSettings*> fitting;
    // Records the measurements that are in use and allowed before the change, so that only those
    // lost by the change are counted afterwards.
    for (int m = 0; m < ChannelSettings::MeasurementCount; ++m)
        if (channel->measurement(m)->code() != 0 && channel->measurement(m)->isTypeAllowed())
            fitting.append(channel->measurement(m));
    // The unit is read before the change, so it can be compared with the unit after it.
    const QString unitBefore = scaleUnit(channel);
    CellVerdict verdict =
        chooseByName(value, role, channel->channelTypeNames(),
                     [channel](const QString& text) { return channel->setChannelTypeByName(text); });
    // A refused or unchanged choice is returned as it is, and nothing is counted.
    if (!verdict.isTaken())
        return verdict;
    int dropped = 0;
    for (const MeasSettings* meas : qAsConst(fitting))
        dropped += meas->code() == 0 || !meas->isTypeAllowed() ? 1 : 0;
    if (dropped > 0)
        verdict = CellVerdict::takenWith(ChannelsBaseModel::tr(
            "%n measurement(s) of this channel did not fit the new type and were disabled.", "", dropped));
    // The number stays as it was, but now means another thing: the user must know.
    const QString unitAfter = scaleUnit(channel);
    // The note is added only when both types have a unit and the units differ. Going from
    // Acceleration to RadialVibration with a factor of 100 gives "The scale factor 100 is kept and
    // now reads V/mm, not mV/g", after any dropped-measurement sentence.
    if (!unitBefore.isEmpty() && !unitAfter.isEmpty() && unitBefore != unitAfter)
        verdict = verdict.also(ChannelsBaseModel::tr("The scale factor %1 is kept and now reads %2, not %3.")
                                   .arg(CellText::number(double(channel->scaleFactor()), QString()).trimmed(),
                                        unitAfter, unitBefore));
    return verdict;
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
    // Sensor power applies only to acceleration channels of ICP modules.
    return channel->moduleType() == DRAL_TYPE_ICP && channel->channelType() == ChannelRecord::Acceleration;
}
QVariant ChannelParamSensPwrEnabled::value(ChannelSettings* channel, int role) const
{
    return switchValue(channel->sensorPower(), role);
}
CellVerdict ChannelParamSensPwrEnabled::setValue(ChannelSettings* channel, const QVariant& value, int role)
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
CellVerdict ChannelParamScaleFactor::setValue(ChannelSettings* channel, const QVariant& value, int role)
{
    double x = 0;
    if (role != Qt::EditRole)
        return false;
    if (!CellInput::toReal(value, &x))
        return CellInput::refuseReal(value);
    // Beyond the float range checked by toReal, whether the factor is taken is up to the setter's
    // result.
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
    // The phase source applies to every channel that is not itself a phase trigger.
    return !isPhaseTrigger(channel);
}
QVariant ChannelParamPhaseTrigSrc::value(ChannelSettings* channel, int role) const
{
    return choiceValue(channel->currentPhaseSourceName(), channel->phaseSourceNames(), role);
}
CellVerdict ChannelParamPhaseTrigSrc::setValue(ChannelSettings* channel, const QVariant& value, int role)
{
    return chooseByName(value, role, channel->phaseSourceNames(),
                        [channel](const QString& text) { return channel->setPhaseSourceByName(text); });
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
    // The source channel number matters only for a non-zero source, and the self timer only for
    // source 0. A channel that is not a phase trigger therefore has exactly one of the two active.
    return !isPhaseTrigger(channel) && channel->phaseSource() != 0;
}
QVariant ChannelParamPhaseTrigSrcChanNum::value(ChannelSettings* channel, int role) const
{
    return choiceValue(channel->currentPhaseSourceChannelName(), channel->phaseSourceChannelNames(), role);
}
CellVerdict ChannelParamPhaseTrigSrcChanNum::setValue(ChannelSettings* channel, const QVariant& value,
                                                      int role)
{
    return chooseByName(value, role, channel->phaseSourceChannelNames(), [channel](const QString& text) {
        return channel->setPhaseSourceChannelByName(text);
    });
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
CellVerdict ChannelParamPhaseTrigTimer::setValue(ChannelSettings* channel, const QVariant& value, int role)
{
    if (role != Qt::EditRole)
        return false;
    const QString ms = ChannelsBaseModel::tr("ms");
    // The rule is built first, as both a refusal and a stored-otherwise verdict quote it.
    const QString rule = ChannelsBaseModel::tr("the self phase timer runs %1 to %2")
                             .arg(CellText::number(qint64(ChannelSettings::MinPhaseTimer), QString()),
                                  CellText::number(qint64(ChannelSettings::MaxPhaseTimer), ms));
    qint64 v = 0;
    if (!CellInput::toWhole(value, &v))
        return CellInput::refuseWhole(value);
    // Negative values and values beyond uint are refused before the setter sees them, so -5 and
    // 5000000000 both fail here.
    if (v < 0 || v > std::numeric_limits<uint>::max())
        return CellInput::refuseBy(value, rule);
    channel->setPhaseTimer(uint(v));
    // If the setter keeps a value other than the one given, the verdict names the stored
    // milliseconds and quotes the rule.
    if (channel->phaseTimer() != v)
        return CellVerdict::storedAs(CellText::number(qint64(channel->phaseTimer()), ms), rule);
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
CellVerdict ChannelParamEvPerRevol::setValue(ChannelSettings* channel, const QVariant& value, int role)
{
    if (role != Qt::EditRole)
        return false;
    const QString rule =
        ChannelsBaseModel::tr("a shaft revolution gives 1 to %1 events")
            .arg(CellText::number(qint64(ChannelSettings::MaxEventsPerRevolution), QString()));
    qint64 v = 0;
    if (!CellInput::toWhole(value, &v))
        return CellInput::refuseWhole(value);
    // A value of 0 passes this check and is left to the setter. The read-back below reports
    // whatever the setter kept instead.
    if (v < 0 || v > std::numeric_limits<uint>::max())
        return CellInput::refuseBy(value, rule);
    channel->setEventsPerRevolution(uint(v));
    if (channel->eventsPerRevolution() != v)
        return CellVerdict::storedAs(CellText::number(qint64(channel->eventsPerRevolution()), QString()),
                                     rule);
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
CellVerdict ChannelParamPhaseTrigThreshold::setValue(ChannelSettings* channel, const QVariant& value,
                                                     int role)
{
    double x = 0;
    if (role != Qt::EditRole)
        return false;
    if (!CellInput::toReal(value, &x))
        return CellInput::refuseReal(value);
    // Any value in the float range is taken, with no read-back.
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
CellVerdict ChannelParamPhaseTrigHysteresis::setValue(ChannelSettings* channel, const QVariant& value,
                                                      int role)
{
    double x = 0;
    if (role != Qt::EditRole)
        return false;
    if (!CellInput::toReal(value, &x))
        return CellInput::refuseReal(value);
    // The magnitude is stored. Giving -0.2 stores 0.2, and the verdict reads "Stored as 0.2 V: the
    // hysteresis is never negative."
    channel->setHysteresis(std::fabs(x));
    if (x < 0)
        return CellVerdict::storedAs(
            CellText::number(double(channel->hysteresis()), ChannelsBaseModel::tr("V")),
            ChannelsBaseModel::tr("the hysteresis is never negative"));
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
CellVerdict ChannelParamPhaseTrigPolarity::setValue(ChannelSettings* channel, const QVariant& value, int role)
{
    // Polarity is chosen by name from the channel's list, like the other choice columns.
    return chooseByName(value, role, channel->polarityNames(),
                        [channel](const QString& text) { return channel->setPolarityByName(text); });
}
