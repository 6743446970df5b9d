/*
 * Drives one Dral_ICPConnection worker on a thread of its own and turns its operations into
 * ModuleResult values. Each request goes out as a queued signal after begin() records the pending
 * operation name and the completion callback. The worker's opFinish comes back queued and is
 * matched against that name; onFinish then classifies it, using the image and the close notices
 * that arrived before it. run() blocks the caller in a local event loop until the callback fires,
 * so operations run one at a time.
 */
#include "modulesession.h"

#include <QEventLoop>

using Info = Dral_ICPConnection::ConnectionInfo;
using Failure = Dral_ICPConnection::OpenFailure;

namespace {
QString registerText(unsigned reg)
{
    // For example, 164 gives "0x00A4", and values above 0xFFFF keep all their digits.
    return "0x" + QString::number(reg, 16).toUpper().rightJustified(4, '0');
}
} // namespace

ModuleSession::ModuleSession(const ModuleAddress& address, int timeoutMs, QObject* parent)
    : QObject(parent), m_address(address)
{
    m_worker.setResponseTimeout(timeoutMs);
    connect(this, &ModuleSession::openReq, &m_worker, &Dral_ICPConnection::open, Qt::QueuedConnection);
    connect(this, &ModuleSession::readReq, &m_worker, &Dral_ICPConnection::readSettings,
            Qt::QueuedConnection);
    connect(this, &ModuleSession::writeReq, &m_worker, &Dral_ICPConnection::writeSettings,
            Qt::QueuedConnection);
    connect(this, &ModuleSession::rebootReq, &m_worker, &Dral_ICPConnection::reboot, Qt::QueuedConnection);
    connect(&m_worker, &Dral_ICPConnection::opFinish, this, &ModuleSession::onFinish, Qt::QueuedConnection);
    // The image is only held here; onFinish adopts it when the read finishes, so it must arrive
    // before opFinish.
    connect(
        &m_worker, &Dral_ICPConnection::readSettingsDone, this,
        [this](QSharedPointer<t_dral_settings> image) { m_received = image; }, Qt::QueuedConnection);
    connect(
        &m_worker, &Dral_ICPConnection::closed, this,
        [this] {
            // A close with no operation pending is not counted against the next operation.
            if (!m_pendingOp.isEmpty())
                m_closedDuringOp = true;
        },
        Qt::QueuedConnection);
    m_thread.start();
    m_worker.moveToThread(&m_thread);
}

ModuleSession::~ModuleSession()
{
    // Blocks until close has run on the worker thread, so calling this from that thread would
    // deadlock.
    QMetaObject::invokeMethod(&m_worker, "close", Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
}

void ModuleSession::begin(const QString& op, Done done)
{
    m_pendingOp = op;
    m_done = std::move(done);
    m_closedDuringOp = false;
    // This is the register that last failed before the operation; transferFailure compares against
    // it to tell whether this operation failed at a register.
    m_failedBefore = m_worker.lastFailedRegister();
    m_received.reset();
}

void ModuleSession::open(Done done)
{
    begin(m_worker.opOpenConnection(), std::move(done));
    emit openReq(QSharedPointer<Info>::create(m_address.host, m_address.port), false);
}

void ModuleSession::readImage(Done done)
{
    begin(m_worker.opReadConfig(), std::move(done));
    emit readReq();
}

void ModuleSession::writeImage(const QSharedPointer<t_dral_settings>& image, Done done)
{
    begin(m_worker.opWriteConfig(), std::move(done));
    emit writeReq(image);
}

void ModuleSession::restart(const ModuleAddress& to, Done done)
{
    begin(m_worker.opModuleRestart(), std::move(done));
    // The new address is kept before the reboot request goes out.
    m_address = to;
    emit rebootReq(QSharedPointer<Info>::create(to.host, to.port));
}

ModuleResult ModuleSession::run(const std::function<void(Done)>& operation)
{
    QEventLoop loop;
    ModuleResult result;
    bool finished = false;
    operation([&](const ModuleResult& r) {
        result = r;
        finished = true;
        loop.quit();
    });
    // If the callback already ran inside operation, exec is never entered; otherwise the loop is
    // re-entered until the callback has run.
    while (!finished)
        loop.exec();
    return result;
}

void ModuleSession::onFinish(const QString& op, bool ok, const QString& errText)
{
    // A finish for another operation, or when none is pending, is ignored.
    if (op != m_pendingOp)
        return;
    ModuleResult result;
    if (op == m_worker.opOpenConnection()) {
        if (!ok)
            result = openFailure(errText);
    } else if (op == m_worker.opReadConfig()) {
        // A read counts as failed when no image came, whatever ok says.
        if (m_received)
            m_image = m_received;
        else
            result = transferFailure();
    } else if (op == m_worker.opWriteConfig()) {
        // The worker reports a transfer cut by a lost link as finished; the close tells it apart.
        if (!ok || m_closedDuringOp) {
            result = transferFailure();
            const QString broke = WriteBreak::text(m_worker.lastWriteBreak());
            if (!broke.isEmpty())
                result.message += ". " + broke;
        }
    } else if (op == m_worker.opModuleRestart() && !ok) {
        // Still being connected means the module refused the restart; otherwise, reconnecting to
        // the new address failed.
        if (m_worker.isConnected()) {
            result = transferFailure();
            result.message = "restart refused: " + result.message;
        } else {
            result = openFailure(errText);
            result.message = "after the restart: " + result.message;
        }
    }
    m_pendingOp.clear();
    m_received.reset();
    // The callback is taken out first so it can start the next operation, whose begin() sets a new
    // m_done.
    const Done done = std::move(m_done);
    m_done = nullptr;
    if (done)
        done(result);
}

ModuleResult ModuleSession::openFailure(const QString& errText) const
{
    switch (m_worker.lastOpenFailure()) {
    case Failure::NoContext:
        return ModuleResult::failure(ModuleResult::Unreachable,
                                     "unreachable: cannot create a Modbus TCP link");
    case Failure::IdentityUnreadable:
    case Failure::ModeUnreadable:
        return transferFailure();
    case Failure::UnsupportedType:
        return ModuleResult::failure(ModuleResult::UnsupportedType,
                                     QString("unsupported module type \"%1\"").arg(m_worker.deviceName()));
    case Failure::NotInWorkMode:
        return ModuleResult::failure(ModuleResult::NotInWorkMode,
                                     QString("not in work mode (device mode %1)").arg(m_worker.deviceMode()));
    case Failure::Refused:
        return ModuleResult::failure(ModuleResult::Unreachable, "unreachable: connection refused");
    case Failure::NoAnswer:
        return ModuleResult::failure(ModuleResult::Unreachable, "unreachable: no answer");
    case Failure::None:
        break;
    }
    // Failure::None falls back to errText, or to "no connection" when errText is empty.
    return ModuleResult::failure(ModuleResult::Unreachable,
                                 "unreachable: " + (errText.isEmpty() ? QString("no connection") : errText));
}

ModuleResult ModuleSession::transferFailure() const
{
    const unsigned reg = m_worker.lastFailedRegister();
    // An unchanged register means no register failed during this operation, so the link was lost
    // instead.
    if (reg == m_failedBefore)
        return ModuleResult::failure(ModuleResult::TransferFailed, "transfer failed: connection lost");
    return ModuleResult::failure(ModuleResult::TransferFailed,
                                 QString("transfer failed at register %1").arg(registerText(reg)));
}
