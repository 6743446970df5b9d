#pragma once

#include <QCoreApplication>
#include <QString>

// The unit and name of each measurement type code (0..16): translated for the
// screen, the source text for files that must read the same in any language.
class MeasurementType
{
    Q_DECLARE_TR_FUNCTIONS(MeasurementType)

public:
    // Empty for code 0 (not in use) and codes above 16.
    static QString unit(int type);
    static QString name(int type);
    static QString unitSource(int type);
};
