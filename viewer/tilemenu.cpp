#include "tilemenu.h"

#include "configuratorlauncher.h"
#include "rackoverview.h"

#include <QAction>
#include <QMenu>

TileMenu::TileMenu(RackOverview* overview, ConfiguratorLauncher* launcher)
    : QObject(overview), m_overview(overview), m_launcher(launcher)
{
    connect(overview, &RackOverview::contextMenuRequested, this, &TileMenu::show);
}

QMenu* TileMenu::menuFor(int i)
{
    auto* menu = new QMenu(m_overview);
    menu->setObjectName(QStringLiteral("tileMenu"));
    QAction* configure = menu->addAction(tr("&Configure this module..."));
    configure->setObjectName(QStringLiteral("actionConfigureModule"));
    const QString address = m_launcher->senderOf(i);
    configure->setStatusTip(address.isEmpty() ? tr("The address of node %1 is not known yet.").arg(i + 1)
                                              : tr("Starts the configurator connected to %1.").arg(address));
    // Queued: a box the launcher may open runs an event loop, which must not
    // delete the menu while its own key or mouse handler is still running.
    connect(
        configure, &QAction::triggered, m_launcher, [launcher = m_launcher, i] { launcher->configure(i); },
        Qt::QueuedConnection);
    menu->addSeparator();
    QAction* acknowledge = menu->addAction(tr("Acknowledge &node"));
    acknowledge->setObjectName(QStringLiteral("actionAcknowledgeTile"));
    acknowledge->setStatusTip(tr("Acknowledges every alarm of node %1.").arg(i + 1));
    connect(acknowledge, &QAction::triggered, this, [this, i] { emit acknowledgeRequested(i); });
    return menu;
}

void TileMenu::show(int i, const QPoint& globalPos, bool byKey)
{
    m_overview->selectNode(i);
    QMenu* menu = menuFor(i);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // Opened by a key, the first item is current: Enter takes it at once.
    menu->popup(globalPos);
    if (byKey)
        menu->setActiveAction(menu->actions().constFirst());
}
