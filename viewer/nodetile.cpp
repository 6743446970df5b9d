/*
 * Draws one node as a clickable tile whose colour and words come from a health smoothed by a
 * FlickerHold, overlaid with the node's alarm summary. Each setter stores only a changed value and
 * calls retranslate(), which rebuilds the tool tip and schedules a repaint; paintEvent draws the
 * strings from lines(), keeping each line's layout in a QStaticText until its text changes.
 * rankState() joins the health with unacknowledged alarms for the overview's sorting.
 */
#include "nodetile.h"

#include <QEvent>
#include <QPainter>

namespace {

// The worse of two healths: by state, then by danger and alert counts.
bool worse(const NodeHealth& a, const NodeHealth& b)
{
    // The enum runs Silent, Normal, Failure, Alert, Danger, so a larger state is worse; e.g. Alert
    // with 3 alerts is worse than Failure, and with equal states 2 dangers beat 1.
    if (a.state() != b.state())
        return a.state() > b.state();
    if (a.dangerCount() != b.dangerCount())
        return a.dangerCount() > b.dangerCount();
    return a.alertCount() > b.alertCount();
}

// Any level other than danger or alert maps to Normal.
NodeHealth::State stateOfLevel(AlarmLatch::Level level)
{
    return level == AlarmLatch::Danger  ? NodeHealth::Danger
           : level == AlarmLatch::Alert ? NodeHealth::Alert
                                        : NodeHealth::Normal;
}

} // namespace

NodeTile::NodeTile(int nodeId, QWidget* parent) : QAbstractButton(parent), m_nodeId(nodeId)
{
    setCursor(Qt::PointingHandCursor);
    // Strong focus lets both Tab and a click give the tile focus, and focusInEvent turns that into
    // focused().
    setFocusPolicy(Qt::StrongFocus);
}

void NodeTile::setHealth(const NodeHealth& health)
{
    // Set on every refresh of the node: the tile is redrawn only when what it shows changes.
    NodeHealth next = health;
    if (health.state() == NodeHealth::Silent) {
        // A silent node clears the hold, so when it is heard again it starts without a held state.
        m_hold.reset(int(NodeHealth::Silent));
    } else {
        // The same health as last time, with no hold running, changes nothing and saves the clock
        // read.
        if (m_told && health == m_received && !m_hold.isHolding())
            return;
        const qint64 now = FlickerHold::clockMs();
        m_hold.show(int(health.state()), now);
        // While the lamp is held, a better health is replaced by the shown one: shown Danger with
        // one danger and a Normal arriving mid-hold keeps Danger; a silent shown state is never
        // held over.
        if (m_hold.isHolding(now) && m_shown.state() != NodeHealth::Silent && worse(m_shown, health))
            next = m_shown;
    }
    // The raw input is kept apart from what is shown, so an unchanged repeat is recognised at the
    // early return above.
    m_received = health;
    // m_told makes the first call draw even when it equals the default health.
    if (m_told && next == m_shown)
        return;
    m_shown = next;
    m_told = true;
    retranslate();
}

void NodeTile::setAlarm(const AlarmBoard::NodeSummary& alarm)
{
    if (alarm == m_alarm)
        return;
    m_alarm = alarm;
    retranslate();
}

void NodeTile::setSilentSince(const QTime& since)
{
    if (since == m_silentSince)
        return;
    m_silentSince = since;
    retranslate();
}

void NodeTile::setSelected(bool selected)
{
    if (selected == m_selected)
        return;
    m_selected = selected;
    update();
}

void NodeTile::focusInEvent(QFocusEvent* event)
{
    QAbstractButton::focusInEvent(event);
    emit focused();
}

bool NodeTile::isCleared() const
{
    // Unacknowledged alarms whose latched level is above the present level: the alarm went away
    // but nobody acknowledged it.
    return m_alarm.unacknowledged > 0 && m_alarm.latched > m_alarm.level;
}

NodeHealth::State NodeTile::alarmState() const
{
    // Acknowledged alarms do not raise the rank.
    return m_alarm.unacknowledged > 0 ? stateOfLevel(m_alarm.latched) : NodeHealth::Normal;
}

NodeHealth::State NodeTile::rankState() const
{
    const NodeHealth::State state = m_shown.state();
    // A silent tile ranks as silent whatever alarms it keeps.
    if (state == NodeHealth::Silent)
        return state;
    // qMax follows the enum order, so the worse of health and alarm wins; Normal health with an
    // unacknowledged latched danger ranks as Danger.
    return qMax(state, alarmState());
}

void NodeTile::changeEvent(QEvent* event)
{
    QAbstractButton::changeEvent(event);
    if (event->type() != QEvent::LanguageChange)
        return;
    // sizeHint() measures translated texts, so the layout must ask again.
    updateGeometry(); // the longest line may be another
    if (m_told)
        retranslate();
}

QStringList NodeTile::lines() const
{
    const NodeHealth::State state = m_shown.state();
    const bool silent = state == NodeHealth::Silent;
    // Always five strings, one per painted line: id, state, counts or time, then two alarm lines.
    QStringList out{QString::number(m_nodeId)};
    // The state it is in, as its colour shows it; the alarms kept from before below.
    out << (silent ? tr("Silent since") : stateText(state));
    out << (silent ? m_silentSince.toString(QStringLiteral("hh:mm:ss"))
                   : tr("A %1  D %2").arg(m_shown.alertCount()).arg(m_shown.dangerCount()));
    // When cleared, "not ack." follows the cleared line; otherwise it moves up and the last line
    // stays empty.
    const QString waiting = m_alarm.unacknowledged > 0 ? tr("not ack.") : QString();
    if (isCleared())
        out << (m_alarm.latched == AlarmLatch::Danger ? tr("D cleared") : tr("A cleared")) << waiting;
    else
        out << waiting << QString();
    return out;
}

