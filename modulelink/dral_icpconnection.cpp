#include "dral_icpconnection.h"

#include "modulelinklog.h"
#include "moduleregisters.h"

#include <QTimer>

#include <modbus.h>

#include <sys/socket.h>

namespace MR = ModuleRegisters;

namespace {
constexpr int kCheckIntervalMs = 1000;

// A NUL-terminated Latin-1 text of the identity block, never read past its end.
QString identityText(const QByteArray& block, int offset)
{
    const int end = block.indexOf('\0', offset);
    const int len = (end < 0 ? block.size() : end) - offset;
    return QString::fromLatin1(block.constData() + offset, len);
}

t_DRAL_Type typeFromName(const QString& name)
{
    if (name == QLatin1String(MR::TypeNameIcp))
        return DRAL_TYPE_ICP;
    if (name == QLatin1String(MR::TypeNameRel))
        return DRAL_TYPE_REL;
    if (name == QLatin1String(MR::TypeNameProx))
        return DRAL_TYPE_PROX;
    return DRAL_TYPE_NONE;
}
} // namespace

Dral_ICPConnection::Dral_ICPConnection(QObject* parent) : QObject(parent)
{
    qRegisterMetaType<QSharedPointer<t_dral_settings>>("QSharedPointer<t_dral_settings>");
    qRegisterMetaType<QSharedPointer<ConnectionInfo>>("QSharedPointer<Dral_ICPConnection::ConnectionInfo>");
    qRegisterMetaType<QSharedPointer<Waveform>>("QSharedPointer<Dral_ICPConnection::Waveform>");
    qRegisterMetaType<QSharedPointer<Spectr>>("QSharedPointer<Dral_ICPConnection::Spectr>");
    qRegisterMetaType<t_DRAL_Type>("t_DRAL_Type");
}

Dral_ICPConnection::~Dral_ICPConnection()
{
    // The owner closes the link first; this only releases what is left.
    if (m_modbusCtx) {
        if (m_socket >= 0)
            modbus_close(m_modbusCtx);
        modbus_free(m_modbusCtx);
    }
}

void Dral_ICPConnection::shutdown()
{
    m_shuttingDown = true;
    QMutexLocker lock(&m_stateMutex);
    // The socket stays open (and its number ours) until disconnectModule takes m_stateMutex.
    if (m_socket >= 0)
        ::shutdown(m_socket, SHUT_RDWR);
}

QString Dral_ICPConnection::deviceName() const
{
    QMutexLocker lock(&m_stateMutex);
    return m_deviceName;
}

QString Dral_ICPConnection::deviceInfo() const
{
    QMutexLocker lock(&m_stateMutex);
    return m_deviceInfo;
}

QString Dral_ICPConnection::firmwareVersion() const
{
    QMutexLocker lock(&m_stateMutex);
    return m_firmwareVersion;
}

QString Dral_ICPConnection::extraInfo() const
{
    QMutexLocker lock(&m_stateMutex);
    return m_extraInfo;
}

QSharedPointer<Dral_ICPConnection::ConnectionInfo> Dral_ICPConnection::storedInfo() const
{
    QMutexLocker lock(&m_stateMutex);
    return m_storedInfo;
}

QString Dral_ICPConnection::opOpenConnection() const
{
    return tr("Open connection");
}
QString Dral_ICPConnection::opCloseConnection() const
{
    return tr("Close connection");
}
QString Dral_ICPConnection::opReadConfig() const
{
    return tr("Read module configuration");
}
QString Dral_ICPConnection::opWriteConfig() const
{
    return tr("Write module configuration");
}
QString Dral_ICPConnection::opModuleRestart() const
{
    return tr("Restart module");
}
QString Dral_ICPConnection::opWaveformRead() const
{
    return tr("Read waveform");
}
QString Dral_ICPConnection::opSpectrRead() const
{
    return tr("Read spectr");
}
QString Dral_ICPConnection::opReadInfo() const
{
    return tr("Read device info");
}
QString Dral_ICPConnection::opStageWait() const
{
    return tr("Wait...");
}

// One Modbus request under the mutex; it succeeds only when libmodbus reports
// exactly the expected register count.
template <typename Request> bool Dral_ICPConnection::request(int expected, Request&& req)
{
    QMutexLocker lock(&m_ioMutex);
    if (!m_modbusCtx || m_shuttingDown)
        return false;
    const int rc = req(m_modbusCtx);
    if (rc == expected)
        return true;
    qCDebug(lcModuleLink) << "request failed:" << modbus_strerror(errno);
    // Drop whatever a confused peer left on the socket so the next request starts clean.
    modbus_flush(m_modbusCtx);
    return false;
}

