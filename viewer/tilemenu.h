#pragma once

#include <QObject>

class ConfiguratorLauncher;
class QMenu;
class QPoint;
class RackOverview;

// The context menu of a node's tile (right click, the menu key or Shift+F10):
// configure the module, acknowledge the node's alarms.
class TileMenu : public QObject
{
    Q_OBJECT

public:
    TileMenu(RackOverview* overview, ConfiguratorLauncher* launcher);

    // The menu for node i, owned by the caller.
    QMenu* menuFor(int i);

signals:
    // Acknowledge node i's alarms, all of them: the menu names the node, not what was drawn.
    void acknowledgeRequested(int i);

private:
    void show(int i, const QPoint& globalPos, bool byKey);

    RackOverview* m_overview;
    ConfiguratorLauncher* m_launcher;
};
