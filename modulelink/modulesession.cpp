/*
 * Wraps a Dral_ICPConnection worker that runs in its own thread. Each request is posted to the
 * worker as a queued call and recorded in m_pending with its completion function and the worker's
 * last failed register at that moment. The worker's opEnded comes back queued to onEnded. onEnded
 * takes the earliest pending entry of the same operation kind, keeps a freshly read settings
 * image, emits opEnded and runs the completion function with a ModuleResult built by resultOf.
 * Once stop has set m_stopped, nothing more is queued or reported.
 */
#include "modulesession.h"

#include <QEventLoop>

using Info = Dral_ICPConnection::ConnectionInfo;
using Failure = Dral_ICPConnection::OpenFailure;

namespace {
QString registerText(unsigned reg)
{
    // Hex, upper case, at least four digits: 0x1a gives "0x001A", and 0x12345 stays "0x12345".
    return "0x" + QString::number(reg, 16).toUpper().rightJustified(4, '0');
}

QSharedPointer<Info> infoOf(const ModuleAddress& address)
{
    return QSharedPointer<Info>::create(address.host, address.port);
}
} // namespace

ModuleSession::ModuleSession(QObject* parent) : QObject(parent)
{
    // Both connections are queued, so the worker's signals, emitted in the worker's thread, are
    // handled in the session's thread.
    connect(&m_worker, &Dral_ICPConnection::opEnded, this, &ModuleSession::onEnded, Qt::QueuedConnection);
    connect(
        &m_worker, &Dral_ICPConnection::readSettingsDone, this,
        [this](QSharedPointer<t_dral_settings> image) { m_received = image; }, Qt::QueuedConnection);
    m_thread.start();
    m_worker.moveToThread(&m_thread);
}

ModuleSession::ModuleSession(const ModuleAddress& address, int timeoutMs, QObject* parent)
    : ModuleSession(parent)
{
    m_address = address;
    m_worker.setResponseTimeout(timeoutMs);
}

ModuleSession::~ModuleSession()
{
    stop();
}

