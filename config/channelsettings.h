#pragma once

#include "dral_type.h"

#include <QObject>
#include <QPair>
#include <QStringList>

#include <array>

class MeasSettings;

// One channel record of an ICP or PROX image: type, sensor, phase trigger and its
// eight measurements.
class ChannelSettings : public QObject
{
    Q_OBJECT

public:
    static constexpr int MeasurementCount = 8;
    static constexpr quint16 MinPhaseTimer = 20;   // ms
    static constexpr quint16 MaxPhaseTimer = 1000; // ms
    static constexpr uint MaxEventsPerRevolution = 65535;

    ChannelSettings(quint8* image, int index, const t_DRAL_Type* moduleType, QObject* parent);

    int index() const { return m_index; }
    QString numberText() const;
    t_DRAL_Type moduleType() const { return *m_moduleType; }

    bool isEnabled() const;
    void setEnabled(bool on);
    bool sensorPower() const;
    void setSensorPower(bool on);

    int channelType() const;
    QStringList channelTypeNames() const;
    QString channelTypeName(int i) const;
    QString currentChannelTypeName() const;
    bool setChannelTypeByName(const QString& text);

    float scaleFactor() const;
    bool setScaleFactor(double x);

    uint eventsPerRevolution() const;
    bool setEventsPerRevolution(uint v);
    float threshold() const; // V
    bool setThreshold(double x);
    float hysteresis() const; // V
    bool setHysteresis(double x);
    quint16 phaseTimer() const; // ms
    bool setPhaseTimer(uint v);

    QStringList polarityNames() const;
    QString polarityName(int i) const;
    QString currentPolarityName() const;
    bool setPolarityByName(const QString& text);

    QString phaseSourceName(int i) const;
    QStringList phaseSourceNames() const;
    int phaseSource() const; // 0 = own timer, else node id
    QString currentPhaseSourceName() const;
    bool setPhaseSourceByName(const QString& text);

    QString phaseSourceChannelName(int i) const;
    QStringList phaseSourceChannelNames() const;
    int phaseSourceChannel() const;
    QString currentPhaseSourceChannelName() const;
    bool setPhaseSourceChannelByName(const QString& text);

    MeasSettings* measurement(int m) const;
    // The whole image this channel is part of.
    quint8* imageData() const { return m_image; }

signals:
    // Any change of the enable bit, the sensor power, the type or the phase source.
    void enableStateChanged(bool en);
    // The user's changes that decide which measurement types the channel may have.
    void enabledChanged(bool on);
    void channelTypeChanged();

private:
    // Built on each call, so that the names follow a language switch.
    QList<QPair<int, QString>> typeList() const;
    bool maskBit(int maskOffset) const;
    void setMaskBit(int maskOffset, bool on);
    bool setByte(int offset, int value);

    quint8* m_image;
    quint8* m_record;
    const int m_index;
    const t_DRAL_Type* m_moduleType;
    std::array<MeasSettings*, MeasurementCount> m_measurements{};
};
