#pragma once

#include "schemeelement.h"

// An operator element (AND, OR, NOT): a labelled box with its inputs and one output.
class LogicOpElement : public SchemeElement
{
    Q_OBJECT

public:
    LogicOpElement(QGraphicsScene* scene, SchemeElementsFabric::Creator* creator, int inputCount, int width,
                   int height);

    SchemeElementsFabric::Creator* creator() const override { return m_creator; }

private:
    SchemeElementsFabric::Creator* m_creator;
};

// AND of two inputs.
class LogicAndElement : public LogicOpElement
{
    Q_OBJECT

public:
    explicit LogicAndElement(QGraphicsScene* scene);
};

// OR of two inputs.
class LogicOrElement : public LogicOpElement
{
    Q_OBJECT

public:
    explicit LogicOrElement(QGraphicsScene* scene);
};

// NOT of one input.
class LogicNotElement : public LogicOpElement
{
    Q_OBJECT

public:
    explicit LogicNotElement(QGraphicsScene* scene);
};
