/*
 * Turns node status datagrams into Sparkplug B messages for the edge node and the module nodes,
 * which are its devices. birth() sends NBIRTH with seq reset to 0, then a DBIRTH for each active
 * node, then the state changes buffered while away for nodes that are born. After that, status()
 * sends DDATA with only what changed, or a new DBIRTH when a node is not born on this connection
 * or its layout changed. While disconnected, status() still tracks each node and, for nodes with a
 * known layout, keeps their changes as historical metrics in a bounded deque. Each Node holds its
 * last datagram and what was last sent for it: deviceBirth sets that record and appendStateChanges
 * compares against it and updates it.
 */
#include "sparkplugprofile.h"

#include "bridgelog.h"
#include "meassettings.h"
#include "meassettingstype.h"
#include "statusdatagram.h"

#include <QDateTime>

using SparkplugProto::Metric;

namespace {

// Node ids start here, and slot id - MinNodeId of m_nodes belongs to node id, so every index into
// m_nodes subtracts it.
constexpr int MinNodeId = int(StatusDatagram::MinNodeId);
// seq wraps from 255 back to 0, because deviceMessage takes (m_seq + 1) % 256.
constexpr quint64 SeqModulo = 256;

// Builds the path channel/measurement/what from the StatusTerms level names, so DBIRTH and DDATA
// name the same metric the same way.
QByteArray measName(int k, int m, const char* what)
{
    return StatusTerms::channelLevel(k) + '/' + StatusTerms::measLevel(m) + '/' + what;
}

QByteArray channelName(int k, const char* what)
{
    return StatusTerms::channelLevel(k) + '/' + what;
}

QByteArray relayName(int r, const char* what)
{
    return StatusTerms::relayLevel(r) + '/' + what;
}

void appendMeasState(QVector<Metric>& out, int k, int m, quint64 ts, const StatusTerms::MeasState& s)
{
    out.append(Metric::ofTriState(measName(k, m, "first"), ts, s.first));
    out.append(Metric::ofTriState(measName(k, m, "alert"), ts, s.alert));
    out.append(Metric::ofTriState(measName(k, m, "danger"), ts, s.danger));
    out.append(Metric::ofBool(measName(k, m, "baseline_valid"), ts, s.baselineValid));
}

// A channel code of 0 counts as good, and any other code marks that channel's values bad.
int quality(quint16 channelCode)
{
    return channelCode == 0 ? SparkplugProto::QualityGood : SparkplugProto::QualityBad;
}

// The unit the configurator shows for the measurement's type.
QByteArray unitOf(const MeasStatus& meas)
{
    return QByteArray(MeasSettings::typeOfCode(int(meas.type))->sourceUnit());
}

// A measurement's values; in a birth the value names its unit.
void appendValue(QVector<Metric>& out, int k, int m, quint64 ts, const MeasStatus& meas, quint16 channelCode,
                 bool birth)
{
    // value, fs and base_fs all carry the channel's quality, so they turn bad together; only a
    // birth attaches the unit.
    const int q = quality(channelCode);
    out.append(Metric::ofFloat(measName(k, m, "value"), ts, meas.value));
    out.last().quality = q;
    if (birth)
        out.last().engUnit = unitOf(meas);
    out.append(Metric::ofFloat(measName(k, m, "fs"), ts, meas.value_fs));
    out.last().quality = q;
    out.append(Metric::ofFloat(measName(k, m, "base_fs"), ts, meas.base_fs));
    out.last().quality = q;
}

void appendChannel(QVector<Metric>& out, int k, quint64 ts, quint16 code)
{
    // A channel is always reported as three metrics together: the raw code, its text and a
    // tri-state failure flag.
    out.append(Metric::ofInt(channelName(k, "state"), SparkplugProto::UInt16, ts, code));
    out.append(Metric::ofString(channelName(k, "state_text"), ts, StatusTerms::channelText(code)));
    out.append(Metric::ofTriState(channelName(k, "failure"), ts, StatusTerms::channelFailure(code)));
}

void appendRelay(QVector<Metric>& out, int r, quint64 ts, const StatusTerms::RelayState& s)
{
    out.append(Metric::ofBool(relayName(r, "fault"), ts, s.fault));
    out.append(Metric::ofBool(relayName(r, "physical"), ts, s.physical));
    out.append(Metric::ofBool(relayName(r, "logic"), ts, s.logic));
}

// A datagram without relays reads as all bits clear, which leaves every relay disabled.
quint32 relayBits(const NodeStatus& msg)
{
    return msg.has_relays ? msg.relays.bits : 0;
}

} // namespace

