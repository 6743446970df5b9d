#pragma once

#include "statusproto.h"

#include <QVector>

// What the simulated modules report in their status datagrams at a given
// time: measurements that move on slow sines, alert and danger states that come
// and go, relays that switch, and the faults tests and demos ask for.
class SimStatusModel
{
public:
    enum class Layout {
        Mixed, // nodes differ in channels and measurements
        Full,  // every node: four channels of eight measurements
        Plant, // as Mixed, but calm as a plant runs, with a few things to watch (see status())
    };

    // Channel and measurement numbers count from 1, as the viewer shows them.
    struct TypeChange
    {
        int node = 0;
        int channel = 0;
        int meas = 0;
        quint32 type = 0;
    };
    struct BadState
    {
        int node = 0;
        int channel = 0;
        qint32 state = 1;
    };
    struct Faults
    {
        QVector<QPair<int, int>> droppedChannels; // node, channel
        QVector<TypeChange> typeChanges;
        QVector<BadState> badStates;
        QVector<int> stoppedNodes;
    };

    explicit SimStatusModel(Layout layout = Layout::Mixed) : m_layout(layout) {}

    void setFaults(const Faults& faults) { m_faults = faults; }
    const Faults& faults() const { return m_faults; }

    // The message node nodeId sends t seconds after start; faulty applies the faults.
    // In the plant layout values stay well below their alert levels except on
    // a few nodes: 4 runs in alert, 9 goes in and out of alert, 7 is in danger
    // for twelve seconds of every 45 (first at 15 s), channel 2 of node 6 has
    // an open circuit, and node 11 is silent for ten seconds of every 40.
    NodeStatus status(int nodeId, double t, bool faulty) const;
    // Node nodeId sends nothing t seconds after start.
    bool isStopped(int nodeId, bool faulty, double t = 0) const;

    int channelCount(int nodeId) const;
    int measCount(int nodeId, int channel) const;
    static quint32 typeOf(int channel, int meas);

private:
    void fillChannel(ChannelStatus& ch, int nodeId, int k, double t) const;
    static MeasStatus measStatus(int k, int m, double fraction);
    static double livelyFraction(int nodeId, int k, int m, double t);
    static double plantFraction(int nodeId, int k, int m, double t);
    static quint32 relayBits(int nodeId, double t);
    void applyFaults(NodeStatus& msg, int nodeId) const;

    Layout m_layout;
    Faults m_faults;
};
