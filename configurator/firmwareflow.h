#pragma once

#include "dral_icpconnection.h"

#include <QObject>

class ModuleSession;
class QWidget;

// The firmware update of the connected module, or of a module that answers
// from its boot loader (an update that did not end), and what an open that
// fails tells about it.
class FirmwareFlow : public QObject
{
    Q_OBJECT

public:
    FirmwareFlow(ModuleSession& session, QWidget* window);

    // Connected, or a module was last found in its boot loader.
    bool canUpdate() const;
    // The end of an open or of the reconnection after a restart: a failure is
    // told in a box that names the module's address and what went wrong, and a
    // module in its boot loader can be updated from it at once. False leaves
    // every other end to the usual report.
    bool reportOpenEnd(const ModuleOpResult& result);

public slots:
    void update();

signals:
    // A connection is opened to the updated module: the window's Open waits for it.
    void reconnecting();
    // Whether an update can start unconnected has changed.
    void targetChanged();

private:
    using Target = QSharedPointer<Dral_ICPConnection::ConnectionInfo>;
    void updateModule(const Target& target, bool connected);
    bool confirm(const QString& address, const QString& file);

    ModuleSession& m_session;
    QWidget* m_window;
    // A module the last open found in its boot loader: Firmware Update reaches it unconnected.
    Target m_bootLoaderTarget;
    bool m_unfinished = false; // the last update ended otherwise than with success
};