SparkplugProfile::SparkplugProfile(const BridgeConfig& config)
    : m_group(config.groupId.toUtf8()), m_edgeNode(config.edgeNodeId.toUtf8()),
      m_rule(ValueFilter::rule(config)), m_historyCapacity(config.bufferSize)
{
}

QByteArray SparkplugProfile::topic(const char* type, int nodeId) const
{
    // Example: group G, edge node E, type DDATA and node id 3 give spBv1.0/G/DDATA/E/ followed by
    // nodeLevel(3); node id 0 leaves the node level out, as for NBIRTH and NDEATH.
    QByteArray t = "spBv1.0/" + m_group + '/' + type + '/' + m_edgeNode;
    if (nodeId > 0)
        t += '/' + StatusTerms::nodeLevel(nodeId);
    return t;
}

MqttMessage SparkplugProfile::nodeDeath(quint32 session, quint64 timestamp) const
{
    SparkplugProto::Payload p;
    p.timestamp = timestamp;
    // The NDEATH carries no seq, only bdSeq from the session, so the Will and the goodbye of one
    // session name the same bdSeq.
    p.metrics.append(Metric::ofInt("bdSeq", SparkplugProto::Int64, timestamp, bdSeq(session)));
    return {topic("NDEATH"), SparkplugProto::encode(p), 1, false, false};
}

MqttMessage SparkplugProfile::will(quint32 session) const
{
    // Stamped with the time the Will is built for a session, not the time it is published.
    return nodeDeath(session, quint64(QDateTime::currentMSecsSinceEpoch()));
}

MqttMessage SparkplugProfile::goodbye()
{
    // Uses the session of the last birth, matching the bdSeq of the Will registered for that
    // connection.
    return nodeDeath(m_session, quint64(QDateTime::currentMSecsSinceEpoch()));
}

MqttMessage SparkplugProfile::deviceMessage(const char* type, int nodeId, quint64 timestamp,
                                            const QVector<Metric>& metrics)
{
    SparkplugProto::Payload p;
    p.timestamp = timestamp;
    p.hasSeq = true;
    // Increments before use, so after an NBIRTH with seq 0 the first device message takes 1, and
    // after 255 comes 0.
    m_seq = (m_seq + 1) % SeqModulo;
    p.seq = m_seq;
    p.metrics = metrics;
    return {topic(type, nodeId), SparkplugProto::encode(p), 0, false, false};
}

QVector<MqttMessage> SparkplugProfile::birth(quint32 session)
{
    // Marked connected first, so later status() calls send DDATA instead of keeping history.
    m_connected = true;
    m_session = session;
    const quint64 now = quint64(QDateTime::currentMSecsSinceEpoch());
    SparkplugProto::Payload p;
    p.timestamp = now;
    p.hasSeq = true;
    p.seq = m_seq = 0;
    p.metrics.append(Metric::ofInt("bdSeq", SparkplugProto::Int64, now, bdSeq(session)));
    // Hosts write true to it on NCMD to ask for these births again; nothing else is taken.
    p.metrics.append(Metric::ofBool("Node Control/Rebirth", now, false));
    QVector<MqttMessage> out{{topic("NBIRTH"), SparkplugProto::encode(p), 0, false, false}};
    // Only nodes that have sent datagrams get a DBIRTH, built from their last datagram and its
    // receive time.
    for (int id = MinNodeId; id < MinNodeId + int(m_nodes.size()); ++id)
        if (m_nodes[id - MinNodeId].active)
            deviceBirth(id, out);
    if (!m_history.empty())
        qCInfo(lcBridge, "replaying %d buffered state changes", int(m_history.size()));
    // History goes out only for nodes whose born flag is set; the entries of other nodes are
    // dropped by the clear below.
    for (const History& h : m_history)
        if (m_nodes[h.nodeId - MinNodeId].born)
            out.append(deviceMessage("DDATA", h.nodeId, h.timestamp, h.metrics));
    // The history is emptied in every case, and the flag is cleared so the full-buffer warning can
    // appear again on the next outage.
    m_history.clear();
    m_historyFull = false;
    return out;
}

