/*
 * Runs a simulated module as a Modbus TCP server on its own thread. start builds a libmodbus
 * context and a register map, writes the bound port into the image and fills the input registers,
 * then launches serve. serve polls the listener and the client sockets with select, handles
 * restarts and accepts clients. Each request is parsed, recorded and checked against the fault
 * rules. A matching rule replaces or alters the answer; otherwise answer replies from the register
 * map and passes commands and writes on. State read from outside is guarded by m_mutex, while the
 * sockets and the libmodbus context are used only by the server thread while it runs.
 */
#include "modulesimulator.h"

#include "defaultimage.h"
#include "interfacerecord.h"
#include "littleendian.h"
#include "moduleregisters.h"
#include "networkrecord.h"
#include "simwire.h"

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
// select timeout. It bounds how long serve takes to notice m_stop, a pending restart, the end of a
// restart or a change of m_refuse.
constexpr int kPollMs = 50;
// The holding and input tables each cover the whole 16-bit address range, 65536 entries, so any
// register number a request names falls inside the map.
constexpr int kRegisterSpace = 0x10000;

// REL and PROX get their own names; every other type, ICP included, gets the ICP name.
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
} // namespace

// m_staged starts with one false flag per image register, so nothing can be committed until every
// image register has been written.
ModuleSimulator::ModuleSimulator(t_DRAL_Type type)
    : m_identity(MR::IdentityBytes, '\0'), m_image(DefaultImage::make(type)),
      m_staged(t_dral_settings::RegisterCount, false)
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
    // Calling start on a running simulator first tears the old server down.
    stop();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_address = address;
        m_error.clear();
    }
    m_port = port;
    m_map = modbus_mapping_new(0, 0, kRegisterSpace, kRegisterSpace);
    // On failure, the libmodbus error text for errno is kept for errorString, and whatever was
    // allocated is freed and nulled, so a later stop or start finds nothing to free.
    if (!m_map || !listen()) {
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
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The bound port is known only after listen, so it is written into the image here. A
        // client reading the image then sees the port it actually connected to.
        LittleEndian::setU16(m_image.data() + InterfaceRecord::Port, m_port.load());
        // Runs before the thread starts, so the very first request already sees identity, mode and
        // image.
        syncRegisters();
    }
    m_stop = false;
    // m_stop is cleared before launching the thread; left true from an earlier stop, serve would
    // exit at once.
    m_thread = std::thread([this] { serve(); });
    return true;
}

void ModuleSimulator::stop()
{
    // Does nothing when no server thread is running, so the destructor may call it after an
    // explicit stop.
    if (!m_thread.joinable())
        return;
    m_stop = true;
    // Sockets, context and map are released only after the join, because serve uses them without
    // taking the mutex.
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
    // A fresh context each time: a restart may have moved the module to another address or port.
    if (m_ctx)
        modbus_free(m_ctx);
    // address() takes m_mutex itself, so listen must never be called with the mutex held.
    const QByteArray ip = address().toLatin1();
    m_ctx = modbus_new_tcp(ip.constData(), m_port.load());
    if (!m_ctx)
        return false;
    // The second argument is the backlog of pending connections.
    m_listenFd = modbus_tcp_listen(m_ctx, 8);
    if (m_listenFd < 0)
        return false;
    sockaddr_in addr{};
    socklen_t len = sizeof(addr);
    // When port 0 was requested, the kernel chose the port; getsockname reads it back so port()
    // reports the real one and later reopenings bind that same port.
    if (::getsockname(m_listenFd, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
        m_port = ntohs(addr.sin_port);
    return true;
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
    // The whole field is cleared to NULs first, then the text, cut to the field width, is written
    // over its start. A shorter new text therefore leaves no tail of the old one.
    const int len = std::min(int(text.size()), MR::IdentityTextBytes);
    m_identity.replace(offset, MR::IdentityTextBytes, QByteArray(MR::IdentityTextBytes, '\0'));
    m_identity.replace(offset, len, text.left(len));
}

void ModuleSimulator::setTypeName(const QByteArray& text)
{
    setIdentityText(MR::TypeNameOffset, text);
}
void ModuleSimulator::setDeviceInfo(const QByteArray& text)
{
    setIdentityText(MR::DeviceInfoOffset, text);
}
void ModuleSimulator::setFirmwareVersion(const QByteArray& text)
{
    setIdentityText(MR::FirmwareOffset, text);
}
void ModuleSimulator::setExtraInfo(const QByteArray& text)
{
    setIdentityText(MR::ExtraInfoOffset, text);
}

void ModuleSimulator::setIdentityBlock(const QByteArray& block)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // With truncation on, a short block is padded with NULs and a long one is cut, so the block
    // always stays IdentityBytes long.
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

t_dral_settings ModuleSimulator::image() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_image;
}

void ModuleSimulator::setImage(const t_dral_settings& image)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_image = image;
}

void ModuleSimulator::setRestartDelay(int ms)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_restartDelayMs = ms;
}

