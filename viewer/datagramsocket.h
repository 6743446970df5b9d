#pragma once

#include <QObject>

#include <functional>
#include <vector>

class QSocketNotifier;

// A UDP socket for the status datagrams, bound to every address of the host
// (IPv6 with IPv4-mapped addresses, or IPv4 alone), that reads many datagrams
// per system call. It tells readyRead() once and then keeps quiet until
// setNotifying(true): the reader decides when to look again.
class DatagramSocket : public QObject
{
    Q_OBJECT

public:
    // Longer datagrams are not status datagrams: dropped.
    static constexpr int MaxDatagram = 4096;
    static constexpr int Batch = 32; // datagrams per system call

    explicit DatagramSocket(QObject* parent = nullptr);
    ~DatagramSocket() override;

    // Port 0 binds any free port. False when the port cannot be bound.
    bool bind(quint16 port);
    quint16 localPort() const { return m_port; }
    // Hands every waiting datagram to take, and tells tooLong (when given) of
    // each one longer than MaxDatagram instead; how many there were.
    int readAll(const std::function<void(const char* data, int size)>& take,
                const std::function<void()>& tooLong = {});
    void setNotifying(bool notify);
    // While take runs: the IPv4 address that sent the datagram it was handed,
    // 0 for a sender without one.
    quint32 senderIPv4() const { return m_sender; }

signals:
    // Datagrams wait; no more is told until setNotifying(true).
    void readyRead();

private:
    // A non-blocking UDP socket bound to every address of the host on port;
    // -1 with errno telling why.
    static int openBound(quint16 port);

    int m_fd = -1;
    quint16 m_port = 0;
    QSocketNotifier* m_notifier = nullptr;
    std::vector<char> m_buffers;
    quint32 m_sender = 0;
};
