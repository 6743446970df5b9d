/*
 * Turns node status datagrams into plain-profile MQTT messages. Each of the 32 node slots keeps
 * the last state of every channel, measurement and relay as a small key, so status() builds
 * strings and emits a retained, durable QoS 1 message only when a key changes. Measurement values
 * go out at QoS 0 whenever their filter finds them due. silent() republishes the kept states
 * marked silent and forgets them, and reassert() republishes them marked good.
 */
#include "plainprofile.h"

#include "statusdatagram.h"

#include <charconv>
#include <cmath>

namespace {

// Node ids are stored at index nodeId - MinNodeId; callers must give an id within the 32 slots
// from MinNodeId, as nothing here checks it.
constexpr int MinNodeId = int(StatusDatagram::MinNodeId);

// Shortest text that reads back as the same float; values are written for
// every published measurement, so this avoids temporary strings.
void appendNumber(QByteArray& out, float v)
{
    if (!std::isfinite(v)) {
        out += "null"; // JSON has no NaN or infinity
        return;
    }
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, int(r.ptr - buf));
}

template <typename Int> void appendInt(QByteArray& out, Int v)
{
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, int(r.ptr - buf));
}

// A negative state is unknown and becomes JSON null; any other non-zero value is true.
const char* tri(int state)
{
    return state < 0 ? "null" : state ? "true" : "false";
}

const char* flag(bool b)
{
    return b ? "true" : "false";
}

QByteArray measFields(const StatusTerms::MeasState& s)
{
    return QByteArray("\"first\":") + tri(s.first) + ",\"alert\":" + tri(s.alert) +
           ",\"danger\":" + tri(s.danger) + ",\"baseline_valid\":" + flag(s.baselineValid);
}

QByteArray channelFields(quint16 code)
{
    return QByteArray("\"state\":\"") + StatusTerms::channelText(code) +
           "\",\"code\":" + QByteArray::number(code) +
           ",\"failure\":" + tri(StatusTerms::channelFailure(code));
}

QByteArray relayFields(const StatusTerms::RelayState& s)
{
    return QByteArray("\"enabled\":") + flag(s.enabled) + ",\"fault\":" + flag(s.fault) +
           ",\"physical\":" + flag(s.physical) + ",\"logic\":" + flag(s.logic);
}

void appendStamps(QByteArray& out, quint32 moduleTime, qint64 receivedMs, quint64 seq, const char* quality)
{
    out += ",\"module_time\":";
    appendInt(out, moduleTime);
    out += ",\"received\":";
    appendInt(out, receivedMs);
    out += ",\"seq\":";
    appendInt(out, seq);
    out += ",\"quality\":\"";
    out += quality;
    out += "\"}";
}

} // namespace

PlainProfile::PlainProfile(const BridgeConfig& config)
    : m_prefix(config.prefix.toUtf8()), m_rule(ValueFilter::rule(config))
{
}

// The Will is the same for every session: a retained QoS 1 "offline" on the bridge topic.
MqttMessage PlainProfile::will(quint32) const
{
    return {bridgeTopic(), QByteArrayLiteral("offline"), 1, true, false};
}

// A clean leave publishes the same "offline" the Will would have, so subscribers see one value
// either way.
MqttMessage PlainProfile::goodbye()
{
    return will(0);
}

QVector<MqttMessage> PlainProfile::birth(quint32)
{
    valuesLost(); // those sent while the broker was away
    return {{bridgeTopic(), QByteArrayLiteral("online"), 1, true, false}};
}

void PlainProfile::valuesLost()
{
    for (Node& node : m_nodes)
        for (auto& channel : node.value)
            channel.fill(ValueFilter());
}

QByteArray PlainProfile::nodeTopic(int nodeId) const
{
    return m_prefix + '/' + StatusTerms::nodeLevel(nodeId);
}

// State messages are QoS 1, retained and durable, so they are kept and replayed in order while the
// broker is away.
MqttMessage PlainProfile::stateMessage(const QByteArray& topic, const QByteArray& payload) const
{
    return {topic, payload, 1, true, true};
}

QByteArray PlainProfile::statePayload(const Retained& r, const char* quality)
{
    QByteArray out;
    out.reserve(r.fields.size() + 96);
    out += '{';
    out += r.fields;
    appendStamps(out, r.moduleTime, r.receivedMs, r.seq, quality);
    return out;
}

