#pragma once

#include <QGraphicsPathItem>

class QGraphicsScene;
class SchemeElementPin;

// A wire from an output pin to an input pin: out horizontally, down or up just
// before the input, then into it. Deleting it frees both pins.
class SchemeElementPinConnection : public QGraphicsPathItem
{
public:
    enum { Type = UserType + 3 };

    SchemeElementPinConnection(QGraphicsScene* scene, SchemeElementPin* input, SchemeElementPin* output);
    ~SchemeElementPinConnection() override;

    int type() const override { return Type; }
    SchemeElementPin* input() const { return m_input; }
    SchemeElementPin* output() const { return m_output; }
    void updatePath();
    // Only the stroke: the area the open path would enclose is not the wire.
    QPainterPath shape() const override;

private:
    SchemeElementPin* m_input;
    SchemeElementPin* m_output;
};
