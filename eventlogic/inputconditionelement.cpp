/*
 * Wraps an InputConditionWidgetItem as a scheme element shown in the scene through a proxy widget.
 * Each getter and setter forwards to that widget, so the condition, source and measurement live
 * only in the widget, and the widget's configChanged is passed on as the element's own signal.
 */
#include "inputconditionelement.h"

#include "inputconditionwidgetitem.h"
#include "schemeelementcreators.h"

#include <QGraphicsProxyWidget>
#include <QGraphicsScene>

InputConditionElement::InputConditionElement(QGraphicsScene* scene, QWidget* dialogParent)
    : InputConditionElement(scene, new InputConditionWidgetItem(dialogParent))
{
}

// The public constructor creates the widget and delegates here, so one pointer serves both for the
// scene's proxy and for m_widget.
InputConditionElement::InputConditionElement(QGraphicsScene* scene, InputConditionWidgetItem* widget)
    : SchemeElement(scene, scene->addWidget(widget), 0, 1), m_widget(widget)
{
    // The view connects each element's configChanged to its store slot, so changing the condition
    // or source box stores the scheme.
    connect(m_widget, &InputConditionWidgetItem::configChanged, this, &SchemeElement::configChanged);
}

SchemeElementsFabric::Creator* InputConditionElement::creator() const
{
    return CreatorInputCond::instance();
}

bool InputConditionElement::startEditing()
{
    // A false result makes the view drop the element it has just added.
    return m_widget->selectMeasurement();
}

int InputConditionElement::condition() const
{
    return m_widget->condition();
}

uint InputConditionElement::conditionSrc() const
{
    return m_widget->conditionSrc();
}

int InputConditionElement::channel() const
{
    return m_widget->channel();
}

int InputConditionElement::measurement() const
{
    return m_widget->measurement();
}

void InputConditionElement::setCondition(t_common_logic_element_type code)
{
    m_widget->setCondition(code);
}

void InputConditionElement::setConditionSrc(uint src)
{
    m_widget->setConditionSrc(src);
}

void InputConditionElement::setMeasurement(int channel, int measurement)
{
    m_widget->setMeasurement(channel, measurement);
}
