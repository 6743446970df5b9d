/*
 * Drives the status datagrams. start() runs a precise timer at the configured rate and starts a
 * clock. Each tick() sends over UDP the model's message for every configured node that is not
 * stopped, at the elapsed time. Once the fault delay has passed, faults apply and a garbage burst
 * follows the tick's last valid datagram. Only datagrams written in full count towards
 * sentDatagrams().
 */
#include "statussender.h"

#include <QRandomGenerator>
#include <QTimer>
#include <QUdpSocket>

#include <cmath>

StatusSender::StatusSender(const Config& config, QObject* parent)
    : QObject(parent), m_config(config), m_model(config.layout), m_socket(new QUdpSocket(this)),
      m_timer(new QTimer(this))
{
    m_model.setFaults(config.faults);
    m_timer->setTimerType(Qt::PreciseTimer);
    connect(m_timer, &QTimer::timeout, this, &StatusSender::tick);
}

void StatusSender::start()
{
    // Rate 10 gives 100 ms; high rates still get at least 1 ms, and a non-positive rate falls back
    // to one per second.
    const double rate = m_config.rate > 0 ? m_config.rate : 1;
    m_timer->start(qMax(1, int(std::lround(1000.0 / rate))));
    m_clock.start();
}

void StatusSender::stop()
{
    m_timer->stop();
}

void StatusSender::tick()
{
    const qint64 elapsed = m_clock.elapsed();
    // With the default delay of 0, faults apply from the first tick.
    const bool faulty = elapsed >= m_config.faultsAfterMs;
    const double t = elapsed / 1000.0;
    QByteArray last;
    for (int node : m_config.nodes) {
        if (m_model.isStopped(node, faulty, t))
            continue;
        last = StatusProto::encode(m_model.status(node, t, faulty));
        send(last);
    }
    // A tick in which every node is stopped has nothing to truncate and sends no burst; the seed
    // grows per burst, so bursts differ but repeat from run to run.
    if (faulty && m_config.garbage && !last.isEmpty()) {
        for (const QByteArray& datagram : garbageBurst(last, m_seed++))
            send(datagram);
    }
}

void StatusSender::send(const QByteArray& datagram)
{
    if (m_socket->writeDatagram(datagram, m_config.address, m_config.port) == datagram.size())
        ++m_sent;
}

QVector<QByteArray> StatusSender::garbageBurst(const QByteArray& valid, quint32 seed)
{
    QRandomGenerator random(seed);
    QByteArray noise(int(random.bounded(300u)), Qt::Uninitialized);
    for (char& c : noise)
        c = char(random.bounded(256u));

    NodeStatus msg = NodeStatus_init_default;
    msg.aux_a = 1;
    msg.aux_b = 1;
    // A cut between two fields leaves a valid, smaller message: cut inside one.
    QByteArray truncated = valid.left(int(random.bounded(quint32(valid.size()))));
    NodeStatus probe;
    // Chops bytes until decode fails, so the truncated datagram never decodes; if it shrinks to
    // nothing it is still sent, empty.
    while (!truncated.isEmpty() &&
           StatusProto::decode(truncated.constData(), std::size_t(truncated.size()), probe))
        truncated.chop(1);
    QVector<QByteArray> burst{noise, truncated};
    // Minimal messages with only aux_a, aux_b and node_id set.
    for (quint32 node : {0u, 33u}) {
        msg.node_id = node;
        burst.append(StatusProto::encode(msg));
    }
    return burst;
}