void ModuleSession::stop()
{
    if (!m_thread.isRunning())
        return;
    m_stopped = true;
    m_pending.clear();
    // Called directly rather than queued, since the worker's thread may be busy with a request.
    // close then runs in that thread, and this call waits for it before the thread is ended.
    m_worker.shutdown();
    QMetaObject::invokeMethod(&m_worker, "close", Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
}

void ModuleSession::queue(ModuleOp op, Done done, std::function<void()> request)
{
    if (m_stopped)
        return;
    // failedBefore lets transferFailure tell whether this operation moved the worker's last failed
    // register.
    m_pending.append({op, std::move(done), m_worker.lastFailedRegister()});
    QMetaObject::invokeMethod(&m_worker, std::move(request), Qt::QueuedConnection);
}

void ModuleSession::open(Done done)
{
    open(m_address, false, std::move(done));
}

void ModuleSession::open(const ModuleAddress& to, bool readConfig, Done done)
{
    m_address = to;
    if (readConfig) {
        // The read the worker adds to a successful open is its own operation.
        auto opened = std::move(done);
        done = [this, opened](const ModuleResult& result) {
            if (result.ok())
                m_pending.prepend({ModuleOp::ReadConfig, nullptr, m_worker.lastFailedRegister()});
            if (opened)
                opened(result);
        };
    }
    const QSharedPointer<Info> info = infoOf(to);
    queue(ModuleOp::OpenConnection, std::move(done),
          [this, info, readConfig] { m_worker.open(info, readConfig); });
}

void ModuleSession::reopen()
{
    const QSharedPointer<Info> info = m_worker.storedInfo();
    // Without connection info from an earlier open there is nothing to reopen, and nothing is
    // queued.
    if (info)
        queue(ModuleOp::OpenConnection, nullptr, [this] { m_worker.reopen(); });
}

void ModuleSession::close()
{
    queue(ModuleOp::CloseConnection, nullptr, [this] { m_worker.close(); });
}

void ModuleSession::readImage(Done done)
{
    queue(ModuleOp::ReadConfig, std::move(done), [this] { m_worker.readSettings(); });
}

void ModuleSession::writeImage(const QSharedPointer<t_dral_settings>& image, Done done)
{
    queue(ModuleOp::WriteConfig, std::move(done), [this, image] { m_worker.writeSettings(image); });
}

void ModuleSession::restart()
{
    queue(ModuleOp::Restart, nullptr, [this] { m_worker.reboot(); });
}

void ModuleSession::restart(const ModuleAddress& to, Done done)
{
    m_address = to;
    const QSharedPointer<Info> info = infoOf(to);
    queue(ModuleOp::Restart, std::move(done), [this, info] { m_worker.reboot(info); });
}

void ModuleSession::enterBoot()
{
    // Posted without a pending entry, so no completion function is ever called for it.
    if (!m_stopped)
        QMetaObject::invokeMethod(
            &m_worker, [this] { m_worker.enterBoot(); }, Qt::QueuedConnection);
}

ModuleResult ModuleSession::run(const std::function<void(Done)>& operation)
{
    QEventLoop loop;
    ModuleResult result;
    bool finished = false;
    // If the operation calls its completion function before returning, finished is already true
    // and no loop runs; otherwise exec runs until that function quits it.
    operation([&](const ModuleResult& r) {
        result = r;
        finished = true;
        loop.quit();
    });
    while (!finished)
        loop.exec();
    return result;
}

void ModuleSession::onEnded(const ModuleOpResult& op)
{
    if (m_stopped)
        return;
    // Operations others asked the worker for directly (sample reads) match nothing here.
    Pending pending{op.op, nullptr, m_worker.lastFailedRegister()};
    for (int i = 0; i < m_pending.size(); ++i) {
        // Matching is by kind alone and takes the earliest entry, so operations of one kind must
        // end in the order they were queued.
        if (m_pending.at(i).op == op.op) {
            pending = m_pending.takeAt(i);
            break;
        }
    }
    if (op.op == ModuleOp::ReadConfig) {
        // The received image replaces image() only on a successful read. It is dropped either way,
        // so a later read cannot pick up a stale one.
        if (op.ok() && m_received)
            m_image = m_received;
        m_received.reset();
    }
    const Done done = std::move(pending.done);
    emit opEnded(op, bool(done));
    // Checked again because a receiver of opEnded may have stopped the session.
    if (done && !m_stopped)
        done(resultOf(op, pending.failedBefore));
}

ModuleResult ModuleSession::resultOf(const ModuleOpResult& op, unsigned failedBefore) const
{
    ModuleResult result;
    // Only failures replace the default result; how a failure is described depends on the
    // operation's kind.
    switch (op.op) {
    case ModuleOp::OpenConnection:
        if (!op.ok())
            result = openFailure(op.error, failedBefore);
        break;
    case ModuleOp::ReadConfig:
        if (!op.ok())
            result = transferFailure(failedBefore);
        break;
    case ModuleOp::WriteConfig:
        if (!op.ok()) {
            result = transferFailure(failedBefore);
            const QString broke = WriteBreak::text(op.writeBreak);
            if (!broke.isEmpty())
                result.message += ". " + broke;
        }
        break;
    case ModuleOp::Restart:
        if (op.ok())
            break;
        // Still connected means the module did not take the restart; disconnected means the
        // reconnection after it failed, so the open's failure reasons apply.
        if (m_worker.isConnected()) {
            result = transferFailure(failedBefore);
            result.message = "restart refused: " + result.message;
        } else {
            result = openFailure(op.error, failedBefore);
            result.message = "after the restart: " + result.message;
        }
        break;
    default:
        if (!op.ok())
            result = transferFailure(failedBefore);
        break;
    }
    result.op = op;
    return result;
}

ModuleResult ModuleSession::openFailure(const QString& errText, unsigned failedBefore) const
{
    // The worker's reason for the last failed open picks the text. With no reason recorded, the
    // worker's error text is used, or "no connection" when that text is empty.
    switch (m_worker.lastOpenFailure()) {
    case Failure::NoContext:
        return ModuleResult::failure(ModuleResult::Unreachable,
                                     "unreachable: cannot create a Modbus TCP link");
    case Failure::IdentityUnreadable:
    case Failure::ModeUnreadable:
        // The link was established but the identity reads failed, so these are reported as
        // transfer failures.
        return transferFailure(failedBefore);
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
    return ModuleResult::failure(ModuleResult::Unreachable,
                                 "unreachable: " + (errText.isEmpty() ? QString("no connection") : errText));
}

ModuleResult ModuleSession::transferFailure(unsigned failedBefore) const
{
    const unsigned reg = m_worker.lastFailedRegister();
    // An unchanged register means no register access failed during this operation, so it reads as
    // a lost connection. For example, failedBefore 0x0100 and a current 0x0210 give "transfer
    // failed at register 0x0210".
    if (reg == failedBefore)
        return ModuleResult::failure(ModuleResult::TransferFailed, "transfer failed: connection lost");
    return ModuleResult::failure(ModuleResult::TransferFailed,
                                 QString("transfer failed at register %1").arg(registerText(reg)));
}
