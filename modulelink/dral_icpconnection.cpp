/*
 * Runs one Modbus TCP link to a module through libmodbus. open wraps connectModule between beginOp
 * and endOp. connectModule creates the context, connects, identifies the module and requires work
 * mode; only then does it store the connection info and start a single-shot check timer that each
 * successful check rearms. Every register access goes through request under m_ioMutex.
 * m_stateMutex guards the texts, the infos and the socket number, so other threads can read them
 * and shutdown can break a blocked request. disconnectModule is where the link is torn down and
 * closed is emitted.
 */
#include "dral_icpconnection.h"

#include "moduleidentity.h"
#include "modulelinklog.h"
#include "moduleregisters.h"

#include <QTimer>

#include <modbus.h>

#include <cerrno>

#include <sys/socket.h>

namespace MR = ModuleRegisters;

namespace {
// The gap between link checks; the timer is single-shot and rearmed only after a check succeeds,
// so checks never pile up.
constexpr int kCheckIntervalMs = 1000;
} // namespace

Dral_ICPConnection::Dral_ICPConnection(QObject* parent) : QObject(parent)
{
    // Registered under the exact names the signals and slots spell out, so these types can cross
    // threads in queued connections.
    qRegisterMetaType<QSharedPointer<t_dral_settings>>("QSharedPointer<t_dral_settings>");
    qRegisterMetaType<QSharedPointer<ConnectionInfo>>("QSharedPointer<Dral_ICPConnection::ConnectionInfo>");
    qRegisterMetaType<QSharedPointer<Waveform>>("QSharedPointer<Dral_ICPConnection::Waveform>");
    qRegisterMetaType<QSharedPointer<Spectr>>("QSharedPointer<Dral_ICPConnection::Spectr>");
    qRegisterMetaType<t_DRAL_Type>("t_DRAL_Type");
    qRegisterMetaType<ModuleOp>("ModuleOp");
    qRegisterMetaType<ModuleOpResult>("ModuleOpResult");
}

Dral_ICPConnection::~Dral_ICPConnection()
{
    // The owner closes the link first; this only releases what is left.
    if (m_modbusCtx) {
        // modbus_close runs only when a socket is recorded as open; the context is freed either
        // way.
        if (m_socket >= 0)
            modbus_close(m_modbusCtx);
        modbus_free(m_modbusCtx);
    }
}