void NodeTile::retranslate()
{
    const NodeHealth& health = m_shown;
    QStringList tip;
    if (health.state() == NodeHealth::Silent)
        tip << tr("Node %1: silent since %2")
                   .arg(m_nodeId)
                   .arg(m_silentSince.toString(QStringLiteral("hh:mm:ss")));
    else
        tip << tr("Node %1: %2, %3 in alert, %4 in danger")
                   .arg(m_nodeId)
                   .arg(stateText(health.state()))
                   .arg(health.alertCount())
                   .arg(health.dangerCount());
    if (isCleared())
        tip << (m_alarm.latched == AlarmLatch::Danger ? tr("Danger cleared, not acknowledged")
                                                      : tr("Alert cleared, not acknowledged"));
    if (m_alarm.unacknowledged > 0)
        tip << tr("Alarms not acknowledged: %1").arg(m_alarm.unacknowledged);
    if (m_alarm.first)
        tip << tr("The first node to enter danger since the last acknowledgement.");
    setToolTip(tip.join(QLatin1Char('\n')));
    update();
}

QString NodeTile::stateText(NodeHealth::State state)
{
    switch (state) {
    case NodeHealth::Danger:
        return tr("DANGER");
    case NodeHealth::Alert:
        return tr("ALERT");
    case NodeHealth::Failure:
        return tr("Failure");
    case NodeHealth::Normal:
        return tr("Normal");
    case NodeHealth::Silent:
        break;
    }
    // Reached for Silent and for any value outside the enum's cases.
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
    // Wide enough for the longest line a tile may show, in the language shown.
    const QFontMetrics fm(font());
    int widest = 0;
    // Sample texts for the widest possible lines, with two-digit counts and the widest time of
    // day.
    for (const QString& text :
         {QStringLiteral("DANGER 00"), stateText(NodeHealth::Danger), stateText(NodeHealth::Alert),
          tr("Silent since"), tr("A %1  D %2").arg(32).arg(32), tr("not ack."), tr("D cleared"),
          tr("A cleared"), QStringLiteral("23:59:59")})
        widest = qMax(widest, fm.horizontalAdvance(text));
    // Five lines plus 8 pixels for the 4-pixel margin above and below; width at least 70, e.g.
    // widest 80 gives 88.
    return QSize(qMax(70, widest + 2 * Padding), LineCount * fm.height() + 8);
}

void NodeTile::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const NodeHealth::State state = m_shown.state();
    const QColor fill = stateColor(state);
    // HSL lightness is (max + min) / 2: danger red gives 101 and failure blue 102, so white ink;
    // amber gives 176, green 189 and grey 200, so black.
    const QColor ink = fill.lightness() < 128 ? Qt::white : Qt::black;
    // Danger gets a thick frame: a second cue besides colour.
    const int frame = state == NodeHealth::Danger ? 3 : 1;
    p.fillRect(rect(), ink);
    // The frame is the ink showing round a fill inset by frame pixels: 3 for danger, 1 otherwise.
    p.fillRect(rect().adjusted(frame, frame, -frame, -frame), fill);
    if (isCleared()) {
        // Outlined in the colour of the alarm that cleared, dashed: not the state it is in.
        QPen outline(stateColor(stateOfLevel(m_alarm.latched)), 3, Qt::DashLine);
        outline.setJoinStyle(Qt::MiterJoin);
        p.setPen(outline);
        // Inset by 2 so a 3-pixel pen, centred on the path, stays inside the tile.
        p.drawRect(QRectF(rect()).adjusted(2, 2, -2, -2));
    }
    if (m_selected) {
        p.setPen(QPen(palette().color(QPalette::Highlight), 2));
        // Drawn after the dashed outline, so the highlight lies on top of it.
        p.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
    const QStringList texts = lines();
    QFont bold = font();
    bold.setBold(true);
    const int lineH = fontMetrics().height();
    QRect line(Padding, 4, width() - 2 * Padding, lineH);
    p.setPen(ink);
    p.setFont(bold);
    p.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, texts[0]);
    if (m_alarm.first) {
        // The first alarm: a badge in the tile's inverse colours.
        const QString badge = tr("FIRST");
        const int w = QFontMetrics(bold).horizontalAdvance(badge) + 6;
        // The badge sits at the right end of the first line, as tall as a line.
        const QRect box(line.right() - w + 1, line.top(), w, lineH);
        p.fillRect(box, ink);
        p.setPen(fill);
        p.drawText(box, Qt::AlignCenter, badge);
        p.setPen(ink);
    }
    p.setFont(font());
    for (int n = 1; n < texts.size() && n < int(m_painted.size()); ++n) {
        QStaticText& text = m_painted[size_t(n)];
        // Only a changed text is laid out again; the others reuse their QStaticText layout.
        if (text.text() != texts[n]) {
            text.setText(texts[n]);
            text.setTextFormat(Qt::PlainText);
        }
        p.drawStaticText(line.topLeft() + QPoint(0, n * lineH), text);
    }
}
