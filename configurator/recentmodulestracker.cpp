/*
 * Listens to the session's opEnded signal and acts on successful operations only, updating
 * RecentModules. Opening a connection or restarting records the connected endpoint with its type
 * and the current time. Reading the configuration stores the device name found in the interface
 * record of the session's image.
 */
#include "recentmodulestracker.h"

#include "interfacerecord.h"
#include "modulesession.h"
#include "namefield.h"
#include "recentmodules.h"

RecentModulesTracker::RecentModulesTracker(ModuleSession& session, QObject* parent)
    : QObject(parent), m_session(session)
{
    connect(&session, &ModuleSession::opEnded, this,
            [this](const ModuleOpResult& result, bool) { onEnded(result); });
}

void RecentModulesTracker::onEnded(const ModuleOpResult& result)
{
    if (!result.ok())
        return;
    const ModuleAddress& at = m_session.address();
    switch (result.op) {
    case ModuleOp::OpenConnection:
    case ModuleOp::Restart:
        // A restart or open that ended without a live connection leaves the list as it is.
        if (m_session.worker().isConnected()) {
            RecentModule module;
            module.address = at.host;
            module.port = at.port;
            module.type = m_session.moduleType();
            module.when = QDateTime::currentDateTime();
            RecentModules::remember(module);
        }
        break;
    case ModuleOp::ReadConfig:
        if (const auto image = m_session.image())
            RecentModules::setDeviceName(
                at.host, at.port,
                NameField::read(image->data() + InterfaceRecord::Offset + InterfaceRecord::DeviceName));
        break;
    default:
        break;
    }
}
