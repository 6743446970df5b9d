/*
 * Pins are line items drawn from the element edge, leftwards for inputs and rightwards for
 * outputs, so the line's second point is always the outer end where a wire attaches. A pin holds
 * one wire pointer; the wire sets and clears it itself, and input pins recolour on each change.
 */
#include "schemeelementpin.h"

#include "schemeelementpinconnection.h"
#include "schemelayout.h"

#include <QCursor>
#include <QPen>

namespace {
constexpr qreal kPinLength = SchemeLayout::PinLength;
constexpr qreal kPinWidth = 3;
constexpr qreal kHitMargin = 5; // beyond the outer end of an input
constexpr qreal kHitHalfHeight = 10;
} // namespace

SchemeElementPin::SchemeElementPin(bool isInput, SchemeElement* element)
    : m_isInput(isInput), m_element(element)
{
    setLine(0, 0, isInput ? -kPinLength : kPinLength, 0);
    setPen(pinPen(Qt::black));
}

SchemeElementPin::~SchemeElementPin()
{
    delete m_connection; // clears itself from this pin and its other end
}

void SchemeElementPin::setConnection(SchemeElementPinConnection* connection)
{
    m_connection = connection;
}

QPointF SchemeElementPin::outerEnd() const
{
    return mapToScene(line().p2());
}

QPainterPath SchemeElementPin::shape() const
{
    const QLineF l = line();
    const qreal left = m_isInput ? l.x2() - kHitMargin : l.x1();
    QPainterPath path;
    // The hit area is wider than the 3-pixel stroke: 20 high, and for an input it runs from 5 past
    // the outer end to the element edge.
    path.addRect(QRectF(left, l.y1() - kHitHalfHeight, l.length() + kHitMargin, 2 * kHitHalfHeight));
    return path;
}

QPen SchemeElementPin::pinPen(const QColor& color)
{
    return QPen(QBrush(color, Qt::SolidPattern), kPinWidth, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

SchemeElementInput::SchemeElementInput(SchemeElement* element) : SchemeElementPin(true, element)
{
    setCursor(Qt::PointingHandCursor);
    setPen(pinPen(Qt::red));
}

void SchemeElementInput::setConnection(SchemeElementPinConnection* connection)
{
    SchemeElementPin::setConnection(connection);
    updatePen();
}

void SchemeElementInput::setKeyMark(bool marked)
{
    m_marked = marked;
    updatePen();
}

void SchemeElementInput::updatePen()
{
    // The key mark overrides the connection colour and widens the stroke by 4.
    QPen pen = pinPen(connection() ? Qt::black : Qt::red);
    if (m_marked) {
        pen.setColor(QColor(0, 100, 220));
        pen.setWidthF(kPinWidth + 4);
    }
    setPen(pen);
}

SchemeElementOutput::SchemeElementOutput(SchemeElement* element) : SchemeElementPin(false, element) {}
