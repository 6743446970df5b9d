#pragma once

#include "dral_icpconnection.h"
#include "moduleaddress.h"
#include "moduleresult.h"

#include <QObject>
#include <QThread>

#include <functional>

// One module's link for the command-line tool: the connection worker in its own
// thread, driven through queued requests as the configurator drives it, each
// operation ending in exactly one call of its completion function.
class ModuleSession : public QObject
{
    Q_OBJECT

public:
    using Done = std::function<void(const ModuleResult&)>;

    ModuleSession(const ModuleAddress& address, int timeoutMs, QObject* parent = nullptr);
    ~ModuleSession() override;

    const ModuleAddress& address() const { return m_address; }

    void open(Done done);
    // On success image() holds what the module sent.
    void readImage(Done done);
    void writeImage(const QSharedPointer<t_dral_settings>& image, Done done);
    // Restarts the module and reconnects at `to`.
    void restart(const ModuleAddress& to, Done done);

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
    void openReq(QSharedPointer<Dral_ICPConnection::ConnectionInfo> info, bool readCfg);
    void readReq();
    void writeReq(QSharedPointer<t_dral_settings> settings);
    void rebootReq(QSharedPointer<Dral_ICPConnection::ConnectionInfo> info);

private:
    void begin(const QString& op, Done done);
    void onFinish(const QString& op, bool ok, const QString& errText);
    ModuleResult openFailure(const QString& errText) const;
    ModuleResult transferFailure() const;

    ModuleAddress m_address;
    Dral_ICPConnection m_worker;
    QThread m_thread;
    QString m_pendingOp;
    Done m_done;
    bool m_closedDuringOp = false;
    unsigned m_failedBefore = 0;
    QSharedPointer<t_dral_settings> m_received;
    QSharedPointer<t_dral_settings> m_image;
};