void Dral_ICPConnection::shutdown()
{
    // Raised before the lock. A request that starts now checks the flag under m_ioMutex and fails
    // at once with ENOTCONN, while the socket shutdown makes a read that is already blocked
    // return.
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

QSharedPointer<Dral_ICPConnection::ConnectionInfo> Dral_ICPConnection::attemptedInfo() const
{
    QMutexLocker lock(&m_stateMutex);
    return m_attemptedInfo;
}

// There is no default case, so a value outside the enum falls through to an empty text.
QString Dral_ICPConnection::opText(ModuleOp op)
{
    switch (op) {
    case ModuleOp::OpenConnection:
        return tr("Open connection");
    case ModuleOp::CloseConnection:
        return tr("Close connection");
    case ModuleOp::ReadInfo:
        return tr("Read device info");
    case ModuleOp::ReadConfig:
        return tr("Read module configuration");
    case ModuleOp::WriteConfig:
        return tr("Write module configuration");
    case ModuleOp::Restart:
        return tr("Restart module");
    case ModuleOp::ReadWaveform:
        return tr("Read waveform");
    case ModuleOp::ReadSpectrum:
        return tr("Read spectr");
    }
    return QString();
}

QString Dral_ICPConnection::opOpenConnection() const
{
    return opText(ModuleOp::OpenConnection);
}
QString Dral_ICPConnection::opCloseConnection() const
{
    return opText(ModuleOp::CloseConnection);
}
QString Dral_ICPConnection::opReadConfig() const
{
    return opText(ModuleOp::ReadConfig);
}
QString Dral_ICPConnection::opWriteConfig() const
{
    return opText(ModuleOp::WriteConfig);
}
QString Dral_ICPConnection::opModuleRestart() const
{
    return opText(ModuleOp::Restart);
}
QString Dral_ICPConnection::opWaveformRead() const
{
    return opText(ModuleOp::ReadWaveform);
}
QString Dral_ICPConnection::opSpectrRead() const
{
    return opText(ModuleOp::ReadSpectrum);
}
QString Dral_ICPConnection::opReadInfo() const
{
    return opText(ModuleOp::ReadInfo);
}
QString Dral_ICPConnection::opStageWait() const
{
    return tr("Wait...");
}

void Dral_ICPConnection::beginOp(ModuleOp op)
{
    emit opStart(opText(op));
    emit opStarted(op);
}

void Dral_ICPConnection::endOp(ModuleOp op, bool ok, const QString& error, bool transfer)
{
    ModuleOpResult result;
    result.op = op;
    // A failed transfer whose link is gone ends as NoLink, not Failed: readInfo without a link
    // fails its read with ENOTCONN and ends as NoLink. open passes transfer false, so its failures
    // are always Failed.
    result.status = ok                           ? ModuleOpResult::Done
                    : transfer && !isConnected() ? ModuleOpResult::NoLink
                                                 : ModuleOpResult::Failed;
    if (result.status == ModuleOpResult::Failed)
        result.error = error;
    if (op == ModuleOp::WriteConfig)
        result.writeBreak = m_writeBreak.load();
    // The text's report calls a transfer without a link finished: its connection error said it all.
    emit opFinish(opText(op), result.status != ModuleOpResult::Failed, error);
    emit opEnded(result);
}

// One Modbus request under the mutex; it succeeds only when libmodbus reports
// exactly the expected register count.
template <typename Request> bool Dral_ICPConnection::request(int expected, Request&& req)
{
    // One request at a time: the context is shared by the check timer's reads and by every
    // transfer.
    QMutexLocker lock(&m_ioMutex);
    if (!m_modbusCtx || m_shuttingDown) {
        m_requestErrno = ENOTCONN;
        return false;
    }
    const int rc = req(m_modbusCtx);
    // libmodbus returns the number of registers handled or -1, so a short answer also counts as a
    // failure.
    if (rc == expected)
        return true;
    // errno is saved before the debug output or the flush can change it; requestFailure reads it
    // to tell a timeout from other failures.
    m_requestErrno = errno;
    qCDebug(lcModuleLink) << "request failed:" << modbus_strerror(m_requestErrno);
    // Drop whatever a confused peer left on the socket so the next request starts clean.
    modbus_flush(m_modbusCtx);
    return false;
}

// Keeps the start register of the latest failure; a later success leaves it unchanged.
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
                           // Register addresses here count from 1, while libmodbus takes the
                           // protocol offset, which is one less.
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
    // Success means the read half returned rd_cnt registers; a failure is recorded at the write
    // address.
    return noteFailure(wr_addr, request(int(rd_cnt), [&](modbus_t* ctx) {
                           return modbus_write_and_read_registers(ctx, int(wr_addr - 1), int(wr_cnt), wr_vals,
                                                                  int(rd_addr - 1), int(rd_cnt), rd_vals);
                       }));
}

