#pragma once

#include "dral_icpconnection.h"
#include "moduleaddress.h"
#include "moduleresult.h"

#include <QList>
#include <QObject>
#include <QThread>

#include <functional>

// The one non-GUI front to a module's connection worker: the worker in its own
// thread, every request queued to it, every operation's end reported by its
// kind; an operation asked for with a completion function ends in exactly one
// call of it.
class ModuleSession : public QObject
{
    Q_OBJECT

public:
    using Done = std::function<void(const ModuleResult&)>;

    explicit ModuleSession(QObject* parent = nullptr);
    ModuleSession(const ModuleAddress& address, int timeoutMs, QObject* parent = nullptr);
    ~ModuleSession() override;

    // For the worker's signals and thread-safe accessors; requests go through the session.
    Dral_ICPConnection& worker() { return m_worker; }
    const Dral_ICPConnection& worker() const { return m_worker; }
    // Where the session opens, and after a restart where the module answers.
    const ModuleAddress& address() const { return m_address; }

    void open(Done done);
    // Opens `to`; readConfig reads the module's image at once (an operation of its own).
    void open(const ModuleAddress& to, bool readConfig, Done done = nullptr);
    // The module of the last open again, as that open was asked for.
    void reopen();
    void close();
    // On success image() holds what the module sent.
    void readImage(Done done = nullptr);
    void writeImage(const QSharedPointer<t_dral_settings>& image, Done done = nullptr);
    // Restarts the module and reconnects where it was.
    void restart();
    // Restarts the module and reconnects at `to`.
    void restart(const ModuleAddress& to, Done done = nullptr);
    // Sends the module into its boot loader, which ends the link.
    void enterBoot();

    // Ends the link and the worker thread in any state: a request blocked on the
    // module is cut short; reports still on their way are dropped.
    void stop();

    // Runs one of the operations above to its end in a local event loop.
    ModuleResult run(const std::function<void(Done)>& operation);

    QSharedPointer<t_dral_settings> image() const { return m_image; }
    t_DRAL_Type moduleType() const { return m_worker.moduleType(); }
    QString deviceName() const { return m_worker.deviceName(); }
    QString deviceInfo() const { return m_worker.deviceInfo(); }
    QString firmwareVersion() const { return m_worker.firmwareVersion(); }
    int deviceMode() const { return m_worker.deviceMode(); }
    bool commSettingsChanged() const { return m_worker.commSettingsChanged(); }

    void setRestartWaitForTesting(int ms) { m_worker.setRestartWaitForTesting(ms); }

signals:
    // Every operation's end, before the completion function of one asked for
    // with it runs; `awaited` tells that such a function reports this end.
    void opEnded(const ModuleOpResult& result, bool awaited);

private:
    struct Pending
    {
        ModuleOp op;
        Done done;
        unsigned failedBefore; // the worker's last failed register when it was asked for
    };

    void queue(ModuleOp op, Done done, std::function<void()> request);
    void onEnded(const ModuleOpResult& result);
    ModuleResult resultOf(const ModuleOpResult& op, unsigned failedBefore) const;
    ModuleResult openFailure(const QString& errText, unsigned failedBefore) const;
    ModuleResult transferFailure(unsigned failedBefore) const;

    ModuleAddress m_address;
    Dral_ICPConnection m_worker;
    QThread m_thread;
    QList<Pending> m_pending;
    bool m_stopped = false;
    QSharedPointer<t_dral_settings> m_received;
    QSharedPointer<t_dral_settings> m_image;
};