void SparkplugProfile::disconnected()
{
    // Every node needs a new DBIRTH after the next NBIRTH; layouts and last-sent states stay, so
    // status() can still diff against them while offline.
    m_connected = false;
    for (Node& node : m_nodes)
        node.born = false;
}

QByteArray SparkplugProfile::layoutOf(const NodeStatus& msg)
{
    // One byte per channel for presence, then, for a present channel only, one byte per
    // measurement, and finally the enabled-relay byte from bits 24..31. A different layout means a
    // different set of metrics, which only a new DBIRTH can announce.
    QByteArray layout;
    for (int k = 0; k < Channels; ++k) {
        const ChannelStatus* ch = StatusProto::channel(msg, k);
        layout += char(ch ? 1 : 0);
        for (int m = 0; ch && m < Meas; ++m) {
            const MeasStatus* meas = StatusProto::meas(*ch, m);
            // 0 marks an absent measurement and a present one stores 1 + its type code, so a type
            // code of 0 stays distinct from absence.
            layout += char(meas ? 1 + StatusDatagram::typeCode(meas->type) : 0);
        }
    }
    layout += char(relayBits(msg) >> 24); // the enabled relays
    return layout;
}

void SparkplugProfile::deviceBirth(int nodeId, QVector<MqttMessage>& out)
{
    // Also resets the node's last-sent record (channel codes, measurement states, value filters
    // and relay bits) to what this DBIRTH carries, so later diffs start from it.
    Node& node = m_nodes[nodeId - MinNodeId];
    const NodeStatus& msg = node.last;
    // Stamped with the receive time of the last datagram, not with the time of the birth.
    const quint64 ts = quint64(node.lastMs);
    QVector<Metric> metrics;
    metrics.append(Metric::ofInt("module_time", SparkplugProto::UInt32, ts, msg.aux_a));
    for (int k = 0; k < Channels; ++k) {
        const ChannelStatus* ch = StatusProto::channel(msg, k);
        if (!ch)
            continue;
        node.channelCode[k] = StatusTerms::channelCode(ch->state);
        appendChannel(metrics, k, ts, node.channelCode[k]);
        for (int m = 0; m < Meas; ++m) {
            const MeasStatus* meas = StatusProto::meas(*ch, m);
            if (!meas)
                continue;
            metrics.append(Metric::ofInt(measName(k, m, "type"), SparkplugProto::UInt32, ts, meas->type));
            // The birth always sends the value; the filter is replaced and fed this value with the
            // result ignored, so later checks in appendStateChanges follow on from it.
            node.value[k][m] = ValueFilter();
            node.value[k][m].due(m_rule, meas->value_fs, node.lastMs);
            appendValue(metrics, k, m, ts, *meas, node.channelCode[k], true);
            node.measState[k][m] = StatusTerms::measState(*meas);
            appendMeasState(metrics, k, m, ts, node.measState[k][m]);
        }
    }
    node.relayBits = relayBits(msg);
    for (int r = 0; r < StatusTerms::RelayCount; ++r) {
        const StatusTerms::RelayState s = StatusTerms::relayState(node.relayBits, r);
        // Disabled relays get no metrics, and enabling one changes the layout byte and so forces a
        // new DBIRTH.
        if (s.enabled)
            appendRelay(metrics, r, ts, s);
    }
    node.layout = layoutOf(msg);
    node.born = true;
    out.append(deviceMessage("DBIRTH", nodeId, ts, metrics));
}

