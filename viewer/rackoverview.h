#pragma once

#include "alarmboard.h"
#include "nodehealth.h"

#include <QTime>
#include <QWidget>

#include <array>
#include <vector>

class NodeTile;
class QGridLayout;

// The rack at a glance: one tile per shown node, 16 to a row so that 32 nodes
// fit a 1280-pixel-wide window without scrolling; in node order or worst
// first (danger, alert, failure, silent, normal; within a state, the node that
// came to it first). One node may be selected, by a click or the keyboard
// (arrow keys move between the tiles).
class RackOverview : public QWidget
{
    Q_OBJECT

public:
    static constexpr int NodeCount = 32;
    static constexpr int TilesPerRow = 16;
    enum Order { NodeOrder, WorstFirst };

    explicit RackOverview(QWidget* parent = nullptr);

    // Node index i = node id - 1; a node not shown has no tile.
    void setShown(int i, bool shown);
    void setHealth(int i, const NodeHealth& health);
    void setAlarm(int i, const AlarmBoard::NodeSummary& alarm);
    void setSilentSince(int i, const QTime& since);
    NodeTile* tile(int i) const { return m_tiles[i]; }

    Order order() const { return m_order; }
    void setOrder(Order order);
    // The node indexes of the shown tiles, in the order shown.
    std::vector<int> shownOrder() const { return m_shownOrder; }

    // The selected node's index, -1 when none is.
    int selectedNode() const { return m_selected; }
    void selectNode(int i);

signals:
    void nodeClicked(int i);
    void selectionChanged(int i);
    // A tile's context menu was asked for (right click, the menu key, Shift+F10);
    // byKey: from the keyboard, at the tile.
    void contextMenuRequested(int i, const QPoint& globalPos, bool byKey);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rankChanged(int i);
    void reorder();
    void relayout();

    QGridLayout* m_grid;
    std::array<NodeTile*, NodeCount> m_tiles{};
    Order m_order = NodeOrder;
    std::vector<int> m_shownOrder;
    // Per node, the state it is ranked by and since when (a steady clock).
    std::array<NodeHealth::State, NodeCount> m_rank{};
    std::array<qint64, NodeCount> m_rankSince{};
    int m_selected = -1;
};
