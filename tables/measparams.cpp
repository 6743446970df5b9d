/*
 * Implements the measurement table's columns, each a MeasParam that reads one field of a
 * MeasSettings and writes edits back through its setter. Most writes follow one pattern: read a
 * number, call the setter, read the field back, and if it differs return a verdict showing the
 * stored value and the rule. Changing the minimum or maximum can also move the clamp value and
 * setpoint levels. Dependents snapshots these before the write and reports which ones moved.
 * Choice columns use the combo box delegate and list their choices under Qt::UserRole. The two
 * filter columns share a base that combines a check box with a cut-off frequency.
 */
#include "measparams.h"

#include "cellinput.h"
#include "celltext.h"
#include "channelsettings.h"
#include "comboboxeditordelegate.h"
#include "measalarmparams.h"
#include "meassettingstype.h"
#include "measurementrecord.h"
#include "measurementsbasemodel.h"
#include "setpointsettings.h"

#include <QStringList>

#include <cmath>
#include <limits>

using MR = MeasurementRecord::Code;

namespace {
// The second channel is offered as 1 to 4 and stored as 0 to 3.
constexpr uint SecondChannelCount = 4;

bool hasTypeList(const MeasSettings* meas)
{
    // Only ICP and PROX measurements list measurement types under UserRole.
    return meas->moduleType() == DRAL_TYPE_ICP || meas->moduleType() == DRAL_TYPE_PROX;
}

QVariant realValue(float x, int role)
{
    return role == Qt::DisplayRole || role == Qt::EditRole ? QVariant(double(x)) : QVariant();
}

// Typed, pasted or edited numbers; false leaves the cell as it was.
bool readReal(const QVariant& value, int role, double* x)
{
    return role == Qt::EditRole && CellInput::toReal(value, x);
}

QString number(double x, const MeasSettings* meas)
{
    return CellText::number(x, meas->unitText());
}

// The values a range change may move along with it.
struct Dependents
{
    // Takes a snapshot of the clamp and both setpoints' levels, with index 0 for the lower level
    // and 1 for the upper.
    explicit Dependents(const MeasSettings* meas)
        : clamp(meas->clamp()), alert{meas->alert()->lower(), meas->alert()->upper()},
          danger{meas->danger()->lower(), meas->danger()->upper()}
    {
    }
    // What moved since, said in a sentence each.
    QString movedIn(const MeasSettings* meas) const
    {
        QStringList said;
        // The comparison is exact, so any change the setter makes counts as moved.
        if (meas->clamp() != clamp)
            said << MeasurementsBaseModel::tr("The clamp value moved to %1 to stay in the range.")
                        .arg(number(double(meas->clamp()), meas));
        // There is one sentence per setpoint whose lower or upper level changed. If the clamp and
        // both setpoints moved, the result is the clamp sentence, then Alert, then Danger, joined
        // by spaces.
        for (const bool isDanger : {false, true}) {
            const SetpointSettings* sp = isDanger ? meas->danger() : meas->alert();
            const float* was = isDanger ? danger : alert;
            if (sp->lower() != was[0] || sp->upper() != was[1])
                said << MeasurementsBaseModel::tr("%1 setpoint levels moved into the range.")
                            .arg(alarmSetpointName(isDanger));
        }
        return said.join(QLatin1Char(' '));
    }

    float clamp;
    float alert[2];
    float danger[2];
};

// A real number for the cell, or why not.
CellVerdict refuseUnread(const QVariant& value, int role)
{
    // Only a failed edit gets a message; other roles return a plain false.
    return role == Qt::EditRole ? CellInput::refuseReal(value) : CellVerdict(false);
}
} // namespace

QString MeasParamChNum::name() const
{
    return MeasurementsBaseModel::tr("Channel");
}
QVariant MeasParamChNum::value(MeasSettings* meas, int role) const
{
    // Display only; the edit role and every other role get nothing.
    return role == Qt::DisplayRole ? QVariant(meas->channel()->numberText()) : QVariant();
}

