/*
 * Speaks the systemd notification protocol. The socket path is read from the environment once,
 * each message goes out through a fresh datagram socket, and a timer pings the watchdog after
 * ready() succeeded. With no usable path, every send returns false at once.
 */
#include "servicenotifier.h"

#include "bridgelog.h"

#include <QTimer>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

ServiceNotifier::ServiceNotifier(QObject* parent) : QObject(parent)
{
    m_socket = qgetenv("NOTIFY_SOCKET");
    // A path too long for sun_path, or neither absolute nor abstract, is discarded, which leaves
    // the notifier inactive.
    if (m_socket.size() >= int(sizeof(sockaddr_un::sun_path)) ||
        (!m_socket.startsWith('/') && !m_socket.startsWith('@')))
        m_socket.clear();
    bool ok = false;
    const qint64 watchdogUs = qEnvironmentVariable("WATCHDOG_USEC").toLongLong(&ok);
    // WATCHDOG_PID, when set, names the process the pings are for.
    const QByteArray pid = qgetenv("WATCHDOG_PID");
    if (isActive() && ok && watchdogUs > 0 && (pid.isEmpty() || pid.toLongLong() == getpid())) {
        m_watchdog = new QTimer(this);
        // WATCHDOG_USEC is in microseconds, and dividing by 2000 gives half of it in milliseconds:
        // 30000000 gives a ping every 15000 ms, and the interval is never less than 1 ms.
        m_watchdog->setInterval(int(qMax<qint64>(1, watchdogUs / 2000)));
        connect(m_watchdog, &QTimer::timeout, this, [this] { send("WATCHDOG=1"); });
    }
}

bool ServiceNotifier::send(const QByteArray& message)
{
    if (!isActive())
        return false;
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::memcpy(addr.sun_path, m_socket.constData(), size_t(m_socket.size()));
    // A leading '@' stands for the zero byte of the abstract namespace; the address length counts
    // only the path's bytes, with no terminator.
    if (addr.sun_path[0] == '@')
        addr.sun_path[0] = '\0';
    const int fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const socklen_t len = socklen_t(offsetof(sockaddr_un, sun_path) + size_t(m_socket.size()));
    const bool sent = ::sendto(fd, message.constData(), size_t(message.size()), MSG_NOSIGNAL,
                               reinterpret_cast<const sockaddr*>(&addr), len) == message.size();
    ::close(fd);
    if (!sent)
        qCWarning(lcBridge, "cannot notify the service manager at %s", m_socket.constData());
    return sent;
}

void ServiceNotifier::ready(const QString& status)
{
    if (!send("READY=1\nSTATUS=" + status.toUtf8()))
        return;
    if (m_watchdog) {
        send("WATCHDOG=1");
        m_watchdog->start();
    }
}

void ServiceNotifier::stopping()
{
    if (m_watchdog)
        m_watchdog->stop();
    send("STOPPING=1");
}