void PlainProfile::status(const NodeStatus& msg, qint64 receivedMs, QVector<MqttMessage>& out)
{
    const int nodeId = int(msg.node_id);
    Node& node = m_nodes[nodeId - MinNodeId];
    // The base topic is built on the first datagram and survives silent(), which carries it over.
    if (node.base.isEmpty())
        node.base = nodeTopic(nodeId);
    const QByteArray& base = node.base;
    if (!node.online) {
        node.online = true;
        out.append(stateMessage(base + "/status", QByteArrayLiteral("online")));
    }
    // One sequence number per accepted datagram, shared by every message built from it.
    const Stamp stamp{msg.aux_a, receivedMs, ++node.seq};

    for (int k = 0; k < Channels; ++k) {
        const ChannelStatus* ch = StatusProto::channel(msg, k);
        if (!ch)
            continue;
        const auto chTopic = [&] {
            return base + '/' + StatusTerms::channelLevel(k);
        };
        const quint16 code = StatusTerms::channelCode(ch->state);
        // Values of a channel without valid data are published, marked bad; a
        // turn of their quality is news whatever the deadband says.
        const bool good = code == 0;
        // This is read before updateState() stores the new code: a known channel with code 0 that
        // now reports 3 turns from good to bad, and the reverse turns it back.
        const bool qualityTurned = node.channel[k].known && (node.channel[k].key == 0) != good;
        updateState(
            node.channel[k], code, [&] { return chTopic() + "/state"; }, [&] { return channelFields(code); },
            stamp, out);
        for (int m = 0; m < Meas; ++m) {
            const MeasStatus* meas = StatusProto::meas(*ch, m);
            if (!meas)
                continue;
            const auto measTopic = [&] {
                return chTopic() + '/' + StatusTerms::measLevel(m);
            };
            const StatusTerms::MeasState s = StatusTerms::measState(*meas);
            // Each tri-state takes two bits after adding one, and the baseline flag sits above
            // them: first 1, alert 0, danger -1 with a valid baseline give 2 + 4 + 0 + 64 = 70.
            const quint32 key = quint32(s.first + 1) | quint32(s.alert + 1) << 2 |
                                quint32(s.danger + 1) << 4 | quint32(s.baselineValid) << 6;
            updateState(
                node.measState[k][m], key, [&] { return measTopic() + "/state"; },
                [&] { return measFields(s); }, stamp, out);
            // The filter is reset after the state update and before due(), so this datagram's
            // value is judged by a fresh filter.
            if (qualityTurned)
                node.value[k][m] = ValueFilter();
            // The filter is fed the full-scale value and the receive time; the value payload is
            // built only when it is due.
            if (!node.value[k][m].due(m_rule, meas->value_fs, receivedMs))
                continue;
            QByteArray payload;
            payload.reserve(192);
            payload += "{\"value\":";
            appendNumber(payload, meas->value);
            payload += ",\"fs\":";
            appendNumber(payload, meas->value_fs);
            payload += ",\"base_fs\":";
            appendNumber(payload, meas->base_fs);
            payload += ",\"type\":";
            appendInt(payload, meas->type);
            appendStamps(payload, stamp.moduleTime, stamp.receivedMs, stamp.seq, good ? "good" : "bad");
            QByteArray& topic = node.valueTopic[k][m];
            if (topic.isEmpty())
                topic = measTopic() + "/value";
            // Values are QoS 0, neither retained nor durable, so they are only sent while
            // connected.
            out.append({topic, payload, 0, false, false});
        }
    }
    if (msg.has_relays) {
        for (int r = 0; r < StatusTerms::RelayCount; ++r) {
            const StatusTerms::RelayState s = StatusTerms::relayState(msg.relays.bits, r);
            // Relays that were never enabled are not listed, as in the viewer.
            if (!s.enabled && !node.relay[r].known)
                continue;
            // Four flags, one bit each. A relay once seen enabled stays known, so a later disable
            // is published as a state change.
            const quint32 key =
                quint32(s.enabled) | quint32(s.fault) << 1 | quint32(s.physical) << 2 | quint32(s.logic) << 3;
            updateState(
                node.relay[r], key, [&] { return base + '/' + StatusTerms::relayLevel(r) + "/state"; },
                [&] { return relayFields(s); }, stamp, out);
        }
    }
}

// Visits only states published since the node was last reset: each channel's state before its
// measurements' states, then the relays.
void PlainProfile::forEachRetained(int nodeId,
                                   const std::function<void(const QByteArray&, const Retained&)>& f) const
{
    const Node& node = m_nodes[nodeId - MinNodeId];
    const QByteArray base = nodeTopic(nodeId);
    for (int k = 0; k < Channels; ++k) {
        const QByteArray chTopic = base + '/' + StatusTerms::channelLevel(k);
        if (node.channel[k].known)
            f(chTopic + "/state", node.channel[k]);
        for (int m = 0; m < Meas; ++m)
            if (node.measState[k][m].known)
                f(chTopic + '/' + StatusTerms::measLevel(m) + "/state", node.measState[k][m]);
    }
    for (int r = 0; r < StatusTerms::RelayCount; ++r)
        if (node.relay[r].known)
            f(base + '/' + StatusTerms::relayLevel(r) + "/state", node.relay[r]);
}

void PlainProfile::silent(int nodeId, qint64, QVector<MqttMessage>& out)
{
    Node& node = m_nodes[nodeId - MinNodeId];
    // A node that is not online, whether never seen or already silent, adds nothing, so its
    // silence is reported once.
    if (!node.online)
        return;
    out.append(stateMessage(nodeTopic(nodeId) + "/status", QByteArrayLiteral("silent")));
    // The kept states are republished unchanged except for the quality, keeping the stamps of when
    // each last changed.
    forEachRetained(nodeId, [&](const QByteArray& topic, const Retained& r) {
        out.append(stateMessage(topic, statePayload(r, "silent")));
    });
    // Back from silence, every state and value is news again.
    const quint64 seq = node.seq;
    const QByteArray base = node.base;
    // Clearing the node while keeping seq and base makes the next datagram publish status online
    // and every state again, and its sequence numbers keep rising.
    node = Node();
    node.seq = seq;
    node.base = base;
}

QVector<MqttMessage> PlainProfile::reassert()
{
    QVector<MqttMessage> out;
    // Restates the status and kept states of online nodes only, all marked good.
    for (int id = MinNodeId; id < MinNodeId + int(m_nodes.size()); ++id) {
        if (!m_nodes[id - MinNodeId].online)
            continue;
        out.append(stateMessage(nodeTopic(id) + "/status", QByteArrayLiteral("online")));
        forEachRetained(id, [&](const QByteArray& topic, const Retained& r) {
            out.append(stateMessage(topic, statePayload(r, "good")));
        });
    }
    return out;
}
