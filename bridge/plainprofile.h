#pragma once

#include "bridgeconfig.h"
#include "bridgeprofile.h"
#include "statusterms.h"
#include "valuefilter.h"

#include <array>
#include <functional>

// The plain profile: JSON under {prefix}/node{NN}/..., values by exception
// (deadband and rate limit, QoS 0), states and node status retained with QoS 1,
// and the bridge's own retained online/offline with the offline as its Will.
class PlainProfile : public BridgeProfile
{
public:
    explicit PlainProfile(const BridgeConfig& config);

    MqttMessage will(quint32 session) const override;
    QVector<MqttMessage> birth(quint32 session) override;
    QVector<MqttMessage> reassert() override;
    void valuesLost() override;
    void status(const NodeStatus& msg, qint64 receivedMs, QVector<MqttMessage>& out) override;
    void silent(int nodeId, qint64 nowMs, QVector<MqttMessage>& out) override;
    MqttMessage goodbye() override;

    QByteArray bridgeTopic() const { return m_prefix + "/bridge/online"; }

private:
    static constexpr int Channels = StatusProto::ChannelCount;
    static constexpr int Meas = StatusProto::MeasCount;

    // The last state a retained topic was given, to republish it as silent.
    struct Retained
    {
        bool known = false;
        quint32 key = 0;   // the state in a word, compared on every datagram
        QByteArray fields; // JSON members describing the state, without the stamps
        quint32 moduleTime = 0;
        qint64 receivedMs = 0;
        quint64 seq = 0;
    };
    struct Node
    {
        bool online = false;
        quint64 seq = 0; // accepted datagrams of the node
        QByteArray base; // "{prefix}/nodeNN", built once
        std::array<Retained, Channels> channel;
        std::array<std::array<Retained, Meas>, Channels> measState;
        std::array<std::array<ValueFilter, Meas>, Channels> value;
        std::array<std::array<QByteArray, Meas>, Channels> valueTopic; // built once
        std::array<Retained, StatusTerms::RelayCount> relay;
    };
    struct Stamp
    {
        quint32 moduleTime;
        qint64 receivedMs;
        quint64 seq;
    };

    // Strings are built only when the state changed: this runs for every measurement of every datagram.
    template <typename Topic, typename Fields>
    void updateState(Retained& r, quint32 key, const Topic& topic, const Fields& fields, const Stamp& stamp,
                     QVector<MqttMessage>& out)
    {
        if (r.known && r.key == key)
            return;
        r.known = true;
        r.key = key;
        r.fields = fields();
        r.moduleTime = stamp.moduleTime;
        r.receivedMs = stamp.receivedMs;
        r.seq = stamp.seq;
        out.append(stateMessage(topic(), statePayload(r, "good")));
    }
    static QByteArray statePayload(const Retained& r, const char* quality);
    MqttMessage stateMessage(const QByteArray& topic, const QByteArray& payload) const;
    QByteArray nodeTopic(int nodeId) const;
    void forEachRetained(int nodeId, const std::function<void(const QByteArray&, const Retained&)>& f) const;

    QByteArray m_prefix;
    ValueFilter::Rule m_rule;
    std::array<Node, 32> m_nodes;
};
