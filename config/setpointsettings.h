#pragma once

#include <QList>
#include <QObject>

class MeasSettings;
class SetpointCondition;

// The alert or the danger setpoint of a measurement: condition and two levels.
class SetpointSettings : public QObject
{
    Q_OBJECT

public:
    SetpointSettings(MeasSettings* measurement, quint8* record);

    MeasSettings* measurement() const { return m_measurement; }

    // The stored condition; Disabled for a code that names none.
    const SetpointCondition* type() const;
    // False for a code that names no condition.
    bool setType(int code);
    static const QList<const SetpointCondition*>& conditions();

    bool hasLower() const;
    bool hasUpper() const;
    float lower() const;
    float upper() const;
    bool setLower(double x);
    bool setUpper(double x);

public slots:
    // Re-clamps the levels in use to the measurement's range.
    void updateLimits();

signals:
    void modified();

private:
    void setLevel(int offset, double x);

    MeasSettings* m_measurement;
    quint8* m_record;
};
