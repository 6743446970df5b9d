/*
 * A thread runs a poll loop over the listening socket and at most one client and broker socket
 * pair. Bytes from the client are fed to an MqttStreamCheck under the mutex and then forwarded,
 * while broker bytes go back unchecked. A new client closes the old pair, whose publications,
 * counts and byte total are folded into running totals before the check is reset. The getters lock
 * the mutex and add those totals to the live check, so the test thread can read them while traffic
 * flows.
 */
#pragma once

#include "mqttstreamcheck.h"

#include <QMutex>
#include <QStringList>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <thread>

// A loopback TCP proxy between a client and an MQTT broker, on a thread of
// its own: every byte from the client passes MqttStreamCheck before the
// broker sees it. stall() stops the path both ways, as a network that takes
// nothing; its small receive buffer lets the client's socket fill soon.
class MqttStreamProxy
{
public:
    explicit MqttStreamProxy(quint16 brokerPort) : m_brokerPort(brokerPort)
    {
        // Bound to loopback on port 0 so the kernel picks a free port, which getsockname then
        // reads back.
        m_listenFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const int one = 1;
        setsockopt(m_listenFd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        const int small = 8 * 1024; // inherited by the accepted sockets
        setsockopt(m_listenFd, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        ::bind(m_listenFd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(m_listenFd, 8);
        socklen_t len = sizeof addr;
        getsockname(m_listenFd, reinterpret_cast<sockaddr*>(&addr), &len);
        m_port = ntohs(addr.sin_port);
        // The thread starts last, once m_port and the listening socket are set.
        m_thread = std::thread([this] { run(); });
    }

    ~MqttStreamProxy()
    {
        // poll's 20 ms timeout lets run notice m_quit within one round.
        m_quit = true;
        m_thread.join();
        // Only after the join, because m_client and m_upstream are used by the proxy thread alone.
        closePair();
        ::close(m_listenFd);
    }

    quint16 port() const { return m_port; }

    // Takes effect at the next poll round, within about 20 ms.
    void stall(bool on) { m_stalled = on; }

    // The first fault in any connection's client stream, or an empty string.
    QString error() const
    {
        QMutexLocker lock(&m_mutex);
        return m_error;
    }
    int connections() const
    {
        QMutexLocker lock(&m_mutex);
        return m_connections;
    }
    // What the client sent on all its connections, publications in order.
    QVector<MqttStreamCheck::Publish> publishes() const
    {
        QMutexLocker lock(&m_mutex);
        // Publications of earlier connections come first, then those of the live connection.
        QVector<MqttStreamCheck::Publish> all = m_earlierPublishes;
        all += m_check.publishes();
        return all;
    }
    int count(MqttStreamCheck::Type type) const
    {
        QMutexLocker lock(&m_mutex);
        return m_earlierCounts[size_t(type)] + m_check.count(type);
    }
    qint64 bytes() const
    {
        QMutexLocker lock(&m_mutex);
        return m_earlierBytes + m_check.bytes();
    }

private:
    void run()
    {
        char buf[16 * 1024];
        while (!m_quit) {
            // poll ignores entries whose fd is -1, so with no client only the listener is watched.
            pollfd fds[3] = {{m_listenFd, POLLIN, 0}, {-1, 0, 0}, {-1, 0, 0}};
            const bool moving = !m_stalled;
            if (m_client >= 0) {
                // While stalled no read events are requested, so data waits in kernel buffers in
                // both directions.
                fds[1] = {m_client, short(moving ? POLLIN : 0), 0};
                fds[2] = {m_upstream, short(moving ? POLLIN : 0), 0};
            }
            if (::poll(fds, 3, 20) <= 0)
                continue;
            if (fds[0].revents & POLLIN)
                accept();
            // Hang-ups are not handled while stalled either, so a stalled pair is never closed;
            // new clients are still accepted.
            if (m_client < 0 || !moving)
                continue;
            if (fds[1].revents & (POLLIN | POLLHUP | POLLERR)) {
                const ssize_t n = ::read(m_client, buf, sizeof buf);
                // End of stream or a read error drops both sides of the pair.
                if (n <= 0) {
                    closePair();
                    continue;
                }
                {
                    QMutexLocker lock(&m_mutex);
                    m_check.feed(QByteArray(buf, int(n)));
                    // Only the first fault across all connections is kept, with the 1-based
                    // connection number; the bytes still go on to the broker afterwards.
                    if (m_error.isEmpty() && !m_check.ok())
                        m_error = QStringLiteral("connection %1, %2").arg(m_connections).arg(m_check.error());
                }
                if (!sendAll(m_upstream, buf, size_t(n))) {
                    closePair();
                    continue;
                }
            }
            // m_client is checked again because the client branch may have closed the pair in this
            // round.
            if (m_client >= 0 && (fds[2].revents & (POLLIN | POLLHUP | POLLERR))) {
                const ssize_t n = ::read(m_upstream, buf, sizeof buf);
                if (n <= 0 || !sendAll(m_client, buf, size_t(n)))
                    closePair();
            }
        }
    }

    static bool sendAll(int fd, const char* data, size_t size)
    {
        while (size > 0) {
            // MSG_NOSIGNAL turns a send to a closed peer into an error instead of a SIGPIPE. The
            // sockets are blocking, so this loop waits while the peer's buffer is full.
            const ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return false;
            data += n;
            size -= size_t(n);
        }
        return true;
    }

    void accept()
    {
        const int fd = ::accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            return;
        closePair(); // one client at a time: a reconnect replaces the last
        const int up = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = htons(m_brokerPort);
        // A blocking connect to the broker; if it fails, the client is dropped and is not counted
        // as a connection.
        if (::connect(up, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
            ::close(up);
            ::close(fd);
            return;
        }
        m_client = fd;
        m_upstream = up;
        // Only the counter is shared with the getters; the socket pair stays the proxy thread's
        // own.
        QMutexLocker lock(&m_mutex);
        ++m_connections;
    }

    void closePair()
    {
        // Returns early when nothing is connected, so the destructor and accept can call it
        // unconditionally.
        if (m_client < 0)
            return;
        ::close(m_client);
        ::close(m_upstream);
        m_client = m_upstream = -1;
        QMutexLocker lock(&m_mutex);
        m_earlierPublishes += m_check.publishes();
        for (int t = 0; t < 16; ++t)
            m_earlierCounts[size_t(t)] += m_check.count(MqttStreamCheck::Type(t));
        // This total also includes the bytes of any incomplete packet still buffered.
        m_earlierBytes += m_check.bytes();
        m_check = MqttStreamCheck(); // a new connection starts with CONNECT
    }

    const quint16 m_brokerPort;
    int m_listenFd = -1;
    quint16 m_port = 0;
    std::thread m_thread;
    std::atomic<bool> m_quit{false};
    std::atomic<bool> m_stalled{false};
    int m_client = -1; // proxy thread only, and the destructor after it
    int m_upstream = -1;

    // Guards m_check and every field below it; it is mutable so that the const getters can lock
    // it.
    mutable QMutex m_mutex;
    MqttStreamCheck m_check;
    QString m_error;
    int m_connections = 0;
    // Totals from connections already closed.
    QVector<MqttStreamCheck::Publish> m_earlierPublishes;
    std::array<int, 16> m_earlierCounts{};
    qint64 m_earlierBytes = 0;
};