QString MeasParamMeasNum::name() const
{
    return MeasurementsBaseModel::tr("№");
}
QVariant MeasParamMeasNum::value(MeasSettings* meas, int role) const
{
    return role == Qt::DisplayRole ? QVariant(meas->numberText()) : QVariant();
}

QString MeasParamType::name() const
{
    return MeasurementsBaseModel::tr("Measurement");
}
QAbstractItemDelegate* MeasParamType::createDelegate(QObject* parent) const
{
    return new ComboBoxEditorDelegate(parent);
}
QVariant MeasParamType::value(MeasSettings* meas, int role) const
{
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return meas->type()->name();
    // Other module types get no list for UserRole.
    if (role == Qt::UserRole && hasTypeList(meas)) {
        QStringList names;
        for (const MeasSettings::Type* type :
             MeasSettings::typesForChannelType(meas->channel()->channelType()))
            names << type->name();
        return names;
    }
    return QVariant();
}
CellVerdict MeasParamType::setValue(MeasSettings* meas, const QVariant& value, int role)
{
    if (role != Qt::EditRole)
        return false;
    const QString text = value.toString();
    // Choosing the current type again writes nothing, so its range and filters are kept.
    if (text == meas->type()->name())
        return false;
    QStringList names;
    for (const MeasSettings::Type* type : MeasSettings::typesForChannelType(meas->channel()->channelType())) {
        if (type->name() == text) {
            // setType can still refuse a listed type, which returns a plain false. An accepted
            // type's verdict adds a note that the range and filters took the new type's defaults.
            if (!meas->setType(type->code()))
                return false;
            return CellVerdict::takenWith(
                MeasurementsBaseModel::tr("The range and the filters now have the defaults of %1.")
                    .arg(text));
        }
        names << type->name();
    }
    return CellInput::refuseChoice(value, names);
}

QString MeasParamNXValue::name() const
{
    return MeasurementsBaseModel::tr("nX");
}
bool MeasParamNXValue::isActive(MeasSettings* meas) const
{
    const int code = meas->code();
    // There are two inclusive code ranges, so the column's activity depends on how
    // MeasurementRecord::Code is ordered.
    return (code >= MR::AccHarmonics && code <= MR::DisplacementHarmonicsPhase) ||
           (code >= MR::AccRMS && code <= MR::DisplacementRMS);
}
QVariant MeasParamNXValue::value(MeasSettings* meas, int role) const
{
    return role == Qt::DisplayRole || role == Qt::EditRole ? QVariant(float(meas->nX())) : QVariant();
}
CellVerdict MeasParamNXValue::setValue(MeasSettings* meas, const QVariant& value, int role)
{
    double x = 0;
    if (!readReal(value, role, &x))
        return refuseUnread(value, role);
    // Nearest hundredth: 0.29 is 29 hundredths, whatever its binary form.
    const double hundredths = std::round(x * 100);
    constexpr double Lowest = std::numeric_limits<int>::min();
    constexpr double Highest = std::numeric_limits<int>::max();
    // setNX takes hundredths as an int, while nX() gives the plain value. The hundredths are
    // clamped to int's range before the cast, so an input like 1e12 cannot overflow.
    meas->setNX(int(std::min(std::max(hundredths, Lowest), Highest)));
    const double stored = std::round(meas->nX() * 100);
    // The check is false when the input has digits finer than hundredths. For example, 1.234
    // becomes 123 hundredths, is stored as 1.23, and is reported as kept in hundredths.
    const bool inHundredths = std::fabs(x * 100 - hundredths) < 1e-6;
    if (stored == hundredths && inHundredths)
        return true;
    // If the stored hundredths differ from the rounded input, the setter limited the value. MinNX
    // and MaxNX are in hundredths, so they are divided by 100 for the message.
    const QString kept = stored == hundredths
                             ? MeasurementsBaseModel::tr("nX is kept in hundredths")
                             : MeasurementsBaseModel::tr("nX is kept within %1 to %2")
                                   .arg(CellText::number(MeasSettings::MinNX / 100.0, QString()),
                                        CellText::number(MeasSettings::MaxNX / 100.0, QString()));
    return CellVerdict::storedAs(CellText::number(stored / 100.0, QString()), kept);
}

