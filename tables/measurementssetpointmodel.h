#pragma once

#include "measurementsbasemodel.h"

// The Setpoints measurement table: type and the alert and danger setpoints.
class MeasurementsSetpointModel : public MeasurementsBaseModel
{
    Q_OBJECT

public:
    explicit MeasurementsSetpointModel(QObject* parent = nullptr);
};
