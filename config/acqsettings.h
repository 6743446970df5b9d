#pragma once

#include "dral_type.h"

#include <QObject>

#include <array>

class ChannelSettings;

// The acquisition block of an ICP or PROX image and its four channels.
class AcqSettings : public QObject
{
    Q_OBJECT

public:
    static constexpr int ChannelCount = 4;
    static constexpr quint16 FallbackAcqTime = 1000; // ms, stored for a time out of range

    AcqSettings(quint8* image, const t_DRAL_Type* moduleType, QObject* parent);

    quint16 acqTime() const; // ms
    // 1..4000 ms is stored as given, anything else as 1000 ms.
    bool setAcqTime(qint64 value);

    ChannelSettings* channel(int n) const;
    t_DRAL_Type moduleType() const { return *m_moduleType; }

private:
    quint8* m_block;
    const t_DRAL_Type* m_moduleType;
    std::array<ChannelSettings*, ChannelCount> m_channels{};
};
