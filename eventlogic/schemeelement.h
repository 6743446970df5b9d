#pragma once

#include "schemeelementsfabric.h"

#include <QList>
#include <QObject>

class QGraphicsItem;
class QGraphicsScene;
class SchemeElementInput;
class SchemeElementOutput;

// One node of a logic scheme: its graphics item, its input pins top to bottom
// and its output pin. Not parented: the view that made it deletes it.
class SchemeElement : public QObject
{
    Q_OBJECT

public:
    SchemeElement(QGraphicsScene* scene, QGraphicsItem* item, int inputCount, int outputCount);
    ~SchemeElement() override;

    virtual float height() const;
    virtual float width() const;
    // The creator of this kind of element (its identity); null for the event element.
    virtual SchemeElementsFabric::Creator* creator() const = 0;
    // Called once after the user created the element; false when the user cancelled,
    // and the element must not be kept.
    virtual bool startEditing() { return true; }

    QGraphicsItem* graphicsItem() const { return m_item; }
    const QList<SchemeElementInput*>& inputs() const { return m_inputs; }
    const QList<SchemeElementOutput*>& outputs() const { return m_outputs; }
    QPointF pos() const;

    // Moves the item's top-left corner to (x, y) and re-seats the pins and their wires.
    void place(qreal x, qreal y);
    // Per input in order, the element feeding it; unconnected inputs are left out.
    QList<SchemeElement*> upstreamElements() const;
    // Per input in order, the element feeding it or null.
    QList<SchemeElement*> inputSources() const;
    void setElementVisible(bool visible);

signals:
    void configChanged();

private:
    QGraphicsItem* m_item;
    QList<SchemeElementInput*> m_inputs;
    QList<SchemeElementOutput*> m_outputs;
};
