#pragma once

#include <QObject>

class ModuleSession;
struct ModuleOpResult;

// Keeps the recent modules up to date from a session: a successful connection
// (or reconnection after a restart) puts its module first, and an image read
// from it gives the entry the module's device name.
class RecentModulesTracker : public QObject
{
    Q_OBJECT

public:
    explicit RecentModulesTracker(ModuleSession& session, QObject* parent = nullptr);

private:
    void onEnded(const ModuleOpResult& result);

    ModuleSession& m_session;
};
