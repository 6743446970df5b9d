#pragma once

#include "bridgeconfig.h"
#include "bridgeprofile.h"
#include "sparkplugproto.h"
#include "statusterms.h"
#include "valuefilter.h"

#include <array>
#include <deque>

// The Sparkplug B profile: the bridge is an edge node, each module node a
// device. NBIRTH/NDEATH with bdSeq (the NDEATH is the Will), DBIRTH with every
// metric, DDATA with what changed, DDEATH when a node falls silent; seq counts
// 0..255 from each NBIRTH.
class SparkplugProfile : public BridgeProfile
{
public:
    explicit SparkplugProfile(const BridgeConfig& config);

    MqttMessage will(quint32 session) const override;
    QVector<MqttMessage> birth(quint32 session) override;
    void disconnected() override;
    void status(const NodeStatus& msg, qint64 receivedMs, QVector<MqttMessage>& out) override;
    void silent(int nodeId, qint64 nowMs, QVector<MqttMessage>& out) override;
    MqttMessage goodbye() override;

    static quint64 bdSeq(quint32 session) { return session % 256; }
    QByteArray topic(const char* type, int nodeId = 0) const;

private:
    static constexpr int Channels = StatusProto::ChannelCount;
    static constexpr int Meas = StatusProto::MeasCount;

    struct Node
    {
        bool active = false; // sending datagrams
        bool born = false;   // its DBIRTH went out on this connection
        NodeStatus last = NodeStatus_init_zero;
        qint64 lastMs = 0;
        QByteArray layout; // which metrics exist; a change needs a new DBIRTH
        std::array<quint16, Channels> channelCode{};
        std::array<std::array<StatusTerms::MeasState, Meas>, Channels> measState{};
        std::array<std::array<ValueFilter, Meas>, Channels> value{};
        quint32 relayBits = 0;
    };

    MqttMessage nodeDeath(quint32 session, quint64 timestamp) const;
    MqttMessage deviceMessage(const char* type, int nodeId, quint64 timestamp,
                              const QVector<SparkplugProto::Metric>& metrics);
    void deviceBirth(int nodeId, QVector<MqttMessage>& out);
    static QByteArray layoutOf(const NodeStatus& msg);
    // Appends the metrics whose state differs from what was last sent, and the
    // values that are due when withValues, and remembers them as sent.
    void appendStateChanges(Node& node, const NodeStatus& msg, quint64 ts,
                            QVector<SparkplugProto::Metric>& metrics, bool withValues);
    void keepHistory(int nodeId, quint64 ts, QVector<SparkplugProto::Metric>& metrics);

    // A state change made while the broker was away, sent after the births.
    struct History
    {
        int nodeId;
        quint64 timestamp;
        QVector<SparkplugProto::Metric> metrics;
    };

    QByteArray m_group;
    QByteArray m_edgeNode;
    ValueFilter::Rule m_rule;
    bool m_connected = false;
    quint32 m_session = 0;
    quint64 m_seq = 0;
    std::array<Node, 32> m_nodes;
    std::deque<History> m_history;
    int m_historyCapacity;
    bool m_historyFull = false;
};
