#pragma once

#include "measurementsbasemodel.h"

// The General measurement table: type, nX, second channel, unit, range, clamp,
// change threshold and filters.
class MeasurementsGenModel : public MeasurementsBaseModel
{
    Q_OBJECT

public:
    explicit MeasurementsGenModel(QObject* parent = nullptr);
};
