/*
 * Receives UDP datagrams on one socket that takes IPv4 and IPv6. It reads them in batches of Batch
 * with recvmmsg into a preallocated buffer of Batch slots of MaxDatagram bytes each. bind arms a
 * read notifier that disables itself on each activation, so readyRead fires once until the owner
 * calls setNotifying(true), normally after readAll has drained the socket.
 */
#include "datagramsocket.h"

#include <QSocketNotifier>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace {
// The sender's IPv4 address, also when it arrived IPv4-mapped on the dual-stack socket; 0 otherwise.
quint32 ipv4Of(const sockaddr_storage& from, socklen_t length)
{
    if (from.ss_family == AF_INET && length >= sizeof(sockaddr_in))
        return ntohl(reinterpret_cast<const sockaddr_in&>(from).sin_addr.s_addr);
    if (from.ss_family == AF_INET6 && length >= sizeof(sockaddr_in6)) {
        const in6_addr& a = reinterpret_cast<const sockaddr_in6&>(from).sin6_addr;
        // For an IPv4-mapped address the IPv4 address is bytes 12 to 15, most significant first,
        // which gives the same host-order value as the AF_INET branch.
        if (IN6_IS_ADDR_V4MAPPED(&a))
            return quint32(a.s6_addr[12]) << 24 | quint32(a.s6_addr[13]) << 16 | quint32(a.s6_addr[14]) << 8 |
                   a.s6_addr[15];
    }
    return 0;
}
} // namespace

DatagramSocket::DatagramSocket(QObject* parent) : QObject(parent)
{
    m_buffers.resize(std::size_t(Batch) * MaxDatagram);
}

DatagramSocket::~DatagramSocket()
{
    delete m_notifier;
    if (m_fd >= 0)
        ::close(m_fd);
}

int DatagramSocket::openBound(quint16 port)
{
    // IPv6 with IPv4-mapped addresses takes both families, like binding to Any.
    int fd = ::socket(AF_INET6, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    int rc = -1;
    if (fd >= 0) {
        int off = 0;
        // With IPV6_V6ONLY off, IPv4 senders arrive on this socket as IPv4-mapped addresses.
        setsockopt(fd, IPPROTO_IPV6, IPV6_V6ONLY, &off, sizeof off);
        sockaddr_in6 any6 = {};
        any6.sin6_family = AF_INET6;
        any6.sin6_addr = in6addr_any;
        any6.sin6_port = htons(port);
        rc = ::bind(fd, reinterpret_cast<sockaddr*>(&any6), sizeof any6);
    }
    // Falls back to IPv4 only when no IPv6 socket could be made or its bind failed with
    // EAFNOSUPPORT. Any other bind error, such as the port being in use, is returned as it is.
    if (fd < 0 || (rc != 0 && errno == EAFNOSUPPORT)) { // a host without IPv6
        if (fd >= 0)
            ::close(fd);
        fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        sockaddr_in any4 = {};
        any4.sin_family = AF_INET;
        any4.sin_addr.s_addr = htonl(INADDR_ANY);
        any4.sin_port = htons(port);
        rc = fd >= 0 ? ::bind(fd, reinterpret_cast<sockaddr*>(&any4), sizeof any4) : -1;
    }
    if (rc != 0) {
        const int cause = errno; // close() must not hide why the bind failed
        if (fd >= 0)
            ::close(fd);
        errno = cause;
        return -1;
    }
    return fd;
}

bool DatagramSocket::bind(quint16 port)
{
    // A second bind on a bound socket is refused rather than replacing the descriptor.
    if (m_fd >= 0)
        return false;
    m_fd = openBound(port);
    if (m_fd < 0)
        return false;
    sockaddr_storage bound = {};
    socklen_t length = sizeof bound;
    // Asked after binding so that with port 0 localPort reports the port the system chose.
    if (getsockname(m_fd, reinterpret_cast<sockaddr*>(&bound), &length) == 0)
        m_port = ntohs(bound.ss_family == AF_INET6 ? reinterpret_cast<sockaddr_in6*>(&bound)->sin6_port
                                                   : reinterpret_cast<sockaddr_in*>(&bound)->sin_port);
    m_notifier = new QSocketNotifier(m_fd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] {
        // Disabling before emitting keeps the notifier from firing again and again while datagrams
        // are still unread.
        m_notifier->setEnabled(false);
        emit readyRead();
    });
    return true;
}

void DatagramSocket::setNotifying(bool notify)
{
    if (m_notifier)
        m_notifier->setEnabled(notify);
}

int DatagramSocket::readAll(const std::function<void(const char* data, int size)>& take,
                            const std::function<void()>& tooLong)
{
    int total = 0;
    if (m_fd < 0)
        return total;
    mmsghdr msgs[Batch];
    iovec iov[Batch];
    sockaddr_storage from[Batch];
    for (;;) {
        for (int k = 0; k < Batch; ++k) {
            // The headers are rebuilt on every pass because recvmmsg overwrites msg_namelen,
            // msg_flags and msg_len.
            iov[k] = {m_buffers.data() + std::size_t(k) * MaxDatagram, MaxDatagram};
            msgs[k] = {};
            msgs[k].msg_hdr.msg_iov = &iov[k];
            msgs[k].msg_hdr.msg_iovlen = 1;
            msgs[k].msg_hdr.msg_name = &from[k];
            msgs[k].msg_hdr.msg_namelen = sizeof from[k];
        }
        const int got = ::recvmmsg(m_fd, msgs, Batch, 0, nullptr);
        if (got <= 0)
            break; // EAGAIN: all read
        total += got;
        for (int k = 0; k < got; ++k) {
            // A datagram longer than its MaxDatagram slot comes back with MSG_TRUNC; it goes to
            // tooLong and is not handed on.
            if (!(msgs[k].msg_hdr.msg_flags & MSG_TRUNC)) {
                m_sender = ipv4Of(from[k], msgs[k].msg_hdr.msg_namelen);
                take(static_cast<const char*>(iov[k].iov_base), int(msgs[k].msg_len));
            } else if (tooLong)
                tooLong();
        }
        // A batch that is not full means the queue is empty. A full batch may have left more
        // behind, so another call is made.
        if (got < Batch)
            break;
    }
    return total;
}