int ModuleSimulator::restartCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_restarts;
}

int ModuleSimulator::testModeCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_testModeRequests;
}

quint16 ModuleSimulator::deviceMode() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_mode;
}

void ModuleSimulator::setWaveformCount(int ch, quint32 count)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_samples.setWaveformCount(ch, count);
}

void ModuleSimulator::setSpectrumCount(int ch, quint32 count)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_samples.setSpectrumCount(ch, count);
}

void ModuleSimulator::setRefuseConnections(bool refuse)
{
    // Atomic, no mutex. serve reads it on each pass: it closes the listener while refusing and
    // reopens it afterwards, while clients already connected stay connected.
    m_refuse = refuse;
}

void ModuleSimulator::addFault(const SimFaultRule& rule)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Each rule gets its own seen and applied counters, both starting at zero.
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
    // Each input register packs two identity bytes, the first as the low byte: bytes 0x41 and 0x42
    // give 0x4241.
    for (int k = 0; k < int(MR::IdentityCount); ++k) {
        // Register numbers are 1-based and table indexes are 0-based, hence the -1 on every
        // register address in this file.
        m_map->tab_input_registers[MR::Identity - 1 + k] =
            quint16(quint8(m_identity[2 * k]) | quint8(m_identity[2 * k + 1]) << 8);
    }
    m_map->tab_input_registers[MR::DeviceMode - 1] = m_mode;
    m_image.toRegisters(m_map->tab_input_registers + MR::SettingsRead - 1);
    // Set by commit: it tells the client whether the last committed image changed the IP or port
    // bytes.
    m_map->tab_input_registers[MR::CommChanged - 1] = m_commChanged;

    // Information blocks: channel, id or type, sample count, sample rate or bin width.
    const auto info = [this](unsigned reg, const quint16* select, quint32 count, quint32 rate) {
        quint16* block = m_map->tab_input_registers + reg - 1;
        std::fill(block, block + MR::InfoCount, quint16(0));
        block[0] = select[0];
        block[1] = select[1];
        block[2] = quint16(count & 0xFFFF);
        block[3] = quint16(count >> 16);
        block[4] = quint16(rate & 0xFFFF);
        block[5] = quint16(rate >> 16);
    };
    // The count follows the channel of the last waveform or spectrum request, so each info block
    // describes the window most recently selected.
    info(MR::WaveformInfo, m_waveformSelect, m_samples.waveformCount(m_waveformSelect[0]),
         quint32(SimSampleSource::SampleRateHz));
    // The spectrum block's rate words carry a fixed 1 instead of a sample rate.
    info(MR::SpectrInfo, m_spectrumSelect, m_samples.spectrumCount(m_spectrumSelect[0]), 1);
}

void ModuleSimulator::serve()
{
    while (!m_stop) {
        bool restartNow = false;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // Swapping takes and clears the pending flag in one locked step, so each restart
            // requested by answer is begun exactly once.
            std::swap(restartNow, m_restartPending);
        }
        if (restartNow)
            beginRestart();
        // finishRestart may move the address and port; the listen call below then binds them.
        if (m_restarting && std::chrono::steady_clock::now() >= m_restartUntil)
            finishRestart();
        // While refusing or restarting, the listener is closed, so new connections fail at the TCP
        // level. It is reopened on the first pass after both are over.
        const bool refuse = m_refuse || m_restarting;
        if (refuse && m_listenFd >= 0)
            closeListener();
        else if (!refuse && m_listenFd < 0)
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
        // A timeout or a select error simply starts the next pass; neither is reported.
        if (::select(maxFd + 1, &readable, nullptr, nullptr, &tv) <= 0)
            continue;
        if (m_listenFd >= 0 && FD_ISSET(m_listenFd, &readable))
            acceptClient();
        for (auto it = m_clients.begin(); it != m_clients.end();) {
            // handleClient returning false closes the socket, removes it from the list and counts
            // down m_open. erase hands back the next iterator, so no client is skipped.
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
    // A failed accept is ignored.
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
    // The single libmodbus context is pointed at this client before receiving, so the reply
    // written through it goes to the same socket.
    modbus_set_socket(m_ctx, fd);
    const int length = modbus_receive(m_ctx, query);
    // A negative length closes the connection. A zero length keeps it open without an answer.
    if (length < 0)
        return false;
    if (length == 0)
        return true;

    const SimRequest req = SimWire::parseRequest(query, length);
    // The delay sleeps on the server thread, so it holds up every other client for that long too.
    if (const int delay = m_responseDelayMs.load())
        std::this_thread::sleep_for(std::chrono::milliseconds(delay));
    SimFault fault;
    bool faulty = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Every parsed request is recorded before the fault rules are checked, faulty ones
        // included.
        m_requests.append(req);
        faulty = takeFault(req, fault);
    }
    if (!faulty) {
        answer(fd, query, length, req);
        return true;
    }
    // CorruptCommit still answers normally. Only if this very request completed a commit, seen by
    // m_commits changing, does it flip the low bit of the node id in the stored image.
    if (fault == SimFault::CorruptCommit) {
        int commits = 0;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            commits = m_commits;
        }
        answer(fd, query, length, req);
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_commits != commits)
            m_image.bytes[NetworkRecord::Offset + NetworkRecord::NodeId] ^= 0x01;
        return true;
    }
    // Any other fault on an image write clears every staged mark, so the image must be written
    // again from its first chunk.
    if (isImageWrite(req)) {
        // A chunk that was not taken spoils the image it belongs to.
        std::lock_guard<std::mutex> lock(m_mutex);
        std::fill(m_staged.begin(), m_staged.end(), false);
    }
    // WrongEcho on a well-formed function-23 request sends real sample data with a wrong offset in
    // the echoed header; on any other request it falls through to a short reply.
    if (fault == SimFault::WrongEcho && req.function == MR::FnWriteAndReadRegisters &&
        SimWire::isConsistentWrite(query, length, req)) {
        std::lock_guard<std::mutex> lock(m_mutex);
        sendSampleChunk(fd, query, length, req, true);
        return true;
    }
    switch (fault) {
    case SimFault::Drop:
        // false makes serve close the socket. Stall keeps the connection open but sends nothing.
        return false;
    case SimFault::Stall:
        return true;
    case SimFault::ShortReply:
    case SimFault::WrongEcho:
        sendShortReply(fd, query, req);
        return true;
    case SimFault::Garbage:
        // A fixed 15-byte reply that is not a Modbus frame.
        SimWire::sendAll(fd, QByteArray("\x13\x37\xde\xad\xbe\xef\x00\x42garbage", 15));
        return true;
    case SimFault::Exception:
        modbus_reply_exception(m_ctx, query, MODBUS_EXCEPTION_ILLEGAL_DATA_ADDRESS);
        return true;
    case SimFault::CorruptCommit:
        return true;
    }
    return true;
}

