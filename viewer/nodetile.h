#pragma once

#include "nodehealth.h"

#include <QAbstractButton>

// One node in the rack overview: its id and worst state as colour and word,
// and its alert and danger counts; a click asks to show the node's group.
class NodeTile : public QAbstractButton
{
    Q_OBJECT

public:
    NodeTile(int nodeId, QWidget* parent = nullptr);

    int nodeId() const { return m_nodeId; }
    const NodeHealth& health() const { return m_health; }
    void setHealth(const NodeHealth& health);

    // The state's word as shown on the tile.
    static QString stateText(NodeHealth::State state);
    static QColor stateColor(NodeHealth::State state);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    int m_nodeId;
    NodeHealth m_health;
    bool m_told = false; // the health has been set at least once
};
