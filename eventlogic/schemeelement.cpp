/*
 * Owns a scheme node's graphics item and its pins. The pins are separate scene items rather than
 * children of the item, so place() positions each one and redraws its wire whenever the element
 * moves. Upstream lookups go from each input pin through its wire to the element of the output pin
 * at the other end.
 */
#include "schemeelement.h"

#include "schemeelementpin.h"
#include "schemeelementpinconnection.h"

#include <QGraphicsItem>
#include <QGraphicsScene>

SchemeElement::SchemeElement(QGraphicsScene* scene, QGraphicsItem* item, int inputCount, int outputCount)
    : m_item(item)
{
    for (int i = 0; i < inputCount; ++i) {
        auto* pin = new SchemeElementInput(this);
        m_inputs.append(pin);
        scene->addItem(pin);
    }
    for (int i = 0; i < outputCount; ++i) {
        auto* pin = new SchemeElementOutput(this);
        m_outputs.append(pin);
        scene->addItem(pin);
    }
    // Gives the pins their first positions against the item's bounds.
    place(0, 0);
}

SchemeElement::~SchemeElement()
{
    // Pins go first; deleting a pin also deletes its wire.
    qDeleteAll(m_inputs);
    qDeleteAll(m_outputs);
    delete m_item;
}

float SchemeElement::height() const
{
    return float(m_item->boundingRect().height());
}

float SchemeElement::width() const
{
    return float(m_item->boundingRect().width());
}

QPointF SchemeElement::pos() const
{
    return m_item->pos();
}

void SchemeElement::place(qreal x, qreal y)
{
    m_item->setPos(x, y);
    // Lower elements get a lower Z, and pins sit one above their own element. Two inputs land at
    // 1/3 and 2/3 of the height; outputs sit at mid-height on the right edge.
    m_item->setZValue(-y);
    const QRectF r = m_item->sceneBoundingRect();
    const int n = m_inputs.size();
    for (int k = 1; k <= n; ++k) {
        SchemeElementInput* pin = m_inputs[k - 1];
        pin->setPos(x, r.top() + (r.bottom() - r.top()) * k / (n + 1));
        pin->setZValue(1 - y);
        if (pin->connection())
            pin->connection()->updatePath();
    }
    for (SchemeElementOutput* pin : m_outputs) {
        pin->setPos(r.right(), (r.top() + r.bottom()) / 2);
        pin->setZValue(1 - y);
        if (pin->connection())
            pin->connection()->updatePath();
    }
}

QList<SchemeElement*> SchemeElement::upstreamElements() const
{
    QList<SchemeElement*> out;
    for (SchemeElement* e : inputSources()) {
        if (e)
            out.append(e);
    }
    return out;
}

QList<SchemeElement*> SchemeElement::inputSources() const
{
    QList<SchemeElement*> out;
    for (SchemeElementInput* pin : m_inputs)
        out.append(pin->connection() ? pin->connection()->output()->element() : nullptr);
    return out;
}

void SchemeElement::setElementVisible(bool visible)
{
    m_item->setVisible(visible);
    for (SchemeElementInput* pin : m_inputs)
        pin->setVisible(visible);
    for (SchemeElementOutput* pin : m_outputs)
        pin->setVisible(visible);
}
