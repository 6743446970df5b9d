/*
 * Creates the event widget, adds it to the scene as a proxy and hands that proxy to the base
 * element; delegating lets the widget exist before the base is built.
 */
#include "schemesyseventelement.h"

#include "syseventwidgetitem.h"

#include <QGraphicsProxyWidget>
#include <QGraphicsScene>

SchemeSysEventElement::SchemeSysEventElement(QGraphicsScene* scene, EventSettings* event)
    : SchemeSysEventElement(scene, new SysEventWidgetItem(event))
{
}

SchemeSysEventElement::SchemeSysEventElement(QGraphicsScene* scene, SysEventWidgetItem* widget)
    : SchemeElement(scene, scene->addWidget(widget), 1, 0), m_widget(widget)
{
}
