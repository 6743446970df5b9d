#pragma once

#include "nodehealth.h"

#include <QWidget>

#include <array>

class NodeTile;
class QGridLayout;

// The rack at a glance: one tile per shown node, in node order, 16 to a row so
// that 32 nodes fit a 1280-pixel-wide window without scrolling.
class RackOverview : public QWidget
{
    Q_OBJECT

public:
    static constexpr int NodeCount = 32;
    static constexpr int TilesPerRow = 16;

    explicit RackOverview(QWidget* parent = nullptr);

    // Node index i = node id - 1; a node not shown has no tile.
    void setShown(int i, bool shown);
    void setHealth(int i, const NodeHealth& health);
    NodeTile* tile(int i) const { return m_tiles[i]; }

signals:
    void nodeClicked(int i);

private:
    void relayout();

    QGridLayout* m_grid;
    std::array<NodeTile*, NodeCount> m_tiles{};
};
