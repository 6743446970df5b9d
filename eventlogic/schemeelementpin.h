#pragma once

#include <QGraphicsLineItem>

class SchemeElement;
class SchemeElementPinConnection;

// A pin of a scheme element: a short stroke to the left (input) or right
// (output) that carries at most one wire.
class SchemeElementPin : public QGraphicsLineItem
{
public:
    SchemeElementPin(bool isInput, SchemeElement* element);
    ~SchemeElementPin() override;

    bool isInput() const { return m_isInput; }
    SchemeElement* element() const { return m_element; }
    SchemeElementPinConnection* connection() const { return m_connection; }
    virtual void setConnection(SchemeElementPinConnection* connection);
    // The end away from the element, where the wire attaches, in scene coordinates.
    QPointF outerEnd() const;

    QPainterPath shape() const override;

protected:
    static QPen pinPen(const QColor& color);

private:
    const bool m_isInput;
    SchemeElement* m_element;
    SchemeElementPinConnection* m_connection = nullptr;
};

// An input pin: red while nothing feeds it.
class SchemeElementInput : public SchemeElementPin
{
public:
    enum { Type = UserType + 1 };

    explicit SchemeElementInput(SchemeElement* element);

    int type() const override { return Type; }
    void setConnection(SchemeElementPinConnection* connection) override;
    // The pin the keys are on: drawn thicker in the highlight colour.
    void setKeyMark(bool marked);
    bool hasKeyMark() const { return m_marked; }

private:
    void updatePen();

    bool m_marked = false;
};

// The output pin of an element.
class SchemeElementOutput : public SchemeElementPin
{
public:
    enum { Type = UserType + 2 };

    explicit SchemeElementOutput(SchemeElement* element);

    int type() const override { return Type; }
};
