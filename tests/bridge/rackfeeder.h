#pragma once

#include "simstatusmodel.h"
#include "statusproto.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QUdpSocket>

#include <vector>

// A full rack for the bridge: `nodes` nodes of four channels x eight
// measurements, `rateHz` datagrams each per second, spread over the period as
// modules are not in step. Values move, and the first measurement's alert
// toggles every second datagram, so state changes flow beside the values.
class RackFeeder
{
public:
    RackFeeder(quint16 udpPort, int rateHz, int nodes = 32) : m_port(udpPort), m_rate(rateHz), m_nodes(nodes)
    {
        const SimStatusModel model(SimStatusModel::Layout::Full);
        m_datagrams.resize(size_t(nodes));
        for (int id = 1; id <= nodes; ++id) {
            for (int k = 0; k < rateHz; ++k) {
                NodeStatus msg = model.status(id, double(k) / rateHz, false);
                MeasStatus& m = StatusProto::setMeas(StatusProto::setChannel(msg, 0), 0);
                m.status = (m.status & ~0xcu) | ((k / TogglePeriod) % 2 ? AlertBit : 0u);
                m.value_fs = k % 2 ? 0.2f : 0.8f;
                m_datagrams[size_t(id - 1)].push_back(StatusProto::encode(msg));
            }
        }
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { sendDue(); });
        m_clock.start();
        m_timer.start(5);
    }

    qint64 sent() const { return m_sent; }

private:
    static constexpr quint32 AlertBit = 1u << 2;
    static constexpr int TogglePeriod = 2; // datagrams

    void sendDue()
    {
        // What is due by now, so a late tick on a busy machine does not lower the rate.
        const qint64 due = m_clock.elapsed() * m_nodes * m_rate / 1000;
        while (m_sent < due) {
            const int node = int(m_sent % m_nodes);
            const int k = int((m_sent / m_nodes) % m_rate);
            m_socket.writeDatagram(m_datagrams[size_t(node)][size_t(k)], QHostAddress::LocalHost, m_port);
            ++m_sent;
        }
    }

    quint16 m_port;
    int m_rate;
    int m_nodes;
    std::vector<std::vector<QByteArray>> m_datagrams;
    QUdpSocket m_socket;
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_sent = 0;
};
