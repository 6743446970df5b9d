#pragma once

#include "dral_icpmeaspoller.h"
#include "statusproto.h"

#include <QtGlobal>

// The worst state of one module node and how many of its measurements are in
// alert and in danger, read from the node's last status message.
class NodeHealth
{
public:
    // Ordered from best to worst: a worse state wins.
    enum State { Silent, Normal, Failure, Alert, Danger };

    NodeHealth() = default;
    // Danger beats alert beats failure beats normal. A failure is a channel
    // without valid data (short or open circuit, no data) or a measurement
    // whose first condition is true.
    static NodeHealth of(const NodeStatus& msg);
    static NodeHealth silent() { return NodeHealth(); }

    State state() const { return m_state; }
    int alertCount() const { return m_alerts; }
    int dangerCount() const { return m_dangers; }

    bool operator==(const NodeHealth& o) const
    {
        return m_state == o.m_state && m_alerts == o.m_alerts && m_dangers == o.m_dangers;
    }
    bool operator!=(const NodeHealth& o) const { return !(*this == o); }

    // Condition field c (0 first, 1 alert, 2 danger) of a measurement's status:
    // 0 false, 1 true, -1 undetermined.
    static int condition(quint32 status, int c)
    {
        return Dral_ICPMeasPoller::conditionState(status >> (2 * c));
    }

private:
    State m_state = Silent;
    int m_alerts = 0;
    int m_dangers = 0;
};
