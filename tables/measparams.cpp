#include "measparams.h"

#include "cellinput.h"
#include "celltext.h"
#include "channelsettings.h"
#include "comboboxeditordelegate.h"
#include "meassettingstype.h"
#include "measurementrecord.h"
#include "measurementsbasemodel.h"

#include <QStringList>

#include <cmath>
#include <limits>

using MR = MeasurementRecord::Code;

namespace {
constexpr uint SecondChannelCount = 4;

bool hasTypeList(const MeasSettings* meas)
{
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
} // namespace

QString MeasParamChNum::name() const
{
    return MeasurementsBaseModel::tr("Channel");
}
QVariant MeasParamChNum::value(MeasSettings* meas, int role) const
{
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
    if (role == Qt::UserRole && hasTypeList(meas)) {
        QStringList names;
        for (const MeasSettings::Type* type :
             MeasSettings::typesForChannelType(meas->channel()->channelType()))
            names << type->name();
        return names;
    }
    return QVariant();
}
bool MeasParamType::setValue(MeasSettings* meas, const QVariant& value, int role)
{
    if (role != Qt::EditRole)
        return false;
    const QString text = value.toString();
    if (text == meas->type()->name())
        return false;
    for (const MeasSettings::Type* type : MeasSettings::typesForChannelType(meas->channel()->channelType()))
        if (type->name() == text)
            return meas->setType(type->code());
    return false;
}

QString MeasParamNXValue::name() const
{
    return MeasurementsBaseModel::tr("nX");
}
bool MeasParamNXValue::isActive(MeasSettings* meas) const
{
    const int code = meas->code();
    return (code >= MR::AccHarmonics && code <= MR::DisplacementHarmonicsPhase) ||
           (code >= MR::AccRMS && code <= MR::DisplacementRMS);
}
QVariant MeasParamNXValue::value(MeasSettings* meas, int role) const
{
    return role == Qt::DisplayRole || role == Qt::EditRole ? QVariant(float(meas->nX())) : QVariant();
}
bool MeasParamNXValue::setValue(MeasSettings* meas, const QVariant& value, int role)
{
    double x = 0;
    if (!readReal(value, role, &x))
        return false;
    // Nearest hundredth: 0.29 is 29 hundredths, whatever its binary form.
    const double hundredths = std::round(x * 100);
    constexpr double Lowest = std::numeric_limits<int>::min();
    constexpr double Highest = std::numeric_limits<int>::max();
    return meas->setNX(int(std::min(std::max(hundredths, Lowest), Highest)));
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
bool MeasParamSecondChanValue::setValue(MeasSettings* meas, const QVariant& value, int role)
{
    uint n = 0;
    // Only the channel numbers offered; 0 would wrap around below.
    if (role != Qt::EditRole || !CellInput::toUnsigned(value, &n) || n < 1 || n > SecondChannelCount)
        return false;
    return meas->setSecondChannel(n - 1);
}

QString MeasParamUnit::name() const
{
    return MeasurementsBaseModel::tr("Unit");
}
QVariant MeasParamUnit::value(MeasSettings* meas, int role) const
{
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
bool MeasParamMinValue::setValue(MeasSettings* meas, const QVariant& value, int role)
{
    double x = 0;
    return readReal(value, role, &x) && meas->setMin(x);
}

QString MeasParamMaxValue::name() const
{
    return MeasurementsBaseModel::tr("Maximum");
}
QVariant MeasParamMaxValue::value(MeasSettings* meas, int role) const
{
    return realValue(meas->maximum(), role);
}
bool MeasParamMaxValue::setValue(MeasSettings* meas, const QVariant& value, int role)
{
    double x = 0;
    return readReal(value, role, &x) && meas->setMax(x);
}

QString MeasParamClampValue::name() const
{
    return MeasurementsBaseModel::tr("Clamp value");
}
QVariant MeasParamClampValue::value(MeasSettings* meas, int role) const
{
    return realValue(meas->clamp(), role);
}
bool MeasParamClampValue::setValue(MeasSettings* meas, const QVariant& value, int role)
{
    double x = 0;
    return readReal(value, role, &x) && meas->setClamp(x);
}

QString MeasParamChangeThreshold::name() const
{
    return MeasurementsBaseModel::tr("Change threshold");
}
QVariant MeasParamChangeThreshold::value(MeasSettings* meas, int role) const
{
    if (role == Qt::DisplayRole)
        return QStringLiteral("%1 %").arg(double(meas->changeThreshold()));
    if (role == Qt::EditRole)
        return double(meas->changeThreshold());
    return QVariant();
}
bool MeasParamChangeThreshold::setValue(MeasSettings* meas, const QVariant& value, int role)
{
    double x = 0;
    return readReal(value, role, &x) && meas->setChangeThreshold(x);
}

Qt::ItemFlags MeasParamFilter::flags(MeasSettings* meas) const
{
    Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled;
    if (isActive(meas) && !isReadOnly(meas))
        f |= Qt::ItemIsEditable;
    return f;
}
bool MeasParamFilter::isActive(MeasSettings* meas) const
{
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
bool MeasParamFilter::setValue(MeasSettings* meas, const QVariant& value, int role)
{
    if (role == Qt::CheckStateRole) {
        setOn(meas, CellInput::isChecked(value));
        return true;
    }
    double hz = 0;
    // A cut-off below 0 Hz has no stored form.
    if (!readReal(value, role, &hz) || hz < 0)
        return false;
    setFrequency(meas, hz);
    return true;
}

QString MeasParamHighPass::name() const
{
    return MeasurementsBaseModel::tr("High Pass");
}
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