bool Dral_ICPConnection::regsReadArr(unsigned addr, unsigned cnt, quint16* vals)
{
    // Splits a long read into requests of at most MR::MaxReadCount registers, the last one taking
    // the remainder. A failure stops at once and leaves the earlier chunks in vals; a cnt of 0
    // sends nothing and succeeds.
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
    // Chunks writes the same way with MR::MaxWriteCount; after a failure the chunks before it stay
    // written on the module.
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
    // Any previous link is torn down first, emitting closed if there was one, so the new context
    // never replaces a live one.
    disconnectModule();
    m_openFailure = OpenFailure::None;
    m_deviceMode = -1;
    const QString endpoint = info ? info->endpoint() : QString();
    {
        QMutexLocker lock(&m_stateMutex);
        // Recorded before the attempt, so attemptedInfo names this target even when the open
        // fails.
        m_attemptedInfo = info;
    }
    // Every failure after the context exists goes through here: it records the reason, builds the
    // text with the endpoint and frees the context.
    const auto fail = [&](OpenFailure failure) {
        m_openFailure = failure;
        errText = openFailureText(failure, endpoint);
        disconnectModule();
        return false;
    };

    bool linked = false;
    int connectErrno = 0;
    {
        QMutexLocker lock(&m_ioMutex);
        // Only kind 0 gets a context; any other kind, or a null info, ends as NoContext.
        if (info && info->kind == 0) {
            const QByteArray node = info->address.toLocal8Bit();
            const QByteArray service = QByteArray::number(info->port);
            m_modbusCtx = modbus_new_tcp_pi(node.constData(), service.constData());
        }
        if (!m_modbusCtx || m_shuttingDown) {
            m_openFailure = OpenFailure::NoContext;
            errText = openFailureText(OpenFailure::NoContext, endpoint);
            return false;
        }
        const int timeoutMs = m_responseTimeoutMs.load();
        // The timeout is split into seconds and microseconds: 2500 ms gives 2 s and 500000 µs.
        modbus_set_response_timeout(m_modbusCtx, uint32_t(timeoutMs / 1000),
                                    uint32_t(timeoutMs % 1000 * 1000));
        linked = modbus_connect(m_modbusCtx) == 0;
        // Taken right away, before anything else can change errno.
        connectErrno = errno;
        if (linked) {
            // m_stateMutex is taken inside m_ioMutex, the same order disconnectModule uses.
            // shutdown takes only m_stateMutex, so it can reach the socket while a request holds
            // m_ioMutex.
            QMutexLocker stateLock(&m_stateMutex);
            m_socket = modbus_get_socket(m_modbusCtx);
        }
    }
    // A shutdown that came during the connect found no socket to end yet.
    if (!linked || m_shuttingDown) {
        qCDebug(lcModuleLink) << "connect failed:" << modbus_strerror(connectErrno);
        // Refused only when the connect itself failed with ECONNREFUSED; other errors, and a
        // shutdown after a successful connect, read as NoAnswer.
        return fail(linked || connectErrno != ECONNREFUSED ? OpenFailure::NoAnswer : OpenFailure::Refused);
    }

    OpenFailure identityFailure = OpenFailure::None;
    if (!identifyModule(errText, &identityFailure))
        return fail(identityFailure);
    quint16 mode = 0;
    if (!regsRead(MR::DeviceMode, 1, &mode))
        return fail(requestFailure(OpenFailure::ModeUnreadable));
    m_deviceMode = mode;
    // A module that answers but is in another mode, such as its boot loader, is refused;
    // m_deviceMode keeps that mode for the message and for deviceMode().
    if (mode != MR::WorkMode)
        return fail(OpenFailure::NotInWorkMode);

    {
        QMutexLocker lock(&m_stateMutex);
        // Stored only now, so storedInfo and reopen name a module that passed every check.
        m_storedInfo = info;
    }
    // A shutdown that came during the identity or mode reads still ends the open here.
    if (m_shuttingDown) {
        disconnectModule();
        return false;
    }
    m_readCfgOnOpen = readCfg;
    m_commSettingsChanged = false;
    m_connected = true;
    // Created anew for each link and parented to this object; disconnectModule stops it and
    // deletes it later.
    m_checkTimer = new QTimer(this);
    m_checkTimer->setInterval(kCheckIntervalMs);
    m_checkTimer->setSingleShot(true);
    connect(m_checkTimer, &QTimer::timeout, this, &Dral_ICPConnection::checkConnection);
    m_checkTimer->start();
    emit opened();
    return true;
}

// A request that ran out of time met no answer; any other failure came from
// something that answers, but not as a module of this family does.
Dral_ICPConnection::OpenFailure Dral_ICPConnection::requestFailure(OpenFailure otherwise) const
{
    QMutexLocker lock(&m_ioMutex);
    // m_requestErrno is written under m_ioMutex in request, so it is read under the same lock.
    return m_requestErrno == ETIMEDOUT ? OpenFailure::NoAnswer : otherwise;
}

