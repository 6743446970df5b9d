#pragma once

#include <QObject>

class ConfiguratorLauncher;
class QAction;
class QMenu;
class QPoint;
class RackOverview;

// The context menu of a node's tile (right click, the menu key or Shift+F10):
// configure the module, acknowledge the node's alarms.
class TileMenu : public QObject
{
    Q_OBJECT

public:
    TileMenu(RackOverview* overview, ConfiguratorLauncher* launcher, QAction* acknowledge);

    // The menu for node i, owned by the caller.
    QMenu* menuFor(int i) const;

private:
    void show(int i, const QPoint& globalPos);

    RackOverview* m_overview;
    ConfiguratorLauncher* m_launcher;
    QAction* m_acknowledge;
};
