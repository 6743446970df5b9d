#include "modulesimulator.h"

#include "moduleregisters.h"

#include <modbus.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/select.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace MR = ModuleRegisters;

namespace {
constexpr int kMbapLength = 7; // Modbus TCP header: transaction, protocol, length, unit
constexpr int kPollMs = 50;
constexpr int kRegisterSpace = 0x10000;

const char* typeName(t_DRAL_Type type)
{
    switch (type) {
    case DRAL_TYPE_REL:
        return MR::TypeNameRel;
    case DRAL_TYPE_PROX:
        return MR::TypeNameProx;
    default:
        return MR::TypeNameIcp;
    }
}

unsigned word(const quint8* p) { return unsigned(p[0]) << 8 | p[1]; }

void sendAll(int fd, const QByteArray& bytes)
{
    ::send(fd, bytes.constData(), size_t(bytes.size()), MSG_NOSIGNAL);
}

SimRequest parseRequest(const quint8* query)
{
    const quint8* pdu = query + kMbapLength;
    SimRequest req;
    req.function = pdu[0];
    req.reg = word(pdu + 1) + 1;
    req.count = word(pdu + 3);
    if (req.function == MODBUS_FC_WRITE_AND_READ_REGISTERS) {
        req.writeReg = word(pdu + 5) + 1;
        req.writeCount = word(pdu + 7);
    }
    return req;
}
} // namespace

ModuleSimulator::ModuleSimulator(t_DRAL_Type type) : m_identity(MR::IdentityBytes, '\0')
{
    setIdentityText(MR::TypeNameOffset, typeName(type));
    setIdentityText(MR::DeviceInfoOffset, "Simulated module");
    setIdentityText(MR::FirmwareOffset, "1.0.0-sim");
    setIdentityText(MR::ExtraInfoOffset, "");
}

ModuleSimulator::~ModuleSimulator()
{
    stop();
}

bool ModuleSimulator::start(const QString& address, quint16 port)
{
    stop();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_address = address;
        m_error.clear();
    }
    m_port = port;
    m_map = modbus_mapping_new(0, 0, kRegisterSpace, kRegisterSpace);
    const QByteArray ip = address.toLatin1();
    m_ctx = modbus_new_tcp(ip.constData(), port);
    if (!m_map || !m_ctx || !listen()) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_error = QString::fromLocal8Bit(modbus_strerror(errno));
        if (m_ctx)
            modbus_free(m_ctx);
        if (m_map)
            modbus_mapping_free(m_map);
        m_ctx = nullptr;
        m_map = nullptr;
        return false;
    }
    syncRegisters();
    m_stop = false;
    m_thread = std::thread([this] { serve(); });
    return true;
}

void ModuleSimulator::stop()
{
    if (!m_thread.joinable())
        return;
    m_stop = true;
    m_thread.join();
    for (int fd : m_clients)
        ::close(fd);
    m_clients.clear();
    m_open = 0;
    closeListener();
    modbus_free(m_ctx);
    modbus_mapping_free(m_map);
    m_ctx = nullptr;
    m_map = nullptr;
}

QString ModuleSimulator::address() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_address;
}

QString ModuleSimulator::errorString() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_error;
}

bool ModuleSimulator::listen()
{
    m_listenFd = modbus_tcp_listen(m_ctx, 8);
    if (m_listenFd < 0)
        return false;
    sockaddr_in addr{};
    socklen_t len = sizeof(addr);
    if (::getsockname(m_listenFd, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
        m_port = ntohs(addr.sin_port);
    // Reopening after a refusal must get the same port back.
    modbus_free(m_ctx);
    const QByteArray ip = address().toLatin1();
    m_ctx = modbus_new_tcp(ip.constData(), m_port.load());
    return m_ctx != nullptr;
}

void ModuleSimulator::closeListener()
{
    if (m_listenFd >= 0)
        ::close(m_listenFd);
    m_listenFd = -1;
}

void ModuleSimulator::setIdentityText(int offset, const QByteArray& text)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const int len = std::min(int(text.size()), MR::IdentityTextBytes);
    m_identity.replace(offset, MR::IdentityTextBytes, QByteArray(MR::IdentityTextBytes, '\0'));
    m_identity.replace(offset, len, text.left(len));
}

void ModuleSimulator::setTypeName(const QByteArray& text) { setIdentityText(MR::TypeNameOffset, text); }
void ModuleSimulator::setDeviceInfo(const QByteArray& text) { setIdentityText(MR::DeviceInfoOffset, text); }
void ModuleSimulator::setFirmwareVersion(const QByteArray& text) { setIdentityText(MR::FirmwareOffset, text); }
void ModuleSimulator::setExtraInfo(const QByteArray& text) { setIdentityText(MR::ExtraInfoOffset, text); }

void ModuleSimulator::setIdentityBlock(const QByteArray& block)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_identity = block.leftJustified(MR::IdentityBytes, '\0', true);
}

void ModuleSimulator::setDeviceMode(quint16 mode)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_mode = mode;
}

QByteArray ModuleSimulator::identityBlock() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_identity;
}

void ModuleSimulator::setRefuseConnections(bool refuse)
{
    m_refuse = refuse;
}

