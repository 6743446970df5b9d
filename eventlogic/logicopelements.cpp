/*
 * Builds the scene element for AND, OR and NOT. The base constructor creates the labelled box and
 * adds it to the scene as a widget. It also gives the element the requested number of inputs and
 * exactly one output. The subclasses only fix the creator, the input count and the box size.
 */
#include "logicopelements.h"

#include "logicopwidgetitem.h"
#include "schemeelementcreators.h"
#include "schemelayout.h"

#include <QGraphicsProxyWidget>
#include <QGraphicsScene>

// The label shown is the creator's name, so the box reads whatever that creator reports.
LogicOpElement::LogicOpElement(QGraphicsScene* scene, SchemeElementsFabric::Creator* creator, int inputCount,
                               int width, int height)
    : SchemeElement(scene, scene->addWidget(new LogicOpWidgetItem(creator->name(), width, height)),
                    inputCount, 1),
      m_creator(creator)
{
}

LogicAndElement::LogicAndElement(QGraphicsScene* scene)
    : LogicOpElement(scene, CreatorAnd::instance(), 2, SchemeLayout::OperatorWidth,
                     SchemeLayout::BinaryHeight)
{
}

LogicOrElement::LogicOrElement(QGraphicsScene* scene)
    : LogicOpElement(scene, CreatorOr::instance(), 2, SchemeLayout::OperatorWidth, SchemeLayout::BinaryHeight)
{
}

// NOT has one input and uses the shorter unary height.
LogicNotElement::LogicNotElement(QGraphicsScene* scene)
    : LogicOpElement(scene, CreatorNot::instance(), 1, SchemeLayout::OperatorWidth, SchemeLayout::UnaryHeight)
{
}
