#include "logicopelements.h"

#include "logicopwidgetitem.h"
#include "schemeelementcreators.h"

#include <QGraphicsProxyWidget>
#include <QGraphicsScene>

namespace {
constexpr int kOpWidth = 60;
constexpr int kBinaryHeight = 80;
constexpr int kUnaryHeight = 50;
} // namespace

LogicOpElement::LogicOpElement(QGraphicsScene* scene, SchemeElementsFabric::Creator* creator, int inputCount,
                               int width, int height)
    : SchemeElement(scene, scene->addWidget(new LogicOpWidgetItem(creator->name(), width, height)),
                    inputCount, 1),
      m_creator(creator)
{
}

LogicAndElement::LogicAndElement(QGraphicsScene* scene)
    : LogicOpElement(scene, CreatorAnd::instance(), 2, kOpWidth, kBinaryHeight)
{
}

LogicOrElement::LogicOrElement(QGraphicsScene* scene)
    : LogicOpElement(scene, CreatorOr::instance(), 2, kOpWidth, kBinaryHeight)
{
}

LogicNotElement::LogicNotElement(QGraphicsScene* scene)
    : LogicOpElement(scene, CreatorNot::instance(), 1, kOpWidth, kUnaryHeight)
{
}
