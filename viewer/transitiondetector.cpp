/*
 * Keeps, per node, the last channel states, the raw status bits and three derived conditions of
 * each measurement, and the relay word, and compares each message against them to append journal
 * entries. update must see a node's messages in time order. silent marks the node unknown, so its
 * next message counts as a first appearance and resets all stored state. Absent marks a value not
 * yet known, so a first known value gives an entry only where the tests in update allow it.
 */
#include "transitiondetector.h"

#include "nodehealth.h"
#include "statusdatagram.h"

namespace {

// Journal node numbers count from 1, so index 0 becomes node 1.
JournalEntry entry(qint64 t, int i, JournalEntry::Kind kind, int channel, int item, int oldState,
                   int newState)
{
    JournalEntry e;
    e.timeMs = t;
    e.node = i + 1;
    e.kind = kind;
    e.channel = channel;
    e.item = item;
    e.oldState = oldState;
    e.newState = newState;
    return e;
}

} // namespace

void TransitionDetector::update(int i, const NodeStatus& msg, qint64 t, QVector<JournalEntry>& out)
{
    if (i < 0 || i >= NodeCount)
        return;
    Node& n = m_nodes[i];
    const bool first = !n.known;
    // First message since start or silence: log the appearance (0 to 1) and reset every remembered
    // value, so that state from before the silence gives no entries.
    if (first) {
        out.append(entry(t, i, JournalEntry::Node, -1, -1, 0, 1));
        n.known = true;
        n.relays = 0;
        n.channel.fill(Absent);
        for (auto& ch : n.raw)
            ch.fill(Unseen);
        for (auto& ch : n.cond)
            for (auto& m : ch)
                m.fill(Absent);
    }
    for (int k = 0; k < StatusProto::ChannelCount; ++k) {
        const ChannelStatus* ch = StatusProto::channel(msg, k);
        // A missing channel reads as Absent and is never logged. A channel seen for the first time
        // is logged only when its state is not 0, with Unknown as the old state.
        const int state = ch ? ch->state : Absent;
        // A channel or slot that comes or goes is a change of the image, not of a state.
        if (state != n.channel[k] && state != Absent && (n.channel[k] != Absent || state != 0))
            out.append(entry(t, i, JournalEntry::Channel, k, -1,
                             n.channel[k] == Absent ? int(JournalEntry::Unknown) : n.channel[k], state));
        n.channel[k] = state;
        for (int m = 0; m < StatusProto::MeasCount; ++m) {
            const MeasStatus* s = ch ? StatusProto::meas(*ch, m) : nullptr;
            const bool used = s && StatusDatagram::typeCode(s->type) != 0;
            // The low six status bits are cached per measurement; when they repeat, the condition
            // loop below is skipped for it.
            const int raw = used ? int(s->status & 0x3Fu) : NotUsed;
            if (raw == n.raw[k][m])
                continue;
            n.raw[k][m] = raw;
            for (int c = 0; c < 3; ++c) {
                int& old = n.cond[k][m][c];
                const int now = used ? NodeHealth::condition(s->status, c) : Absent;
                // A first known condition is logged only when it is 1, so appearing with a true
                // condition counts but a false one does not.
                if (now != old && now != Absent && (old != Absent || now == 1)) {
                    JournalEntry e = entry(t, i, JournalEntry::Kind(JournalEntry::Failure + c), k, m,
                                           old == Absent ? int(JournalEntry::Unknown) : old, now);
                    e.value = s->value;
                    e.type = StatusDatagram::typeCode(s->type);
                    out.append(e);
                }
                old = now;
            }
        }
    }
    const quint32 bits = msg.has_relays ? msg.relays.bits : 0;
    // Unchanged relays give nothing, except on a first message, which must still report faults.
    if (!first && bits == n.relays)
        return;
    // Enabled, fault, physical, logic: bits 24, 16, 8, 0 + r.
    static const int shifts[4] = {24, 16, 8, 0};
    for (int b = 0; b < 4; ++b) {
        for (int r = 0; r < 8; ++r) {
            // Example: relay 3's fault bit is 16 + 3 = bit 19, and its entry kind is RelayEnabled
            // + 1.
            const int bit = shifts[b] + r;
            const int now = (bits >> bit) & 1u;
            const int old = (n.relays >> bit) & 1u;
            // On appearance only a fault is news; the other bits are how the relay is set up.
            if (first ? now == 1 && shifts[b] == 16 : now != old)
                out.append(entry(t, i, JournalEntry::Kind(JournalEntry::RelayEnabled + b), -1, r,
                                 first ? int(JournalEntry::Unknown) : old, now));
        }
    }
    n.relays = bits;
}

void TransitionDetector::silent(int i, qint64 t, QVector<JournalEntry>& out)
{
    if (i < 0 || i >= NodeCount || !m_nodes[i].known)
        return;
    m_nodes[i].known = false;
    out.append(entry(t, i, JournalEntry::Node, -1, -1, 1, 0));
}