void SparkplugProfile::status(const NodeStatus& msg, qint64 receivedMs, QVector<MqttMessage>& out)
{
    const int nodeId = int(msg.node_id);
    Node& node = m_nodes[nodeId - MinNodeId];
    // Every datagram updates the node's last state and time before anything else, so the next
    // birth carries the newest state even if nothing is sent now.
    node.active = true;
    node.last = msg;
    node.lastMs = receivedMs;
    const quint64 ts = quint64(receivedMs);
    if (!m_connected) {
        // The next births carry the state at the reconnect; the changes on the
        // way there follow them as history.
        if (node.layout.isEmpty() || layoutOf(msg) != node.layout)
            return;
        QVector<Metric> changes;
        // The last-sent states advance here too, so each change enters the history only once.
        appendStateChanges(node, msg, ts, changes, false);
        if (!changes.isEmpty())
            keepHistory(nodeId, ts, changes);
        return;
    }
    // A node not yet born on this connection, or one whose metric set changed, gets a DBIRTH
    // instead of DDATA.
    if (!node.born || layoutOf(msg) != node.layout) {
        deviceBirth(nodeId, out);
        return;
    }
    QVector<Metric> metrics;
    appendStateChanges(node, msg, ts, metrics, true);
    if (metrics.isEmpty())
        return;
    // module_time goes first and only when something changed, so a datagram without changes sends
    // nothing.
    metrics.prepend(Metric::ofInt("module_time", SparkplugProto::UInt32, ts, msg.aux_a));
    out.append(deviceMessage("DDATA", nodeId, ts, metrics));
}

void SparkplugProfile::appendStateChanges(Node& node, const NodeStatus& msg, quint64 ts,
                                          QVector<Metric>& metrics, bool withValues)
{
    for (int k = 0; k < Channels; ++k) {
        const ChannelStatus* ch = StatusProto::channel(msg, k);
        if (!ch)
            continue;
        const quint16 code = StatusTerms::channelCode(ch->state);
        // Values whose quality turns are news whatever the deadband says.
        const bool qualityTurned = quality(code) != quality(node.channelCode[k]);
        if (code != node.channelCode[k]) {
            node.channelCode[k] = code;
            appendChannel(metrics, k, ts, code);
        }
        for (int m = 0; m < Meas; ++m) {
            const MeasStatus* meas = StatusProto::meas(*ch, m);
            if (!meas)
                continue;
            const StatusTerms::MeasState s = StatusTerms::measState(*meas);
            if (s != node.measState[k][m]) {
                node.measState[k][m] = s;
                appendMeasState(metrics, k, m, ts, s);
            }
            // While offline only state changes are kept; values are never buffered.
            if (!withValues)
                continue;
            // A fresh filter lets the value go out with its new quality.
            if (qualityTurned)
                node.value[k][m] = ValueFilter();
            if (node.value[k][m].due(m_rule, meas->value_fs, qint64(ts)))
                appendValue(metrics, k, m, ts, *meas, code, false);
        }
    }
    const quint32 bits = relayBits(msg);
    for (int r = 0; r < StatusTerms::RelayCount; ++r) {
        const StatusTerms::RelayState s = StatusTerms::relayState(bits, r);
        // Relay r is compared on bits r, 8 + r and 16 + r; for relay 2 the mask is 0x4 | 0x400 |
        // 0x40000 = 0x40404.
        const quint32 mask = (1u << r) | (1u << (8 + r)) | (1u << (16 + r));
        if (s.enabled && (bits & mask) != (node.relayBits & mask))
            appendRelay(metrics, r, ts, s);
    }
    // Stored whole, enabled bits included; a change in those bits is caught by the layout check
    // before this point on both paths.
    node.relayBits = bits;
}

void SparkplugProfile::keepHistory(int nodeId, quint64 ts, QVector<Metric>& metrics)
{
    // Marked historical so that a host takes them as past states that follow the births carrying
    // the present one.
    for (Metric& m : metrics)
        m.isHistorical = true;
    // Capacity counts entries (one per datagram with changes), not metrics; when it is full the
    // oldest entry goes, and the warning appears once until the next birth.
    if (int(m_history.size()) >= m_historyCapacity) {
        m_history.pop_front();
        if (!m_historyFull)
            qCWarning(lcBridge,
                      "the buffer of %d state changes is full: dropping the oldest until the broker is back",
                      m_historyCapacity);
        m_historyFull = true;
    }
    m_history.push_back({nodeId, ts, metrics});
}

void SparkplugProfile::silent(int nodeId, qint64 nowMs, QVector<MqttMessage>& out)
{
    Node& node = m_nodes[nodeId - MinNodeId];
    // A node that falls silent needs a new DBIRTH when it speaks again; DDEATH goes out only if it
    // was born on a live connection.
    const bool wasBorn = node.born;
    node.active = false;
    node.born = false;
    if (m_connected && wasBorn)
        out.append(deviceMessage("DDEATH", nodeId, quint64(nowMs), {}));
}