QString MeasParamSecondChanValue::name() const
{
    return MeasurementsBaseModel::tr("MaxDeviationSecondChan");
}
QAbstractItemDelegate* MeasParamSecondChanValue::createDelegate(QObject* parent) const
{
    return new ComboBoxEditorDelegate(parent);
}
bool MeasParamSecondChanValue::isActive(MeasSettings* meas) const
{
    return meas->code() == MR::MaxAverageDeviation;
}
QVariant MeasParamSecondChanValue::value(MeasSettings* meas, int role) const
{
    // Stored as 0 to 3 and shown as 1 to 4.
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return meas->secondChannel() + 1;
    if (role == Qt::UserRole) {
        QStringList numbers;
        for (uint n = 1; n <= SecondChannelCount; ++n)
            numbers << QString::number(n);
        return numbers;
    }
    return QVariant();
}
CellVerdict MeasParamSecondChanValue::setValue(MeasSettings* meas, const QVariant& value, int role)
{
    uint n = 0;
    if (role != Qt::EditRole)
        return false;
    // Only the channel numbers offered; 0 would wrap around below.
    if (!CellInput::toUnsigned(value, &n) || n < 1 || n > SecondChannelCount)
        return CellInput::refuseChoice(value, this->value(meas, Qt::UserRole).toStringList());
    return meas->setSecondChannel(n - 1);
}

QString MeasParamUnit::name() const
{
    return MeasurementsBaseModel::tr("Unit");
}
QVariant MeasParamUnit::value(MeasSettings* meas, int role) const
{
    // Display only; the unit text is derived from the measurement and cannot be edited here.
    return role == Qt::DisplayRole ? QVariant(meas->unitText()) : QVariant();
}

QString MeasParamMinValue::name() const
{
    return MeasurementsBaseModel::tr("Minimum");
}
QVariant MeasParamMinValue::value(MeasSettings* meas, int role) const
{
    return realValue(meas->minimum(), role);
}
CellVerdict MeasParamMinValue::setValue(MeasSettings* meas, const QVariant& value, int role)
{
    double x = 0;
    if (!readReal(value, role, &x))
        return refuseUnread(value, role);
    // The maximum is read before the write so the message can name the limit the input ran into.
    // The Dependents snapshot is taken before setMin, so movedIn compares against the earlier
    // clamp and levels.
    const float maximum = meas->maximum();
    const Dependents before(meas);
    meas->setMin(x);
    CellVerdict verdict;
    if (meas->minimum() != float(x)) {
        // If the input is at or above the old maximum, that maximum is blamed; otherwise the
        // type's minLimit is. For example, with a maximum of 10, typing 12 gets the message naming
        // 10.
        const QString rule = x >= double(maximum)
                                 ? MeasurementsBaseModel::tr("the minimum stays below the maximum (%1)")
                                       .arg(number(double(maximum), meas))
                                 : MeasurementsBaseModel::tr("the minimum of %1 is at least %2")
                                       .arg(meas->type()->name(), number(meas->type()->minLimit(), meas));
        verdict = CellVerdict::storedAs(number(double(meas->minimum()), meas), rule);
    }
    // The verdict stays default-constructed when the minimum was taken as typed. Either way,
    // also() adds the sentences about a moved clamp or moved levels.
    return verdict.also(before.movedIn(meas));
}

