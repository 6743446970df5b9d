/*
 * Reads one status message: for every present channel and each measurement with a nonzero type
 * code, counts true alert and danger conditions and notes failures, then picks the worst state. An
 * undetermined (-1) condition counts as neither true nor false.
 */
#include "nodehealth.h"

#include "dral_icpmeaspoller.h"
#include "statusdatagram.h"

NodeHealth NodeHealth::of(const NodeStatus& msg)
{
    NodeHealth h;
    h.m_state = Normal;
    bool failure = false;
    for (int k = 0; k < StatusProto::ChannelCount; ++k) {
        const ChannelStatus* ch = StatusProto::channel(msg, k);
        if (!ch)
            continue;
        failure = failure || ch->state != 0;
        for (int m = 0; m < StatusProto::MeasCount; ++m) {
            const MeasStatus* s = StatusProto::meas(*ch, m);
            // Slots with type code 0 are not in use.
            if (!s || StatusDatagram::typeCode(s->type) == 0)
                continue;
            failure = failure || condition(s->status, 0) == 1;
            h.m_alerts += condition(s->status, 1) == 1 ? 1 : 0;
            h.m_dangers += condition(s->status, 2) == 1 ? 1 : 0;
        }
    }
    if (h.m_dangers > 0)
        h.m_state = Danger;
    else if (h.m_alerts > 0)
        h.m_state = Alert;
    else if (failure)
        h.m_state = Failure;
    return h;
}
