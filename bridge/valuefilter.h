#pragma once

#include "bridgeconfig.h"

#include <cmath>

// Report by exception for one measurement value: a value goes out when it
// moved at least the deadband (a fraction of full scale) since the last one
// sent, and no sooner than the minimum interval after it.
class ValueFilter
{
public:
    struct Rule
    {
        float deadband = 0.01f;
        qint64 minIntervalMs = 100;
    };

    static Rule rule(const BridgeConfig& config)
    {
        return {float(config.deadbandPercent / 100.0),
                config.maxRate > 0 ? qint64(std::ceil(1000.0 / config.maxRate)) : 0};
    }

    // True when fs is to be sent now; it then becomes the reference.
    bool due(const Rule& rule, float fs, qint64 nowMs)
    {
        if (m_known) {
            bool moved = false;
            if (std::isnan(fs) || std::isnan(m_fs))
                moved = std::isnan(fs) != std::isnan(m_fs);
            else
                moved = fs != m_fs && std::fabs(fs - m_fs) >= rule.deadband; // a repeat is no news, even at 0
            if (!moved || nowMs - m_sentMs < rule.minIntervalMs)
                return false;
        }
        m_known = true;
        m_fs = fs;
        m_sentMs = nowMs;
        return true;
    }

private:
    bool m_known = false;
    float m_fs = 0;
    qint64 m_sentMs = 0;
};
