/*
 * Draws a wire as a path in its own coordinates, with the item placed at the output's outer end.
 * The constructor registers the wire on both pins before drawing, and the destructor clears both,
 * so neither pin keeps a deleted wire.
 */
#include "schemeelementpinconnection.h"

#include "schemeelementpin.h"
#include "schemelayout.h"

#include <QGraphicsScene>
#include <QPainterPathStroker>
#include <QPen>

namespace {
constexpr qreal kElbowOffset =
    SchemeLayout::ElbowOffset; // the vertical run sits this far before the input's end
}

SchemeElementPinConnection::SchemeElementPinConnection(QGraphicsScene* scene, SchemeElementPin* input,
                                                       SchemeElementPin* output)
    : m_input(input), m_output(output)
{
    m_input->setConnection(this);
    m_output->setConnection(this);
    scene->addItem(this);
    updatePath();
}

SchemeElementPinConnection::~SchemeElementPinConnection()
{
    m_input->setConnection(nullptr);
    m_output->setConnection(nullptr);
}

void SchemeElementPinConnection::updatePath()
{
    setPos(m_output->outerEnd());
    const QPointF t = mapFromScene(m_input->outerEnd());
    // With the input's end 100 right and 40 below the output, the path runs to (100 - offset, 0),
    // down to (100 - offset, 40), then to (100, 40).
    const qreal elbow = float(t.x() - kElbowOffset);
    QPainterPath path;
    path.moveTo(0, 0);
    path.lineTo(elbow, 0);
    path.lineTo(elbow, t.y());
    path.lineTo(t);
    setPath(path);
}

QPainterPath SchemeElementPinConnection::shape() const
{
    QPainterPathStroker stroker;
    stroker.setWidth(qMax<qreal>(pen().widthF(), 1));
    return stroker.createStroke(path());
}
