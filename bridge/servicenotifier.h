#pragma once

#include <QByteArray>
#include <QObject>

class QTimer;

// Tells the service manager, when there is one, that the bridge is ready and
// that it is alive: systemd's notification socket ($NOTIFY_SOCKET), with a
// watchdog ping at half of $WATCHDOG_USEC from the thread that runs the
// bridge, so a stuck bridge stops pinging. Without the variable it does nothing.
class ServiceNotifier : public QObject
{
    Q_OBJECT

public:
    explicit ServiceNotifier(QObject* parent = nullptr);

    bool isActive() const { return !m_socket.isEmpty(); }
    // READY=1 and starts the watchdog pings it asks for.
    void ready(const QString& status);
    void stopping();

private:
    bool send(const QByteArray& message);

    QByteArray m_socket; // the socket's path; '@' for the abstract namespace
    QTimer* m_watchdog = nullptr;
};
