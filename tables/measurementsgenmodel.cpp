/*
 * Gives the General table its parameters in this order: channel and measurement numbers, type, nX,
 * second channel, unit, minimum, maximum, clamp, change threshold, high-pass and low-pass.
 */
#include "measurementsgenmodel.h"

#include "measparams.h"

MeasurementsGenModel::MeasurementsGenModel(QObject* parent) : MeasurementsBaseModel(parent)
{
    m_params << new MeasParamChNum << new MeasParamMeasNum << new MeasParamType << new MeasParamNXValue
             << new MeasParamSecondChanValue << new MeasParamUnit << new MeasParamMinValue
             << new MeasParamMaxValue << new MeasParamClampValue << new MeasParamChangeThreshold
             << new MeasParamHighPass << new MeasParamLowPass;
}
