#pragma once

#include "logicelementrecord.h"
#include "schemeelement.h"

class InputConditionWidgetItem;

// A condition on one measurement of this or another module: no inputs, one output.
class InputConditionElement : public SchemeElement
{
    Q_OBJECT

public:
    InputConditionElement(QGraphicsScene* scene, QWidget* dialogParent);

    SchemeElementsFabric::Creator* creator() const override;
    // Opens the measurement selection at once; false when it was cancelled.
    bool startEditing() override;

    InputConditionWidgetItem* widget() const { return m_widget; }
    int condition() const;
    uint conditionSrc() const;
    int channel() const;
    int measurement() const;
    void setCondition(t_common_logic_element_type code);
    void setConditionSrc(uint src);
    void setMeasurement(int channel, int measurement);

private:
    InputConditionElement(QGraphicsScene* scene, InputConditionWidgetItem* widget);

    InputConditionWidgetItem* m_widget;
};
