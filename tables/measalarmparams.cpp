/*
 * Implements the setpoint columns of the measurement table: a condition column edited in a
 * drop-down, plus lower and upper level columns. The shared base builds each header from the
 * setpoint name and the field name. The template in the header picks the alert or danger setpoint,
 * so one implementation serves all six columns. Level edits go through writeLevel, which reads
 * back what the setpoint stored and explains any difference.
 */
#include "measalarmparams.h"

#include "cellinput.h"
#include "celltext.h"
#include "comboboxeditordelegate.h"
#include "meassettingstype.h"
#include "measurementssetpointmodel.h"
#include "setpointconditions.h"
#include "setpointsettings.h"

#include <QStringList>

namespace {
// A level with the measurement's unit; edited as a plain number.
QVariant levelValue(float level, const MeasSettings* meas, int role)
{
    if (role == Qt::DisplayRole)
        return CellText::number(double(level), meas->unitText());
    if (role == Qt::EditRole)
        return double(level);
    return QVariant();
}

// Reads a level and stores it with the setter; says what was stored instead and why.
CellVerdict writeLevel(MeasSettings* meas, SetpointSettings* sp, bool upper, const QVariant& value, int role)
{
    // Any role but EditRole, and any text that is not a real number, leaves the setpoint
    // untouched.
    double x = 0;
    if (role != Qt::EditRole)
        return false;
    if (!CellInput::toReal(value, &x))
        return CellInput::refuseReal(value);
    if (upper)
        sp->setUpper(x);
    else
        sp->setLower(x);
    const float stored = upper ? sp->upper() : sp->lower();
    // The stored level is compared with float(x), not x, so ordinary float rounding of the input
    // is not reported as a change.
    if (stored == float(x))
        return true;
    const QString unit = meas->unitText();
    const double minLevel = meas->type()->minSetpointLevel();
    // The minimum-level message is chosen only when the input was below the type's minimum
    // setpoint level and that minimum is what got stored; every other change is blamed on the
    // measurement's range. For example, with a minimum level of 0.5, typing 0.2 that stores 0.5
    // gets the first message.
    const QString rule =
        x < minLevel && stored == float(minLevel)
            ? MeasurementsSetpointModel::tr("a setpoint level of %1 is at least %2")
                  .arg(meas->type()->name(), CellText::number(minLevel, unit))
            : MeasurementsSetpointModel::tr("setpoint levels stay within the measurement's range, %1 to %2")
                  .arg(CellText::number(double(meas->minimum()), unit),
                       CellText::number(double(meas->maximum()), unit));
    return CellVerdict::storedAs(CellText::number(double(stored), unit), rule);
}
} // namespace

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
    // Display and edit give the current condition's name, while UserRole gives the names of all
    // conditions in the order of SetpointSettings::conditions().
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
CellVerdict MeasParamGenAlarmType::setValue(MeasSettings* meas, const QVariant& value, int role)
{
    if (role != Qt::EditRole)
        return false;
    SetpointSettings* sp = setpoint(meas);
    const QString text = value.toString();
    // Choosing the condition that is already set writes nothing and returns false.
    if (text == sp->type()->name())
        return false;
    QStringList names;
    // Names must match exactly. On refusal the loop has collected every condition name, so the
    // message lists them all.
    for (const SetpointCondition* condition : SetpointSettings::conditions()) {
        if (condition->name() == text)
            return sp->setType(condition->value());
        names << condition->name();
    }
    return CellInput::refuseChoice(value, names);
}

QString MeasParamGenAlarmUnder::fieldName() const
{
    return MeasurementsSetpointModel::tr("Under");
}
bool MeasParamGenAlarmUnder::isActive(MeasSettings* meas) const
{
    // The lower level counts as active only while the setpoint's condition has a lower level.
    return setpoint(meas)->hasLower();
}
QVariant MeasParamGenAlarmUnder::value(MeasSettings* meas, int role) const
{
    return levelValue(setpoint(meas)->lower(), meas, role);
}
CellVerdict MeasParamGenAlarmUnder::setValue(MeasSettings* meas, const QVariant& value, int role)
{
    return writeLevel(meas, setpoint(meas), false, value, role);
}

QString MeasParamGenAlarmUpper::fieldName() const
{
    return MeasurementsSetpointModel::tr("Upper");
}
bool MeasParamGenAlarmUpper::isActive(MeasSettings* meas) const
{
    // The upper level counts as active only while the setpoint's condition has an upper level.
    return setpoint(meas)->hasUpper();
}
QVariant MeasParamGenAlarmUpper::value(MeasSettings* meas, int role) const
{
    return levelValue(setpoint(meas)->upper(), meas, role);
}
CellVerdict MeasParamGenAlarmUpper::setValue(MeasSettings* meas, const QVariant& value, int role)
{
    return writeLevel(meas, setpoint(meas), true, value, role);
}
