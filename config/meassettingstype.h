#pragma once

#include "meassettings.h"

#include <QString>

// A measurement type of the catalogue: its code, name, unit, range limits and filter
// defaults (one constant instance per type).
class MeasSettings::Type
{
public:
    // One row of the catalogue; names and units are source texts of the "MeasSettings" context.
    struct Row
    {
        int code;
        const char* name;
        const char* unit;
        double minLimit;
        double maxLimit;
        double defaultMax;
        double minSetpointLevel;
        double highPassMin; // Hz
        double highPassDefault;
        double lowPassMax;
        double lowPassDefault;
    };

    explicit Type(const Row& row) : m_row(row) {}
    virtual ~Type() = default;

    virtual int code() const { return m_row.code; }
    virtual QString name() const;
    virtual QString unit() const;
    // Untranslated, for files and the command line.
    const char* sourceName() const { return m_row.name; }
    const char* sourceUnit() const { return m_row.unit; }
    virtual double maxLimit() const { return m_row.maxLimit; }
    virtual double minLimit() const { return m_row.minLimit; }
    virtual double defaultMax() const { return m_row.defaultMax; }
    virtual double minSetpointLevel() const { return m_row.minSetpointLevel; }
    virtual double highPassMin() const { return m_row.highPassMin; }
    virtual double highPassDefault() const { return m_row.highPassDefault; }
    virtual double lowPassMax() const { return m_row.lowPassMax; }
    virtual double lowPassDefault() const { return m_row.lowPassDefault; }

private:
    const Row m_row;
};
