/*
 * Lays out one tile per node in a grid, all hidden until shown. Health and alarm updates go to the
 * tile, then its rank is compared with the stored one; in worst-first order a changed rank
 * reorders the visible tiles by severity and by when each reached it. reorder() builds the visible
 * order and moves tiles only when it differs; the event filter adds arrow-key moves through that
 * order and context-menu requests.
 */
#include "rackoverview.h"

#include "flickerhold.h"
#include "nodetile.h"

#include <QContextMenuEvent>
#include <QGridLayout>
#include <QKeyEvent>

#include <algorithm>

namespace {

// Worst first: danger, alert, failure, silent, normal.
int severity(NodeHealth::State state)
{
    switch (state) {
    case NodeHealth::Danger:
        return 0;
    case NodeHealth::Alert:
        return 1;
    case NodeHealth::Failure:
        return 2;
    case NodeHealth::Silent:
        return 3;
    case NodeHealth::Normal:
        break;
    }
    return 4;
}

} // namespace

RackOverview::RackOverview(QWidget* parent) : QWidget(parent), m_grid(new QGridLayout(this))
{
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setSpacing(3);
    m_grid->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    for (int i = 0; i < NodeCount; ++i) {
        m_tiles[i] = new NodeTile(i + 1, this);
        m_tiles[i]->hide();
        m_tiles[i]->installEventFilter(this);
        // A fresh tile's health is silent, so its rank starts as Silent.
        m_rank[i] = m_tiles[i]->rankState();
        // A click selects and reports the node; gaining focus only selects.
        connect(m_tiles[i], &NodeTile::clicked, this, [this, i] {
            selectNode(i);
            emit nodeClicked(i);
        });
        connect(m_tiles[i], &NodeTile::focused, this, [this, i] { selectNode(i); });
    }
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The overview stays hidden until relayout() has a tile to show.
    hide();
}

void RackOverview::setShown(int i, bool shown)
{
    // isVisibleTo() reads the tile's own flag relative to the overview, so it works while the
    // overview itself is hidden.
    if (m_tiles[i]->isVisibleTo(this) == shown)
        return;
    m_tiles[i]->setVisible(shown);
    // Hiding the selected tile clears the selection.
    if (!shown && m_selected == i)
        selectNode(-1);
    reorder();
}

void RackOverview::setHealth(int i, const NodeHealth& health)
{
    m_tiles[i]->setHealth(health);
    rankChanged(i);
}

void RackOverview::setAlarm(int i, const AlarmBoard::NodeSummary& alarm)
{
    m_tiles[i]->setAlarm(alarm);
    rankChanged(i);
}

void RackOverview::setSilentSince(int i, const QTime& since)
{
    // The silent time does not change the rank, so no reorder.
    m_tiles[i]->setSilentSince(since);
}

void RackOverview::rankChanged(int i)
{
    const NodeHealth::State rank = m_tiles[i]->rankState();
    // An unchanged rank keeps its timestamp, so a node that reached a severity earlier stays
    // ahead.
    if (rank == m_rank[i])
        return;
    m_rank[i] = rank;
    m_rankSince[i] = FlickerHold::clockMs();
    // The rank is stored in every order, ready for a switch to worst first.
    if (m_order == WorstFirst)
        reorder();
}

void RackOverview::setOrder(Order order)
{
    if (order == m_order)
        return;
    m_order = order;
    reorder();
}

void RackOverview::selectNode(int i)
{
    if (i == m_selected)
        return;
    if (m_selected >= 0)
        m_tiles[m_selected]->setSelected(false);
    // Any index outside the tiles clears the selection; the signal carries the resulting index.
    m_selected = i >= 0 && i < NodeCount ? i : -1;
    if (m_selected >= 0)
        m_tiles[m_selected]->setSelected(true);
    emit selectionChanged(m_selected);
}

void RackOverview::reorder()
{
    std::vector<int> order;
    for (int i = 0; i < NodeCount; ++i)
        if (m_tiles[i]->isVisibleTo(this))
            order.push_back(i);
    if (m_order == WorstFirst) {
        // The indices start ascending and the sort is stable: worst severity first, then earlier
        // rank time, then node order; alerts since 200 on node 7 and since 500 on node 3 put 7
        // first.
        std::stable_sort(order.begin(), order.end(), [this](int a, int b) {
            const int sa = severity(m_rank[a]);
            const int sb = severity(m_rank[b]);
            return sa != sb ? sa < sb : m_rankSince[a] < m_rankSince[b];
        });
    }
    // The tiles move only when the order changed: most changes of a state do not.
    if (order == m_shownOrder)
        return;
    m_shownOrder = std::move(order);
    relayout();
}

void RackOverview::relayout()
{
    for (NodeTile* t : m_tiles)
        m_grid->removeWidget(t);
    int n = 0;
    for (int i : m_shownOrder) {
        m_grid->addWidget(m_tiles[i], n / TilesPerRow, n % TilesPerRow);
        ++n;
    }
    // The keyboard follows the tiles as shown.
    for (size_t k = 1; k < m_shownOrder.size(); ++k)
        setTabOrder(m_tiles[m_shownOrder[k - 1]], m_tiles[m_shownOrder[k]]);
    // No shown tiles hides the whole overview.
    setVisible(n > 0);
}

bool RackOverview::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ContextMenu)
        return QWidget::eventFilter(watched, event);
    const auto it = std::find(m_tiles.begin(), m_tiles.end(), watched);
    // For an object that is not a tile the index equals the tile count, which never appears in the
    // order, so both tests fail together; a hidden tile also falls through.
    const auto at = std::find(m_shownOrder.begin(), m_shownOrder.end(), int(it - m_tiles.begin()));
    if (it == m_tiles.end() || at == m_shownOrder.end())
        return QWidget::eventFilter(watched, event);
    const int i = int(it - m_tiles.begin());
    NodeTile* tile = *it;
    if (event->type() == QEvent::ContextMenu) {
        const auto* menu = static_cast<QContextMenuEvent*>(event);
        // From the keyboard the menu opens at the tile, not where the mouse pointer happens to be.
        const bool byKey = menu->reason() == QContextMenuEvent::Keyboard;
        // byKey lets the receiver treat a keyboard request differently.
        emit contextMenuRequested(i, tile->mapToGlobal(byKey ? tile->rect().center() : menu->pos()), byKey);
        return true;
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    // Not every platform turns these keys into a context-menu event.
    if ((key->key() == Qt::Key_Menu && key->modifiers() == Qt::NoModifier) ||
        (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier)) {
        emit contextMenuRequested(i, tile->mapToGlobal(tile->rect().center()), true);
        return true;
    }
    int step = 0;
    switch (key->key()) {
    case Qt::Key_Left:
        step = -1;
        break;
    case Qt::Key_Right:
        step = 1;
        break;
    case Qt::Key_Up:
        // Up and down step a whole row through the shown order, matching the rows relayout()
        // builds.
        step = -TilesPerRow;
        break;
    case Qt::Key_Down:
        step = TilesPerRow;
        break;
    default:
        return QWidget::eventFilter(watched, event);
    }
    const int to = int(at - m_shownOrder.begin()) + step;
    // Focus moved with a tab reason reaches focusInEvent, which selects the tile; a step past
    // either end leaves focus where it is.
    if (to >= 0 && to < int(m_shownOrder.size()))
        m_tiles[m_shownOrder[size_t(to)]]->setFocus(Qt::TabFocusReason);
    // An arrow key is consumed even when no move was possible.
    return true;
}