QString Dral_ICPConnection::openFailureText(OpenFailure failure, const QString& endpoint) const
{
    switch (failure) {
    case OpenFailure::None:
        break;
    case OpenFailure::NoContext:
        return tr("Cannot set up a Modbus TCP link to %1.").arg(endpoint);
    case OpenFailure::Refused:
        return tr("%1 refused the connection: nothing accepts Modbus TCP connections at this address and "
                  "port.")
            .arg(endpoint);
    case OpenFailure::NoAnswer:
        return tr("No answer from %1: the module is switched off, not plugged in or at another address.")
            .arg(endpoint);
    case OpenFailure::IdentityUnreadable:
        return tr("%1 answers, but is not a module of this family: it gives no identity.").arg(endpoint);
    case OpenFailure::UnsupportedType:
        // Uses the name identifyModule stored, which is kept even for a type it does not support.
        return tr("%1 answers, but is not a module of this family: its device type is \"%2\".")
            .arg(endpoint, deviceName());
    case OpenFailure::ModeUnreadable:
        return tr("%1 answers, but is not a module of this family: it gives no device mode.").arg(endpoint);
    case OpenFailure::NotInWorkMode:
        if (m_deviceMode == MR::BootLoaderMode)
            return tr("The module at %1 is in its boot loader, not in work mode: it does not protect the "
                      "machine until its firmware is updated.")
                .arg(endpoint);
        return tr("The module at %1 is not in work mode (device mode %2).")
            .arg(endpoint)
            .arg(m_deviceMode.load());
    }
    return QString();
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
            // m_connected falls and the context goes null while m_ioMutex is still held, so a
            // request waiting on the lock fails with ENOTCONN.
            m_connected = false;
            modbus_free(m_modbusCtx);
            m_modbusCtx = nullptr;
            hadContext = true;
        }
    }
    // closed is emitted outside the lock and only when a context existed, so a second disconnect
    // emits nothing.
    if (hadContext)
        emit closed();
}

bool Dral_ICPConnection::identifyModule(QString& errText, OpenFailure* failure)
{
    quint16 regs[MR::IdentityCount] = {};
    if (!regsRead(MR::Identity, MR::IdentityCount, regs)) {
        errText = tr("Cannot read device information");
        if (failure)
            *failure = requestFailure(OpenFailure::IdentityUnreadable);
        return false;
    }
    // The type name is stored for every type, for the unsupported-type message; the other texts
    // change only for a supported module and otherwise keep their previous values.
    const ModuleIdentity identity = ModuleIdentity::fromRegisters(regs);
    const QString& name = identity.typeName;
    const t_DRAL_Type type = identity.type;
    {
        QMutexLocker lock(&m_stateMutex);
        m_deviceName = name;
        if (identity.isSupported()) {
            m_deviceInfo = identity.info;
            m_firmwareVersion = identity.firmware;
            m_extraInfo = identity.extraInfo;
        }
    }
    // m_moduleType follows every successful identity read, so an unsupported module leaves it at
    // DRAL_TYPE_NONE.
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
    // As a public slot it can also be called directly; without a link it does nothing.
    if (!m_connected)
        return false;
    quint16 regs[MR::LinkCheckCount];
    // A read of the identity registers shows that the module still answers; a success rearms the
    // single-shot timer.
    if (regsRead(MR::Identity, MR::LinkCheckCount, regs)) {
        if (m_checkTimer)
            m_checkTimer->start();
        return true;
    }
    // A shutdown makes this read fail on purpose, so it is not reported as a lost connection.
    if (!m_shuttingDown) {
        const QSharedPointer<ConnectionInfo> info = storedInfo();
        emit error(tr("Module connection lost (%1)").arg(info ? info->endpoint() : QString()));
    }
    disconnectModule();
    return false;
}

bool Dral_ICPConnection::open(QSharedPointer<ConnectionInfo> info, bool readCfg)
{
    QString errText;
    beginOp(ModuleOp::OpenConnection);
    const bool ok = connectModule(info, readCfg, errText);
    // transfer is false, so a failed open ends as Failed, never as NoLink.
    endOp(ModuleOp::OpenConnection, ok, errText, false);
    if (ok) {
        // The configuration is read after the open's endOp and before openOpFinished.
        if (readCfg)
            readSettings();
        emit openOpFinished();
    }
    return ok;
}

void Dral_ICPConnection::reopen()
{
    // Nothing happens before a first successful open, since only that stores the info; the readCfg
    // choice of that open is used again.
    const QSharedPointer<ConnectionInfo> info = storedInfo();
    if (info)
        open(info, m_readCfgOnOpen);
}

void Dral_ICPConnection::close()
{
    beginOp(ModuleOp::CloseConnection);
    // Reports success whether or not a link was open.
    disconnectModule();
    endOp(ModuleOp::CloseConnection, true);
}

bool Dral_ICPConnection::readInfo()
{
    QString errText;
    beginOp(ModuleOp::ReadInfo);
    // Passes no failure pointer, so only the text is reported; a read without a link ends as
    // NoLink.
    const bool ok = identifyModule(errText);
    endOp(ModuleOp::ReadInfo, ok, errText);
    return ok;
}