bool Dral_ICPConnection::noteFailure(unsigned addr, bool ok)
{
    if (!ok)
        m_lastFailedRegister = addr;
    return ok;
}

bool Dral_ICPConnection::regsRead(unsigned addr, unsigned cnt, quint16* vals)
{
    qCDebug(lcModuleLink) << "read" << Qt::hex << addr << Qt::dec << cnt;
    return noteFailure(addr, request(int(cnt), [&](modbus_t* ctx) {
                           return modbus_read_input_registers(ctx, int(addr - 1), int(cnt), vals);
                       }));
}

bool Dral_ICPConnection::regsWrite(unsigned addr, unsigned cnt, const quint16* vals)
{
    qCDebug(lcModuleLink) << "write" << Qt::hex << addr << Qt::dec << cnt;
    return noteFailure(addr, request(int(cnt), [&](modbus_t* ctx) {
                           return modbus_write_registers(ctx, int(addr - 1), int(cnt), vals);
                       }));
}

bool Dral_ICPConnection::regsRW(unsigned wr_addr, unsigned wr_cnt, const quint16* wr_vals, unsigned rd_addr,
                                unsigned rd_cnt, quint16* rd_vals)
{
    qCDebug(lcModuleLink) << "write+read" << Qt::hex << wr_addr << rd_addr << Qt::dec << wr_cnt << rd_cnt;
    return noteFailure(wr_addr, request(int(rd_cnt), [&](modbus_t* ctx) {
                           return modbus_write_and_read_registers(ctx, int(wr_addr - 1), int(wr_cnt), wr_vals,
                                                                  int(rd_addr - 1), int(rd_cnt), rd_vals);
                       }));
}

bool Dral_ICPConnection::regsReadArr(unsigned addr, unsigned cnt, quint16* vals)
{
    for (unsigned done = 0; done < cnt;) {
        const unsigned chunk = qMin(cnt - done, unsigned(MR::MaxReadCount));
        if (!regsRead(addr + done, chunk, vals + done))
            return false;
        done += chunk;
    }
    return true;
}

bool Dral_ICPConnection::regsWriteArr(unsigned addr, unsigned cnt, const quint16* vals)
{
    for (unsigned done = 0; done < cnt;) {
        const unsigned chunk = qMin(cnt - done, unsigned(MR::MaxWriteCount));
        if (!regsWrite(addr + done, chunk, vals + done))
            return false;
        done += chunk;
    }
    return true;
}

bool Dral_ICPConnection::connectModule(const QSharedPointer<ConnectionInfo>& info, bool readCfg,
                                       QString& errText)
{
    disconnectModule();
    m_openFailure = OpenFailure::None;
    m_deviceMode = -1;

    bool linked = false;
    {
        QMutexLocker lock(&m_ioMutex);
        if (info && info->kind == 0) {
            const QByteArray node = info->address.toLocal8Bit();
            const QByteArray service = QByteArray::number(info->port);
            m_modbusCtx = modbus_new_tcp_pi(node.constData(), service.constData());
        }
        if (!m_modbusCtx || m_shuttingDown) {
            m_openFailure = OpenFailure::NoContext;
            return false;
        }
        const int timeoutMs = m_responseTimeoutMs.load();
        modbus_set_response_timeout(m_modbusCtx, uint32_t(timeoutMs / 1000),
                                    uint32_t(timeoutMs % 1000 * 1000));
        linked = modbus_connect(m_modbusCtx) == 0;
        if (linked) {
            QMutexLocker stateLock(&m_stateMutex);
            m_socket = modbus_get_socket(m_modbusCtx);
        }
    }
    // A shutdown that came during the connect found no socket to end yet.
    if (!linked || m_shuttingDown) {
        qCDebug(lcModuleLink) << "connect failed:" << modbus_strerror(errno);
        errText = tr("Cannot setup connection to module");
        m_openFailure = OpenFailure::Unreachable;
        disconnectModule();
        return false;
    }

    OpenFailure identityFailure = OpenFailure::None;
    if (identifyModule(errText, &identityFailure)) {
        quint16 mode = 0;
        if (!regsRead(MR::DeviceMode, 1, &mode)) {
            errText = tr("Cannot read device mode");
            m_openFailure = OpenFailure::ModeUnreadable;
        } else {
            m_deviceMode = mode;
            if (mode != MR::WorkMode) {
                errText = tr("Device is not in work mode");
                m_openFailure = OpenFailure::NotInWorkMode;
            }
        }
    } else {
        m_openFailure = identityFailure;
    }
    if (!errText.isEmpty()) {
        disconnectModule();
        return false;
    }

    {
        QMutexLocker lock(&m_stateMutex);
        m_storedInfo = info;
    }
    if (m_shuttingDown) {
        disconnectModule();
        return false;
    }
    m_readCfgOnOpen = readCfg;
    m_commSettingsChanged = false;
    m_connected = true;
    m_checkTimer = new QTimer(this);
    m_checkTimer->setInterval(kCheckIntervalMs);
    m_checkTimer->setSingleShot(true);
    connect(m_checkTimer, &QTimer::timeout, this, &Dral_ICPConnection::checkConnection);
    m_checkTimer->start();
    emit opened();
    return true;
}

