#include "nodetile.h"

#include <QEvent>
#include <QPainter>

NodeTile::NodeTile(int nodeId, QWidget* parent) : QAbstractButton(parent), m_nodeId(nodeId)
{
    setCursor(Qt::PointingHandCursor);
}

void NodeTile::setHealth(const NodeHealth& health)
{
    // Set on every refresh of the node: the tile is redrawn only when it changes.
    if (health == m_health && m_told)
        return;
    m_health = health;
    m_told = true;
    retranslate();
}

void NodeTile::changeEvent(QEvent* event)
{
    QAbstractButton::changeEvent(event);
    if (event->type() == QEvent::LanguageChange && m_told)
        retranslate();
}

void NodeTile::retranslate()
{
    const NodeHealth& health = m_health;
    setToolTip(tr("Node %1: %2, %3 in alert, %4 in danger")
                   .arg(m_nodeId)
                   .arg(stateText(health.state()))
                   .arg(health.alertCount())
                   .arg(health.dangerCount()));
    update();
}

QString NodeTile::stateText(NodeHealth::State state)
{
    switch (state) {
    case NodeHealth::Danger:
        return tr("DANGER");
    case NodeHealth::Alert:
        return tr("Alert");
    case NodeHealth::Failure:
        return tr("Failure");
    case NodeHealth::Normal:
        return tr("Normal");
    case NodeHealth::Silent:
        break;
    }
    return tr("Silent");
}

// Colours told apart by lightness too (red dark, amber light, blue for failure
// rather than a second red), so the word is never the only cue.
QColor NodeTile::stateColor(NodeHealth::State state)
{
    switch (state) {
    case NodeHealth::Danger:
        return QColor(178, 24, 43);
    case NodeHealth::Alert:
        return QColor(253, 184, 99);
    case NodeHealth::Failure:
        return QColor(33, 102, 172);
    case NodeHealth::Normal:
        return QColor(166, 219, 160);
    case NodeHealth::Silent:
        break;
    }
    return QColor(200, 200, 200);
}

QSize NodeTile::sizeHint() const
{
    const QFontMetrics fm(font());
    return QSize(qMax(70, fm.horizontalAdvance(QStringLiteral("DANGER 00")) + 8), 3 * fm.height() + 8);
}

void NodeTile::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const NodeHealth::State state = m_health.state();
    const QColor fill = stateColor(state);
    const QColor ink = fill.lightness() < 128 ? Qt::white : Qt::black;
    // Danger gets a thick frame: a second cue besides colour.
    const int frame = state == NodeHealth::Danger ? 3 : 1;
    p.fillRect(rect(), ink);
    p.fillRect(rect().adjusted(frame, frame, -frame, -frame), fill);
    p.setPen(ink);
    QFont bold = font();
    bold.setBold(true);
    const int lineH = fontMetrics().height();
    QRect line(4, 4, width() - 8, lineH);
    p.setFont(bold);
    p.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, QString::number(m_nodeId));
    p.setFont(font());
    p.drawText(line.translated(0, lineH), Qt::AlignLeft | Qt::AlignVCenter, stateText(state));
    if (state != NodeHealth::Silent)
        p.drawText(line.translated(0, 2 * lineH), Qt::AlignLeft | Qt::AlignVCenter,
                   tr("A %1  D %2").arg(m_health.alertCount()).arg(m_health.dangerCount()));
}
