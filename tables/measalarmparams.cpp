#include "measalarmparams.h"

#include "cellinput.h"
#include "comboboxeditordelegate.h"
#include "measurementssetpointmodel.h"
#include "setpointconditions.h"
#include "setpointsettings.h"

#include <QStringList>

QString alarmSetpointName(bool danger)
{
    return danger ? MeasurementsSetpointModel::tr("Danger") : MeasurementsSetpointModel::tr("Alert");
}

QString MeasParamBaseAlarm::name() const
{
    return setpointName() + QStringLiteral(": ") + fieldName();
}

QString MeasParamGenAlarmType::fieldName() const
{
    return MeasurementsSetpointModel::tr("Condition");
}
QAbstractItemDelegate* MeasParamGenAlarmType::createDelegate(QObject* parent) const
{
    return new ComboBoxEditorDelegate(parent);
}
QVariant MeasParamGenAlarmType::value(MeasSettings* meas, int role) const
{
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return setpoint(meas)->type()->name();
    if (role == Qt::UserRole) {
        QStringList names;
        for (const SetpointCondition* condition : SetpointSettings::conditions())
            names << condition->name();
        return names;
    }
    return QVariant();
}
bool MeasParamGenAlarmType::setValue(MeasSettings* meas, const QVariant& value, int role)
{
    if (role != Qt::EditRole)
        return false;
    SetpointSettings* sp = setpoint(meas);
    const QString text = value.toString();
    if (text == sp->type()->name())
        return false;
    for (const SetpointCondition* condition : SetpointSettings::conditions())
        if (condition->name() == text)
            return sp->setType(condition->value());
    return false;
}

QString MeasParamGenAlarmUnder::fieldName() const
{
    return MeasurementsSetpointModel::tr("Under");
}
bool MeasParamGenAlarmUnder::isActive(MeasSettings* meas) const
{
    return setpoint(meas)->hasLower();
}
QVariant MeasParamGenAlarmUnder::value(MeasSettings* meas, int role) const
{
    return role == Qt::DisplayRole || role == Qt::EditRole ? QVariant(double(setpoint(meas)->lower()))
                                                           : QVariant();
}
bool MeasParamGenAlarmUnder::setValue(MeasSettings* meas, const QVariant& value, int role)
{
    double x = 0;
    return role == Qt::EditRole && CellInput::toReal(value, &x) && setpoint(meas)->setLower(x);
}

QString MeasParamGenAlarmUpper::fieldName() const
{
    return MeasurementsSetpointModel::tr("Upper");
}
bool MeasParamGenAlarmUpper::isActive(MeasSettings* meas) const
{
    return setpoint(meas)->hasUpper();
}
QVariant MeasParamGenAlarmUpper::value(MeasSettings* meas, int role) const
{
    return role == Qt::DisplayRole || role == Qt::EditRole ? QVariant(double(setpoint(meas)->upper()))
                                                           : QVariant();
}
bool MeasParamGenAlarmUpper::setValue(MeasSettings* meas, const QVariant& value, int role)
{
    double x = 0;
    return role == Qt::EditRole && CellInput::toReal(value, &x) && setpoint(meas)->setUpper(x);
}