void Dral_ICPConnection::disconnectModule()
{
    bool hadContext = false;
    {
        QMutexLocker lock(&m_ioMutex);
        if (m_checkTimer) {
            m_checkTimer->stop();
            m_checkTimer->deleteLater(); // may be the sender of the running check
            m_checkTimer = nullptr;
        }
        if (m_modbusCtx) {
            bool socketOpen = false;
            {
                // Before the close, so that shutdown() never touches a number the system may reuse.
                QMutexLocker stateLock(&m_stateMutex);
                socketOpen = m_socket >= 0;
                m_socket = -1;
            }
            if (socketOpen)
                modbus_close(m_modbusCtx);
            m_connected = false;
            modbus_free(m_modbusCtx);
            m_modbusCtx = nullptr;
            hadContext = true;
        }
    }
    if (hadContext)
        emit closed();
}

bool Dral_ICPConnection::identifyModule(QString& errText, OpenFailure* failure)
{
    quint16 regs[MR::IdentityCount] = {};
    if (!regsRead(MR::Identity, MR::IdentityCount, regs)) {
        errText = tr("Cannot read device information");
        if (failure)
            *failure = OpenFailure::IdentityUnreadable;
        return false;
    }
    QByteArray block(MR::IdentityBytes, '\0');
    for (unsigned k = 0; k < MR::IdentityCount; ++k) {
        block[int(2 * k)] = char(regs[k] & 0xFF);
        block[int(2 * k + 1)] = char(regs[k] >> 8);
    }

    const QString name = identityText(block, MR::TypeNameOffset);
    const t_DRAL_Type type = typeFromName(name);
    {
        QMutexLocker lock(&m_stateMutex);
        m_deviceName = name;
        if (type != DRAL_TYPE_NONE) {
            m_deviceInfo = identityText(block, MR::DeviceInfoOffset);
            m_firmwareVersion = identityText(block, MR::FirmwareOffset);
            m_extraInfo = identityText(block, MR::ExtraInfoOffset);
        }
    }
    m_moduleType = type;
    if (type == DRAL_TYPE_NONE) {
        errText = tr("Unsupported device type") + QStringLiteral(": ") + name;
        if (failure)
            *failure = OpenFailure::UnsupportedType;
        return false;
    }
    emit module_type_change(type);
    return true;
}

bool Dral_ICPConnection::checkConnection()
{
    if (!m_connected)
        return false;
    quint16 regs[MR::LinkCheckCount];
    if (regsRead(MR::Identity, MR::LinkCheckCount, regs)) {
        if (m_checkTimer)
            m_checkTimer->start();
        return true;
    }
    if (!m_shuttingDown)
        emit error(tr("Module connection lost"));
    disconnectModule();
    return false;
}

bool Dral_ICPConnection::open(QSharedPointer<ConnectionInfo> info, bool readCfg)
{
    QString errText;
    emit opStart(opOpenConnection());
    const bool ok = connectModule(info, readCfg, errText);
    emit opFinish(opOpenConnection(), ok, errText);
    if (ok) {
        if (readCfg)
            readSettings();
        emit openOpFinished();
    }
    return ok;
}

void Dral_ICPConnection::reopen()
{
    const QSharedPointer<ConnectionInfo> info = storedInfo();
    if (info)
        open(info, m_readCfgOnOpen);
}

void Dral_ICPConnection::close()
{
    emit opStart(opCloseConnection());
    disconnectModule();
    emit opFinish(opCloseConnection(), true);
}

bool Dral_ICPConnection::readInfo()
{
    QString errText;
    emit opStart(opReadInfo());
    const bool ok = identifyModule(errText);
    emit opFinish(opReadInfo(), finishFlag(ok), errText);
    return ok;
}
