#include "rackoverview.h"

#include "nodetile.h"

#include <QGridLayout>

RackOverview::RackOverview(QWidget* parent) : QWidget(parent), m_grid(new QGridLayout(this))
{
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setSpacing(3);
    m_grid->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    for (int i = 0; i < NodeCount; ++i) {
        m_tiles[i] = new NodeTile(i + 1, this);
        m_tiles[i]->hide();
        connect(m_tiles[i], &NodeTile::clicked, this, [this, i] { emit nodeClicked(i); });
    }
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    hide();
}

void RackOverview::setShown(int i, bool shown)
{
    if (m_tiles[i]->isVisibleTo(this) == shown)
        return;
    m_tiles[i]->setVisible(shown);
    relayout();
}

void RackOverview::setHealth(int i, const NodeHealth& health)
{
    m_tiles[i]->setHealth(health);
}

void RackOverview::relayout()
{
    for (NodeTile* t : m_tiles)
        m_grid->removeWidget(t);
    int n = 0;
    for (NodeTile* t : m_tiles) {
        if (!t->isVisibleTo(this))
            continue;
        m_grid->addWidget(t, n / TilesPerRow, n % TilesPerRow);
        ++n;
    }
    setVisible(n > 0);
}