void ModuleSimulator::answer(int fd, const quint8* query, int length, const SimRequest& req)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // A write whose declared count and data disagree is refused with an exception, and an image
    // write also spoils every staged mark.
    if (!SimWire::isConsistentWrite(query, length, req)) {
        if (isImageWrite(req))
            std::fill(m_staged.begin(), m_staged.end(), false);
        modbus_reply_exception(m_ctx, query, MODBUS_EXCEPTION_ILLEGAL_DATA_VALUE);
        return;
    }
    // Function 23 aimed at a waveform or spectrum request window is answered with samples, not
    // from the register map.
    if (req.function == MR::FnWriteAndReadRegisters &&
        (req.writeReg == MR::WaveformRequest || req.writeReg == MR::SpectrRequest)) {
        sendSampleChunk(fd, query, length, req, false);
        return;
    }
    const Command command = commandOf(query, length, req);
    if (command == Command::Refused) {
        modbus_reply_exception(m_ctx, query, MODBUS_EXCEPTION_ILLEGAL_DATA_VALUE);
        return;
    }
    // The registers are refreshed just before modbus_reply, which also stores written values into
    // the holding table. afterWrite reads them from there, so it has to run after the reply.
    syncRegisters();
    modbus_reply(m_ctx, query, length, m_map);
    switch (command) {
    case Command::Restart:
        // The restart begins on serve's next pass, after this reply has already gone out.
        m_restartPending = true;
        break;
    case Command::Boot:
        // The new mode shows in the input registers only from the next syncRegisters, that is, the
        // next answer.
        m_mode = MR::BootLoaderMode;
        break;
    case Command::StartApp:
        m_mode = MR::WorkMode;
        break;
    case Command::TestMode:
        ++m_testModeRequests;
        break;
    default:
        if (req.function == MR::FnWriteRegisters)
            afterWrite(req);
        break;
    }
}

bool ModuleSimulator::takeFault(const SimRequest& req, SimFault& fault)
{
    // Rules are checked in the order they were added, and the first applicable one wins. A zero
    // function or register matches any request. seen counts every matching request, skipped ones
    // included, so skip 2 and times 1 let two requests pass, fault the third and let later ones
    // pass. A negative times never runs out.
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
    if (req.function == MODBUS_FC_WRITE_MULTIPLE_REGISTERS ||
        req.function == MODBUS_FC_WRITE_SINGLE_REGISTER) {
        // One register fewer than asked; a count of 0 stays 0.
        const unsigned count = req.count ? req.count - 1 : 0;
        // The write reply echoes the 0-based start address and the shortened count.
        pdu.append(char((req.reg - 1) >> 8)).append(char((req.reg - 1) & 0xFF));
        pdu.append(char(count >> 8)).append(char(count & 0xFF));
    } else {
        // The read reply carries a byte count and zero data for one register fewer: a read of 10
        // registers gets 18 zero bytes.
        const unsigned count = req.count ? req.count - 1 : 0;
        pdu.append(char(2 * count));
        pdu.append(QByteArray(int(2 * count), '\0'));
    }
    SimWire::sendPdu(fd, query, pdu);
}
