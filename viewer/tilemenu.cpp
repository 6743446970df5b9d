#include "tilemenu.h"

#include "configuratorlauncher.h"
#include "rackoverview.h"

#include <QMenu>

TileMenu::TileMenu(RackOverview* overview, ConfiguratorLauncher* launcher, QAction* acknowledge)
    : QObject(overview), m_overview(overview), m_launcher(launcher), m_acknowledge(acknowledge)
{
    connect(overview, &RackOverview::contextMenuRequested, this, &TileMenu::show);
}

QMenu* TileMenu::menuFor(int i) const
{
    auto* menu = new QMenu(m_overview);
    menu->setObjectName(QStringLiteral("tileMenu"));
    QAction* configure = menu->addAction(tr("&Configure this module..."));
    configure->setObjectName(QStringLiteral("actionConfigureModule"));
    const QString address = m_launcher->senderOf(i);
    configure->setStatusTip(address.isEmpty() ? tr("The address of node %1 is not known yet.").arg(i + 1)
                                              : tr("Starts the configurator connected to %1.").arg(address));
    connect(configure, &QAction::triggered, m_launcher,
            [launcher = m_launcher, i] { launcher->configure(i); });
    if (m_acknowledge) {
        menu->addSeparator();
        menu->addAction(m_acknowledge);
    }
    return menu;
}

void TileMenu::show(int i, const QPoint& globalPos)
{
    m_overview->selectNode(i);
    QMenu* menu = menuFor(i);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(globalPos);
}
