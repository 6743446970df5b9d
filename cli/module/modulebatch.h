#pragma once

#include "dral_type.h"
#include "moduleaddress.h"
#include "moduleresult.h"
#include "t_dral_settings.h"

#include <QList>
#include <QObject>
#include <QSharedPointer>
#include <QVector>

#include <functional>
#include <memory>

class ModuleSession;

// Opens many modules at a time, each in its own session, optionally reads their
// images, and collects what each one answered.
class ModuleBatch : public QObject
{
    Q_OBJECT

public:
    struct Outcome
    {
        ModuleAddress address;
        ModuleResult result;
        t_DRAL_Type type = DRAL_TYPE_NONE;
        QString deviceName;
        QString deviceInfo;
        QString firmware;
        int mode = -1;                         // device mode, -1 when unread
        QSharedPointer<t_dral_settings> image; // when images are read
        qint64 elapsedMs = 0;
    };
    // Called on the caller's thread as each module ends, before the next starts;
    // may turn a success into a failure (a file that cannot be written).
    using Finished = std::function<void(Outcome& outcome)>;

    ModuleBatch(const QList<ModuleAddress>& addresses, int jobs, int timeoutMs, bool readImages);
    ~ModuleBatch() override;

    // Runs every module to its end; the outcomes keep the order of the addresses.
    QVector<Outcome> run(const Finished& finished);

private:
    struct Slot;
    void startNext();
    void end(Slot* slot, const ModuleResult& result);

    QList<ModuleAddress> m_addresses;
    int m_jobs;
    int m_timeoutMs;
    bool m_readImages;
    int m_next = 0;
    int m_running = 0;
    QVector<Outcome> m_outcomes;
    Finished m_finished;
    std::function<void()> m_allDone;
};
