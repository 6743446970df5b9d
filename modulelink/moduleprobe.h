#pragma once

#include "modulescanresult.h"

#include <QByteArray>
#include <QObject>
#include <QTimer>

class QTcpSocket;

// Looks at one address for a network search: connects within a short time
// and, when something accepts, reads the identity block, the device mode and,
// in work mode, the device name and node id from the settings image. It only
// reads; each request must be answered within the response time.
class ModuleProbe : public QObject
{
    Q_OBJECT

public:
    ModuleProbe(const QString& address, quint16 port, int connectMs, int responseMs,
                QObject* parent = nullptr);

    void start();
    // Closes the connection at once; finished() is not emitted afterwards.
    void abort();

    // Valid once finished(true) was emitted.
    const ModuleScanResult& result() const { return m_result; }

signals:
    // found: a module of this family answered.
    void finished(bool found);

private:
    enum class Step { Connect, Identity, Mode, Name, NodeId, Done };

    void onConnected();
    void onReadyRead();
    void send(unsigned reg, unsigned count);
    void takeReply(const QVector<quint16>& regs);
    void finish(bool found);

    QTcpSocket* m_socket;
    QTimer m_timer;
    int m_connectMs;
    int m_responseMs;
    Step m_step = Step::Connect;
    quint16 m_transaction = 0;
    unsigned m_count = 0; // registers asked for by the request under way
    QByteArray m_buffer;
    ModuleScanResult m_result;
};
