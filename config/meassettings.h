#pragma once

#include "dral_type.h"

#include <QList>
#include <QObject>

class ChannelSettings;
class SetpointSettings;

// One measurement record of a channel: type, range, filters, nX and its two setpoints.
class MeasSettings : public QObject
{
    Q_OBJECT

public:
    class Type;

    static constexpr double RangeStep = 0.01;         // gap kept between minimum and maximum
    static constexpr double MaxChangeThreshold = 100; // percent
    static constexpr int MinNX = 10;                  // hundredths: 0.1
    static constexpr int MaxNX = 1000;                // hundredths: 10.0

    static const Type* typeDisabled();
    static const Type* typeUnknown();
    static const Type* typeAcceleration();
    static const Type* typeVelocity();
    static const Type* typeProx_Dipl();
    static const Type* typeProx_Gap();
    static const Type* typeProx_Freq();
    static const Type* typeAccHarmonics();
    static const Type* typeAccHarmonicsPhase();
    static const Type* typeVelHarmonics();
    static const Type* typeVelHarmonicsPhase();
    static const Type* typeProxDiplHarmonics();
    static const Type* typeProxDiplHarmonicsPhase();
    static const Type* typeAccDC();
    static const Type* typeAccRMSHarmonics();
    static const Type* typeVelRMSHarmonics();
    static const Type* typeProxDiplRMSHarmonics();
    static const Type* typeProxMaxAverageDeviation();

    // Types offered for a channel type, in the order offered; empty for unknown channel types.
    static QList<const Type*> typesForChannelType(int channelType);
    // Disabled followed by the lists of channel types 0, 1 and 2.
    static QList<const Type*> allTypes();
    // The type of a stored code of an ICP or PROX measurement; Unknown for codes no type has.
    static const Type* typeOfCode(int code);

    MeasSettings(ChannelSettings* channel, int index, quint8* channelRecord, const t_DRAL_Type* moduleType);

    int index() const { return m_index; }
    QString numberText() const;
    ChannelSettings* channel() const { return m_channel; }
    t_DRAL_Type moduleType() const { return *m_moduleType; }

    int code() const; // stored type code
    const Type* type() const;
    QString unitText() const;
    bool isTypeAllowed() const;
    bool setType(int code);
    // The defaults a measurement gets when it leaves Disabled: range, filters on, clamp, change threshold.
    void applyFullDefaults();

    float minimum() const;
    float maximum() const;
    float clamp() const;
    float changeThreshold() const; // percent
    bool highPassOn() const;
    bool lowPassOn() const;
    double highPass() const; // Hz
    double lowPass() const;  // Hz
    double nX() const;
    uint secondChannel() const;

    // x limited to minimum..maximum.
    double inRange(double x) const;

    bool setMax(double x);
    bool setMin(double x);
    bool setClamp(double x);
    bool setChangeThreshold(double x);
    bool setHighPassOn(bool on);
    bool setLowPassOn(bool on);
    bool setHighPass(double f);
    bool setLowPass(double f);
    bool setNX(int hundredths);
    bool setSecondChannel(uint n);

    SetpointSettings* alert() const { return m_alert; }
    SetpointSettings* danger() const { return m_danger; }

signals:
    void modified();
    void limitChanged();
    void typeChanged();

private:
    void applyTypeLimits();
    bool storeFloat(int offset, double x);
    bool storeU16(int offset, quint16 v);
    bool storeFrequency(int offset, double f);
    bool setRangeEnd(int offset, double x);

    quint8* m_record;
    const int m_index;
    ChannelSettings* m_channel;
    const t_DRAL_Type* m_moduleType;
    SetpointSettings* m_alert;
    SetpointSettings* m_danger;
};
