/*
 * A cell widget that holds one disabled LED lamp showing a measurement condition as green, red or
 * off, with a red ring drawn around it while latched. setState passes each received state through
 * a FlickerHold on a rank from 0 to 2, so the shown state can differ from the received one while
 * the hold lasts; showState touches the lamp only when the shown state changes. Presses on the
 * lamp are forwarded to the cell, so a right-click still asks for its context menu.
 */
#include "meascondledindicator.h"

#include "qledindicator.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>

MeasCondLedIndicator::MeasCondLedIndicator(QWidget* parent)
    : QWidget(parent), m_lamp(new QLedIndicator(this, LampSize))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_lamp);
    m_lamp->setEnabled(false);
    m_lamp->installEventFilter(this);
    m_lamp->setChecked(false);
}

bool MeasCondLedIndicator::isLit() const
{
    return m_lamp->isChecked();
}

namespace {

// Red is worst, then off (nothing known), then green.
int rankOf(int state)
{
    // Red gives 2, Green 0, and any other value, Off included, gives 1.
    return state == MeasCondLedIndicator::Red ? 2 : state == MeasCondLedIndicator::Green ? 0 : 1;
}

int stateOf(int rank)
{
    return rank == 2   ? MeasCondLedIndicator::Red
           : rank == 0 ? MeasCondLedIndicator::Green
                       : MeasCondLedIndicator::Off;
}

} // namespace

void MeasCondLedIndicator::setState(int s)
{
    // Lamps are set on every refresh: most keep their state, and the clock is
    // read only for a change or while a flicker is held.
    if (s == m_received && !m_hold.isHolding())
        return;
    m_received = s;
    const int rank = m_hold.show(rankOf(s), FlickerHold::clockMs());
    // When the hold gives a rank other than the received one's, that rank's state is shown: a
    // Green received (0) while a Red (2) is held shows Red.
    showState(rank == rankOf(s) ? s : stateOf(rank));
}

void MeasCondLedIndicator::showState(int s)
{
    if (s == m_state)
        return;
    m_state = s;
    // Any value other than Green or Red turns the lamp off.
    if (s != Green && s != Red) {
        m_lamp->setChecked(false);
        return;
    }
    const QColor face = s == Green ? QColor(0, 255, 0) : QColor(255, 0, 0);
    const QColor rim = s == Green ? QColor(0, 192, 0) : QColor(192, 0, 0);
    // The colours are set every time, but a lamp already lit is repainted only if they changed.
    const bool recoloured = m_lamp->onColor1() != face || m_lamp->onColor2() != rim;
    m_lamp->setOnColor1(face);
    m_lamp->setOnColor2(rim);
    if (!m_lamp->isChecked())
        m_lamp->setChecked(true); // repaints
    else if (recoloured)
        m_lamp->update();
}

void MeasCondLedIndicator::setTriState(int v)
{
    // -1 turns the lamp off; values other than -1, Green and Red are ignored.
    if (v == -1)
        reset();
    else if (v == Green || v == Red)
        setState(v);
}

void MeasCondLedIndicator::reset()
{
    setState(Off);
}

void MeasCondLedIndicator::setLatched(bool latched)
{
    if (latched == m_latched)
        return;
    m_latched = latched;
    update();
}

void MeasCondLedIndicator::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    if (!m_latched)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(200, 0, 0), 2.0));
    p.setBrush(Qt::NoBrush);
    // The ring lies 2.5 px outside the lamp and is a circle on the shorter side.
    const QRectF lamp = QRectF(m_lamp->geometry()).adjusted(-2.5, -2.5, 2.5, 2.5);
    const qreal side = qMin(lamp.width(), lamp.height());
    p.drawEllipse(QRectF(lamp.center().x() - side / 2, lamp.center().y() - side / 2, side, side));
}

bool MeasCondLedIndicator::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_lamp && event->type() == QEvent::MouseButtonPress) {
        // The disabled lamp takes no input: the press belongs to the cell.
        const auto* press = static_cast<QMouseEvent*>(event);
        // The press position is mapped from lamp to cell coordinates, so a context menu opens
        // where the click was.
        QMouseEvent mapped(QEvent::MouseButtonPress, m_lamp->mapTo(this, press->pos()), press->windowPos(),
                           press->screenPos(), press->button(), press->buttons(), press->modifiers());
        mousePressEvent(&mapped);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void MeasCondLedIndicator::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton)
        emit customContextMenuRequested(event->pos());
    QWidget::mousePressEvent(event);
}