QString MeasParamMaxValue::name() const
{
    return MeasurementsBaseModel::tr("Maximum");
}
QVariant MeasParamMaxValue::value(MeasSettings* meas, int role) const
{
    return realValue(meas->maximum(), role);
}
CellVerdict MeasParamMaxValue::setValue(MeasSettings* meas, const QVariant& value, int role)
{
    double x = 0;
    if (!readReal(value, role, &x))
        return refuseUnread(value, role);
    // As for the minimum: the old minimum and the Dependents are captured before setMax.
    const float minimum = meas->minimum();
    const Dependents before(meas);
    meas->setMax(x);
    CellVerdict verdict;
    if (meas->maximum() != float(x)) {
        const MeasSettings::Type* type = meas->type();
        QString rule;
        // The branches are checked in order: at or below the old minimum, negative, above the
        // type's maxLimit, and otherwise below its minLimit. For example, with a minimum of 0,
        // typing -5 takes the first branch, because -5 is at most 0.
        if (x <= double(minimum))
            rule = MeasurementsBaseModel::tr("the maximum stays above the minimum (%1)")
                       .arg(number(double(minimum), meas));
        else if (x < 0)
            rule = MeasurementsBaseModel::tr("the maximum is never negative");
        else if (x > type->maxLimit())
            rule = MeasurementsBaseModel::tr("the maximum of %1 is at most %2")
                       .arg(type->name(), number(type->maxLimit(), meas));
        else
            rule = MeasurementsBaseModel::tr("the maximum of %1 is at least %2")
                       .arg(type->name(), number(type->minLimit(), meas));
        verdict = CellVerdict::storedAs(number(double(meas->maximum()), meas), rule);
    }
    return verdict.also(before.movedIn(meas));
}

QString MeasParamClampValue::name() const
{
    return MeasurementsBaseModel::tr("Clamp value");
}
QVariant MeasParamClampValue::value(MeasSettings* meas, int role) const
{
    return realValue(meas->clamp(), role);
}
CellVerdict MeasParamClampValue::setValue(MeasSettings* meas, const QVariant& value, int role)
{
    double x = 0;
    if (!readReal(value, role, &x))
        return refuseUnread(value, role);
    // Read back after the write; a clamp outside the range is reported with the current minimum
    // and maximum.
    meas->setClamp(x);
    if (meas->clamp() == float(x))
        return true;
    return CellVerdict::storedAs(
        number(double(meas->clamp()), meas),
        MeasurementsBaseModel::tr("the clamp value stays within the range, %1 to %2")
            .arg(number(double(meas->minimum()), meas), number(double(meas->maximum()), meas)));
}

QString MeasParamChangeThreshold::name() const
{
    return MeasurementsBaseModel::tr("Change threshold");
}
QVariant MeasParamChangeThreshold::value(MeasSettings* meas, int role) const
{
    // Display shows the bare number with a percent sign, while edit gives the plain number.
    if (role == Qt::DisplayRole)
        return QStringLiteral("%1 %").arg(double(meas->changeThreshold()));
    if (role == Qt::EditRole)
        return double(meas->changeThreshold());
    return QVariant();
}
CellVerdict MeasParamChangeThreshold::setValue(MeasSettings* meas, const QVariant& value, int role)
{
    double x = 0;
    if (!readReal(value, role, &x))
        return refuseUnread(value, role);
    meas->setChangeThreshold(x);
    if (meas->changeThreshold() == float(x))
        return true;
    return CellVerdict::storedAs(
        CellText::number(double(meas->changeThreshold()), QStringLiteral("%")),
        MeasurementsBaseModel::tr("the change threshold is at most %1")
            .arg(CellText::number(MeasSettings::MaxChangeThreshold, QStringLiteral("%"))));
}

