/*
 * Paints the lamp as three concentric discs in a scaled 1000-unit square. It blinks by toggling
 * the checked state with single-shot timers. blink lights it; blinkOff turns it off after one
 * interval and ends the blink after a second. A blink asked for meanwhile is kept as one pending
 * blink.
 */
#include "qledindicator.h"

#include <QPainter>
#include <QRadialGradient>
#include <QTimer>

namespace {
// The lamp is drawn in a 1000 x 1000 square centred on the origin.
constexpr qreal kOuterRadius = 500;
constexpr qreal kInnerRadius = 450;
constexpr qreal kFaceRadius = 400;
constexpr qreal kGradientRadius = 1500;

QRadialGradient gradient(qreal centre, const QColor& from, const QColor& to)
{
    QRadialGradient g(QPointF(centre, centre), kGradientRadius, QPointF(centre, centre));
    g.setColorAt(0, from);
    g.setColorAt(1, to);
    return g;
}
} // namespace

QLedIndicator::QLedIndicator(QWidget* parent, int size)
    : QAbstractButton(parent), m_onColor1(0, 255, 0), m_onColor2(0, 192, 0), m_offColor1(0, 28, 0),
      m_offColor2(0, 128, 0)
{
    setMinimumSize(size, size);
    setMaximumHeight(size);
    setCheckable(true);
}

void QLedIndicator::paintEvent(QPaintEvent*)
{
    const qreal side = qMin(width(), height());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1));
    painter.translate(width() / 2, height() / 2);
    // The lamp fits the shorter side: a 24-pixel box gives scale 0.024, an outer radius of 12 px
    // and a face of 9.6 px.
    painter.scale(side / 1000.0, side / 1000.0);

    const QColor rimLight(224, 224, 224);
    const QColor rimDark(28, 28, 28);
    // The outer disc is light at the top-left and the inner ring light at the bottom-right, two
    // opposite gradients.
    painter.setBrush(gradient(-500, rimLight, rimDark));
    painter.drawEllipse(QPointF(0, 0), kOuterRadius, kOuterRadius);
    painter.setBrush(gradient(500, rimLight, rimDark));
    painter.drawEllipse(QPointF(0, 0), kInnerRadius, kInnerRadius);
    painter.setBrush(isChecked() ? gradient(-500, m_onColor1, m_onColor2)
                                 : gradient(500, m_offColor1, m_offColor2));
    painter.drawEllipse(QPointF(0, 0), kFaceRadius, kFaceRadius);
}

void QLedIndicator::resizeEvent(QResizeEvent*)
{
    update();
}

void QLedIndicator::blink()
{
    if (m_blinking) {
        // Calls made while a blink is on collapse into one pending blink.
        m_blinkPending = true;
        return;
    }
    lightAndScheduleOff();
}

void QLedIndicator::blinkOff()
{
    if (isChecked()) {
        setChecked(false);
        QTimer::singleShot(m_blinkInterval, this, &QLedIndicator::blinkOff);
        return;
    }
    // With a 200 ms interval a blink is 200 ms lit, then 200 ms dark, before a pending one lights
    // again.
    m_blinking = false;
    if (m_blinkPending) {
        m_blinkPending = false;
        lightAndScheduleOff();
    }
}

void QLedIndicator::lightAndScheduleOff()
{
    m_blinking = true;
    setChecked(true);
    QTimer::singleShot(m_blinkInterval, this, &QLedIndicator::blinkOff);
}
