#include "moduleprobe.h"

#include "interfacerecord.h"
#include "moduleidentity.h"
#include "modulelinklog.h"
#include "moduleregisters.h"
#include "namefield.h"
#include "networkrecord.h"

#include <QTcpSocket>
#include <QVector>

namespace MR = ModuleRegisters;

namespace {
constexpr int kMbapLength = 7; // transaction, protocol, length, unit
constexpr quint8 kUnit = 0xFF; // the unit id a Modbus TCP client sends when no gateway is between
constexpr quint8 kExceptionBit = 0x80;

// The register of the settings image that holds image byte `offset` (low byte when even).
constexpr unsigned imageRegister(int offset)
{
    return MR::SettingsRead + unsigned(offset) / 2;
}
constexpr unsigned kNameRegister = imageRegister(InterfaceRecord::Offset + InterfaceRecord::DeviceName);
constexpr unsigned kNameCount = NameField::Size / 2;
constexpr unsigned kNodeIdRegister = imageRegister(NetworkRecord::Offset + NetworkRecord::NodeId);
static_assert((NetworkRecord::Offset + NetworkRecord::NodeId) % 2 == 0, "node id in a register's low byte");

quint16 word(const QByteArray& bytes, int at)
{
    return quint16(quint8(bytes[at]) << 8 | quint8(bytes[at + 1]));
}
} // namespace

ModuleProbe::ModuleProbe(const QString& address, quint16 port, int connectMs, int responseMs, QObject* parent)
    : QObject(parent), m_socket(new QTcpSocket(this)), m_connectMs(connectMs), m_responseMs(responseMs)
{
    m_result.address = address;
    m_result.port = port;
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, [this] { finish(false); });
    connect(m_socket, &QTcpSocket::connected, this, &ModuleProbe::onConnected);
    connect(m_socket, &QTcpSocket::readyRead, this, &ModuleProbe::onReadyRead);
    // Refused, reset or closed: whatever is known by then decides.
    connect(m_socket, &QAbstractSocket::errorOccurred, this, [this] { finish(false); });
}

void ModuleProbe::start()
{
    m_timer.start(m_connectMs);
    m_socket->connectToHost(m_result.address, m_result.port);
}

void ModuleProbe::abort()
{
    m_step = Step::Done;
    m_timer.stop();
    m_socket->abort();
}

void ModuleProbe::onConnected()
{
    m_step = Step::Identity;
    send(MR::Identity, MR::IdentityCount);
}

// One read-input-registers request; its reply is awaited within the response time.
void ModuleProbe::send(unsigned reg, unsigned count)
{
    ++m_transaction;
    m_count = count;
    const unsigned address = reg - 1;
    QByteArray adu;
    adu.reserve(kMbapLength + 5);
    adu.append(char(m_transaction >> 8)).append(char(m_transaction & 0xFF));
    adu.append('\0').append('\0').append('\0').append(char(6)).append(char(kUnit));
    adu.append(char(MR::FnReadInputRegisters));
    adu.append(char(address >> 8)).append(char(address & 0xFF));
    adu.append(char(count >> 8)).append(char(count & 0xFF));
    m_buffer.clear();
    m_timer.start(m_responseMs);
    m_socket->write(adu);
}

void ModuleProbe::onReadyRead()
{
    m_buffer.append(m_socket->readAll());
    if (m_step == Step::Done || m_buffer.size() < kMbapLength + 2)
        return;
    const int length = word(m_buffer, 4); // unit, function and data
    if (m_buffer.size() < 6 + length)
        return;
    const quint8 function = quint8(m_buffer[kMbapLength]);
    if (word(m_buffer, 0) != m_transaction || word(m_buffer, 2) != 0 ||
        function != MR::FnReadInputRegisters) {
        // An exception or no Modbus reply at all: this step has no answer.
        qCDebug(lcModuleLink) << "probe" << m_result.address << "reply refused, function" << function
                              << (function & kExceptionBit ? "(exception)" : "");
        takeReply({});
        return;
    }
    const int byteCount = quint8(m_buffer[kMbapLength + 1]);
    if (byteCount != int(2 * m_count) || length != 3 + byteCount) {
        takeReply({});
        return;
    }
    QVector<quint16> regs(static_cast<int>(m_count));
    for (int k = 0; k < int(m_count); ++k)
        regs[k] = word(m_buffer, kMbapLength + 2 + 2 * k);
    takeReply(regs);
}

// Moves to the next step with the registers of a reply; empty when the request failed.
void ModuleProbe::takeReply(const QVector<quint16>& regs)
{
    m_timer.stop();
    switch (m_step) {
    case Step::Identity: {
        if (regs.isEmpty())
            return finish(false);
        const ModuleIdentity identity = ModuleIdentity::fromRegisters(regs.constData());
        if (!identity.isSupported())
            return finish(false);
        m_result.type = identity.type;
        m_result.typeName = identity.typeName;
        m_result.firmware = identity.firmware;
        m_step = Step::Mode;
        return send(MR::DeviceMode, 1);
    }
    case Step::Mode:
        if (regs.isEmpty())
            return finish(false);
        m_result.deviceMode = regs.at(0);
        // Outside work mode the settings may not be served: the module is listed as it is.
        if (!m_result.inWorkMode())
            return finish(true);
        m_step = Step::Name;
        return send(kNameRegister, kNameCount);
    case Step::Name:
        if (!regs.isEmpty()) {
            quint8 field[NameField::Size];
            MR::unpackRegisters(regs.constData(), kNameCount, field);
            m_result.deviceName = NameField::read(field);
        }
        m_step = Step::NodeId;
        return send(kNodeIdRegister, 1);
    case Step::NodeId:
        if (!regs.isEmpty())
            m_result.nodeId = regs.at(0) & 0xFF;
        return finish(true);
    case Step::Connect:
    case Step::Done:
        break;
    }
}

void ModuleProbe::finish(bool found)
{
    if (m_step == Step::Done)
        return;
    // A request that timed out or failed after the identity still lists the module.
    if (!found && (m_step == Step::Name || m_step == Step::NodeId))
        found = true;
    qCDebug(lcModuleLink) << "probe" << m_result.address << (found ? "found a module" : "found none")
                          << m_socket->errorString();
    m_step = Step::Done;
    m_timer.stop();
    m_socket->abort();
    emit finished(found);
}
