/*
 * Runs the bridge binary as a child process for one test. The constructor picks a free local UDP
 * port, and start passes it with --udp-port ahead of the test's own arguments. send encodes a
 * NodeStatus and writes the datagram to that port. Combined output is collected across calls to
 * log so tests can poll for text. A process still running is killed when the object is destroyed.
 */
#pragma once

#include "statusproto.h"

#include <QProcess>
#include <QUdpSocket>
#include <QtTest>

#include <csignal>

// dral-status-bridge run as a child process for one test, fed with datagrams
// on its own UDP port; its log is collected for waiting on lines.
class BridgeProcess
{
public:
    BridgeProcess()
    {
        // Binding port 0 lets the system choose a free port. The probe closes when the constructor
        // ends, leaving that number for the bridge.
        QUdpSocket probe;
        probe.bind(QHostAddress(QHostAddress::LocalHost), 0);
        m_udpPort = probe.localPort();
    }
    ~BridgeProcess() { kill(); }

    quint16 udpPort() const { return m_udpPort; }

    void start(const QStringList& args,
               const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment())
    {
        m_process.setProcessEnvironment(env);
        // stderr is merged into stdout, so log shows both in the order written.
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start(QStringLiteral(DRAL_BRIDGE_BIN),
                        QStringList{QStringLiteral("--udp-port"), QString::number(m_udpPort)} + args);
        // QVERIFY2 returns from start and fails the test if the process does not start within five
        // seconds.
        QVERIFY2(m_process.waitForStarted(5000), qPrintable(m_process.errorString()));
    }

    QString log()
    {
        // readAll drains the process's buffer, so output is appended to m_log to keep earlier
        // lines for later searches.
        m_log += QString::fromLocal8Bit(m_process.readAll());
        return m_log;
    }
    bool logged(const QString& text) { return log().contains(text); }
    bool running() const { return m_process.state() == QProcess::Running; }

    void send(const NodeStatus& msg) { sendRaw(StatusProto::encode(msg)); }
    void sendRaw(const QByteArray& datagram)
    {
        m_socket.writeDatagram(datagram, QHostAddress::LocalHost, m_udpPort);
    }

    void terminate()
    {
        ::kill(pid_t(m_process.processId()), SIGTERM);
        m_process.waitForFinished(10000);
    }
    void kill()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    QProcess& process() { return m_process; }

private:
    QProcess m_process;
    QUdpSocket m_socket;
    quint16 m_udpPort = 0;
    QString m_log;
};
