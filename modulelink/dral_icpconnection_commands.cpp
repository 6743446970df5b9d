// Configuration transfer and module commands of the connection worker.
#include "dral_icpconnection.h"

#include "modulelinklog.h"
#include "moduleregisters.h"

#include <QThread>

#include <modbus.h>

namespace MR = ModuleRegisters;

namespace {
constexpr int kRestartStepMs = 50;
}

bool Dral_ICPConnection::writeSignature(unsigned reg, const std::array<quint8, 8>& signature)
{
    quint16 regs[MR::SignatureCount];
    for (unsigned k = 0; k < MR::SignatureCount; ++k)
        regs[k] = quint16(signature[2 * k] | signature[2 * k + 1] << 8);
    return regsWrite(reg, MR::SignatureCount, regs);
}

bool Dral_ICPConnection::writeCommitWord(quint32 word)
{
    const quint16 regs[2] = {quint16(word & 0xFFFF), quint16(word >> 16)};
    return regsWrite(MR::Commit, 2, regs);
}

// A second commit word answered with a Modbus exception was refused by the
// module; one that met no proper answer may have been taken.
bool Dral_ICPConnection::commitRefused() const
{
    QMutexLocker lock(&m_ioMutex);
    return m_requestErrno > MODBUS_ENOBASE && m_requestErrno <= EMBXGTAR;
}

bool Dral_ICPConnection::readSettings()
{
    beginOp(ModuleOp::ReadConfig);
    bool ok = false;
    const t_DRAL_Type type = moduleType();
    if (type == DRAL_TYPE_ICP || type == DRAL_TYPE_REL || type == DRAL_TYPE_PROX) {
        auto image = QSharedPointer<t_dral_settings>::create();
        std::array<quint16, t_dral_settings::RegisterCount> regs{};
        ok = regsReadArr(MR::SettingsRead, t_dral_settings::RegisterCount, regs.data());
        if (ok) {
            image->fromRegisters(regs.data());
            emit readSettingsDone(image);
        }
    }
    endOp(ModuleOp::ReadConfig, ok);
    return ok;
}

bool Dral_ICPConnection::writeSettings(QSharedPointer<t_dral_settings> settings)
{
    beginOp(ModuleOp::WriteConfig);
    bool ok = false;
    m_writeBreak = WriteBreak::BeforeCommit;
    if (settings) {
        std::array<quint16, t_dral_settings::RegisterCount> regs{};
        settings->toRegisters(regs.data());
        // A partly written image is never committed: each step runs only when the previous one succeeded.
        const bool armed = regsWriteArr(MR::SettingsWrite, t_dral_settings::RegisterCount, regs.data()) &&
                           writeCommitWord(MR::CommitWord1);
        ok = armed && writeCommitWord(MR::CommitWord2);
        if (ok)
            m_writeBreak = WriteBreak::None;
        else if (armed && !commitRefused())
            m_writeBreak = WriteBreak::AfterCommit;
        quint16 changed = 0;
        if (ok && regsRead(MR::CommChanged, 1, &changed))
            m_commSettingsChanged = changed != 0;
        if (ok)
            emit settingsWritten();
    }
    // Without a link the connection error has told the break already.
    endOp(ModuleOp::WriteConfig, ok, ok || !isConnected() ? QString() : WriteBreak::text(m_writeBreak));
    return ok;
}

bool Dral_ICPConnection::reboot(QSharedPointer<ConnectionInfo> info)
{
    beginOp(ModuleOp::Restart);
    QString errText;
    bool ok = writeSignature(MR::Command, MR::RestartSignature);
    if (ok) {
        emit opProgress(10, 500, opCloseConnection());
        disconnectModule();
        emit opProgress(15, 500, opStageWait());
        // In short steps, so that a shutdown does not wait for the whole restart.
        for (int waited = 0; waited < m_restartWaitMs && !m_shuttingDown; waited += kRestartStepMs)
            QThread::msleep(ulong(qMin(kRestartStepMs, m_restartWaitMs - waited)));
        emit opProgress(50, 500, opOpenConnection());
        ok = connectModule(info ? info : storedInfo(), m_readCfgOnOpen, errText);
    }
    endOp(ModuleOp::Restart, ok, errText, false);
    return ok;
}

bool Dral_ICPConnection::enterBoot()
{
    const bool ok = writeSignature(MR::Command, MR::BootSignature);
    if (ok)
        disconnectModule();
    return ok;
}

bool Dral_ICPConnection::enterTestMode()
{
    return writeSignature(MR::TestModeCommand, MR::TestModeSignature);
}
