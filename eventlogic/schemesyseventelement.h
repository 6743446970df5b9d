#pragma once

#include "schemeelement.h"

class EventSettings;
class SysEventWidgetItem;

// The root of a scheme: the event that switches the relay, fed by one input.
class SchemeSysEventElement : public SchemeElement
{
    Q_OBJECT

public:
    SchemeSysEventElement(QGraphicsScene* scene, EventSettings* event);

    SchemeElementsFabric::Creator* creator() const override { return nullptr; }
    SysEventWidgetItem* widget() const { return m_widget; }

private:
    SchemeSysEventElement(QGraphicsScene* scene, SysEventWidgetItem* widget);

    SysEventWidgetItem* m_widget;
};
