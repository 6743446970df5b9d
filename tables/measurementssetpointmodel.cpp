/*
 * Gives the Setpoints table its parameters in this order: channel and measurement numbers, type,
 * then the alert and danger type with their lower and upper bounds.
 */
#include "measurementssetpointmodel.h"

#include "measalarmparams.h"

MeasurementsSetpointModel::MeasurementsSetpointModel(QObject* parent) : MeasurementsBaseModel(parent)
{
    m_params << new MeasParamChNum << new MeasParamMeasNum << new MeasParamType << new MeasParamAlertType
             << new MeasParamAlertUnder << new MeasParamAlertUpper << new MeasParamDangerType
             << new MeasParamDangerUnder << new MeasParamDangerUpper;
}