void ModuleSimulator::addFault(const SimFaultRule& rule)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_faults.push_back({rule, 0, 0});
}

void ModuleSimulator::dropAfter(int requests)
{
    addFault({SimFault::Drop, 0, 0, requests, 1});
}

void ModuleSimulator::clearFaults()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_faults.clear();
}

QVector<SimRequest> ModuleSimulator::requests() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests;
}

void ModuleSimulator::clearRequests()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_requests.clear();
}

// Copies the identity and mode into the input registers (called with m_mutex held or before serving).
void ModuleSimulator::syncRegisters()
{
    for (int k = 0; k < int(MR::IdentityCount); ++k) {
        m_map->tab_input_registers[MR::Identity - 1 + k] =
            quint16(quint8(m_identity[2 * k]) | quint8(m_identity[2 * k + 1]) << 8);
    }
    m_map->tab_input_registers[MR::DeviceMode - 1] = m_mode;
}

void ModuleSimulator::serve()
{
    while (!m_stop) {
        if (m_refuse && m_listenFd >= 0)
            closeListener();
        else if (!m_refuse && m_listenFd < 0)
            listen();

        fd_set readable;
        FD_ZERO(&readable);
        int maxFd = -1;
        if (m_listenFd >= 0) {
            FD_SET(m_listenFd, &readable);
            maxFd = m_listenFd;
        }
        for (int fd : m_clients) {
            FD_SET(fd, &readable);
            maxFd = std::max(maxFd, fd);
        }
        timeval tv{0, kPollMs * 1000};
        if (::select(maxFd + 1, &readable, nullptr, nullptr, &tv) <= 0)
            continue;
        if (m_listenFd >= 0 && FD_ISSET(m_listenFd, &readable))
            acceptClient();
        for (auto it = m_clients.begin(); it != m_clients.end();) {
            if (FD_ISSET(*it, &readable) && !handleClient(*it)) {
                ::close(*it);
                it = m_clients.erase(it);
                --m_open;
            } else {
                ++it;
            }
        }
    }
}

void ModuleSimulator::acceptClient()
{
    const int fd = ::accept(m_listenFd, nullptr, nullptr);
    if (fd < 0)
        return;
    m_clients.push_back(fd);
    ++m_accepted;
    ++m_open;
}

// Returns false when the connection is to be closed.
bool ModuleSimulator::handleClient(int fd)
{
    quint8 query[MODBUS_TCP_MAX_ADU_LENGTH];
    modbus_set_socket(m_ctx, fd);
    const int length = modbus_receive(m_ctx, query);
    if (length < 0)
        return false;
    if (length == 0)
        return true;

    const SimRequest req = parseRequest(query);
    SimFault fault;
    bool faulty = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_requests.append(req);
        faulty = takeFault(req, fault);
        syncRegisters();
    }
    if (!faulty) {
        answer(fd, query, length);
        return true;
    }
    switch (fault) {
    case SimFault::Drop:
        return false;
    case SimFault::Stall:
        return true;
    case SimFault::ShortReply:
    case SimFault::WrongEcho:
        sendShortReply(fd, query, req);
        return true;
    case SimFault::Garbage:
        sendAll(fd, QByteArray("\x13\x37\xde\xad\xbe\xef\x00\x42garbage", 15));
        return true;
    case SimFault::Exception:
        modbus_reply_exception(m_ctx, query, MODBUS_EXCEPTION_ILLEGAL_DATA_ADDRESS);
        return true;
    }
    return true;
}

void ModuleSimulator::answer(int, const quint8* query, int length)
{
    modbus_reply(m_ctx, query, length, m_map);
}

bool ModuleSimulator::takeFault(const SimRequest& req, SimFault& fault)
{
    for (ActiveFault& f : m_faults) {
        const SimFaultRule& r = f.rule;
        if ((r.function && r.function != req.function) || (r.reg && r.reg != req.reg))
            continue;
        if (f.seen++ < r.skip)
            continue;
        if (r.times >= 0 && f.applied >= r.times)
            continue;
        ++f.applied;
        fault = r.fault;
        return true;
    }
    return false;
}

// A reply one register shorter than asked, consistent in itself so that the
// client sees a well-formed but short answer.
void ModuleSimulator::sendShortReply(int fd, const quint8* query, const SimRequest& req)
{
    QByteArray pdu;
    pdu.append(char(req.function));
    if (req.function == MODBUS_FC_WRITE_MULTIPLE_REGISTERS || req.function == MODBUS_FC_WRITE_SINGLE_REGISTER) {
        const unsigned count = req.count ? req.count - 1 : 0;
        pdu.append(char((req.reg - 1) >> 8)).append(char((req.reg - 1) & 0xFF));
        pdu.append(char(count >> 8)).append(char(count & 0xFF));
    } else {
        const unsigned count = req.count ? req.count - 1 : 0;
        pdu.append(char(2 * count));
        pdu.append(QByteArray(int(2 * count), '\0'));
    }
    QByteArray adu;
    adu.append(char(query[0])).append(char(query[1])).append('\0').append('\0');
    const int len = pdu.size() + 1;
    adu.append(char(len >> 8)).append(char(len & 0xFF)).append(char(query[6]));
    adu.append(pdu);
    sendAll(fd, adu);
}
