#pragma once

#include "simstatusmodel.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QObject>
#include <QVector>

class QTimer;
class QUdpSocket;

// Sends the simulated modules' status datagrams over UDP: one datagram per
// node and tick, optionally followed by datagrams no viewer may accept.
class StatusSender : public QObject
{
    Q_OBJECT

public:
    struct Config
    {
        QVector<int> nodes;
        double rate = 10; // datagrams per node and second
        QHostAddress address = QHostAddress::LocalHost;
        quint16 port = 49153;
        SimStatusModel::Layout layout = SimStatusModel::Layout::Mixed;
        SimStatusModel::Faults faults;
        bool garbage = false;
        int faultsAfterMs = 0; // the faults (and garbage) start this long after start()
    };

    explicit StatusSender(const Config& config, QObject* parent = nullptr);

    void start();
    void stop();
    quint64 sentDatagrams() const { return m_sent; }

    // The datagrams of one garbage burst: random bytes, a truncated message and
    // messages for node ids 0 and 33.
    static QVector<QByteArray> garbageBurst(const QByteArray& valid, quint32 seed);

private slots:
    void tick();

private:
    void send(const QByteArray& datagram);

    Config m_config;
    SimStatusModel m_model;
    QUdpSocket* m_socket;
    QTimer* m_timer;
    QElapsedTimer m_clock;
    quint64 m_sent = 0;
    quint32 m_seed = 1;
};