Qt::ItemFlags MeasParamFilter::flags(MeasSettings* meas) const
{
    // The cell is always selectable, checkable and enabled, so the check box works even when the
    // frequency cannot be edited. It is editable only when the column is active and not read only.
    Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled;
    if (isActive(meas) && !isReadOnly(meas))
        f |= Qt::ItemIsEditable;
    return f;
}
bool MeasParamFilter::isActive(MeasSettings* meas) const
{
    // Active for every code outside Gap to MaxAverageDeviation, both ends included.
    return meas->code() < MR::Gap || meas->code() > MR::MaxAverageDeviation;
}
QVariant MeasParamFilter::value(MeasSettings* meas, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
        return CellText::number(frequency(meas), MeasurementsBaseModel::tr("Hz"));
    case Qt::EditRole:
        return frequency(meas);
    case Qt::CheckStateRole:
        return isOn(meas) ? Qt::Checked : Qt::Unchecked;
    default:
        return QVariant();
    }
}
CellVerdict MeasParamFilter::setValue(MeasSettings* meas, const QVariant& value, int role)
{
    // A check-box toggle goes straight to setOn and is always accepted, before any number is read.
    if (role == Qt::CheckStateRole) {
        setOn(meas, CellInput::isChecked(value));
        return true;
    }
    double hz = 0;
    if (!readReal(value, role, &hz))
        return refuseUnread(value, role);
    const QString unit = MeasurementsBaseModel::tr("Hz");
    // A cut-off below 0 Hz has no stored form.
    if (hz < 0)
        return CellInput::refuseBy(value, MeasurementsBaseModel::tr("a cut-off frequency is never negative"));
    setFrequency(meas, hz);
    const double stored = frequency(meas);
    // The stored frequency is compared exactly with the double that was typed.
    if (stored == hz)
        return true;
    // When limitRule returns no text, the input was within the type's limit and the difference
    // comes only from rounding, which the tenths message describes.
    const QString limit = limitRule(meas, hz);
    return CellVerdict::storedAs(
        CellText::number(stored, unit),
        limit.isEmpty() ? MeasurementsBaseModel::tr("cut-off frequencies are kept in tenths of a hertz")
                        : limit);
}

QString MeasParamHighPass::name() const
{
    return MeasurementsBaseModel::tr("High Pass");
}
QString MeasParamHighPass::limitRule(const MeasSettings* meas, double hz) const
{
    const MeasSettings::Type* type = meas->type();
    // No rule applies at or above highPassMin. For example, with a highPassMin of 2 Hz, typing 1
    // Hz gets this message.
    if (hz >= type->highPassMin())
        return QString();
    return MeasurementsBaseModel::tr("the high-pass cut-off of %1 is at least %2")
        .arg(type->name(), CellText::number(type->highPassMin(), MeasurementsBaseModel::tr("Hz")));
}
// These four accessors connect the shared filter logic to the high-pass fields of MeasSettings.
bool MeasParamHighPass::isOn(const MeasSettings* meas) const
{
    return meas->highPassOn();
}
double MeasParamHighPass::frequency(const MeasSettings* meas) const
{
    return meas->highPass();
}
void MeasParamHighPass::setOn(MeasSettings* meas, bool on) const
{
    meas->setHighPassOn(on);
}
void MeasParamHighPass::setFrequency(MeasSettings* meas, double hz) const
{
    meas->setHighPass(hz);
}

QString MeasParamLowPass::name() const
{
    return MeasurementsBaseModel::tr("Low Pass");
}
QString MeasParamLowPass::limitRule(const MeasSettings* meas, double hz) const
{
    const MeasSettings::Type* type = meas->type();
    // No rule applies at or below lowPassMax; only inputs above it get this message.
    if (hz <= type->lowPassMax())
        return QString();
    return MeasurementsBaseModel::tr("the low-pass cut-off of %1 is at most %2")
        .arg(type->name(), CellText::number(type->lowPassMax(), MeasurementsBaseModel::tr("Hz")));
}
// These four accessors connect the shared filter logic to the low-pass fields of MeasSettings.
bool MeasParamLowPass::isOn(const MeasSettings* meas) const
{
    return meas->lowPassOn();
}
double MeasParamLowPass::frequency(const MeasSettings* meas) const
{
    return meas->lowPass();
}
void MeasParamLowPass::setOn(MeasSettings* meas, bool on) const
{
    meas->setLowPassOn(on);
}
void MeasParamLowPass::setFrequency(MeasSettings* meas, double hz) const
{
    meas->setLowPass(hz);
}
