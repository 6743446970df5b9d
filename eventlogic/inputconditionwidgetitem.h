#pragma once

#include "logicelementrecord.h"

#include <QFrame>
#include <QPointer>

class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;

// The box of an input condition: which measurement, which condition and which
// module's (node's) measurement it watches.
class InputConditionWidgetItem : public QFrame
{
    Q_OBJECT

public:
    // dialogParent: the parent of the measurement selection it opens.
    explicit InputConditionWidgetItem(QWidget* dialogParent);

    int condition() const;
    uint conditionSrc() const;
    int channel() const { return m_channel; }
    int measurement() const { return m_measurement; }
    void setMeasurement(int channel, int measurement);
    // Opens the measurement selection; a choice is stored and reported (true).
    bool selectMeasurement();

public slots:
    void setConditionSrc(uint cond_src);
    void setCondition(t_common_logic_element_type type);
    void updateMeasStr();

signals:
    void configChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void retranslateUi();
    int measurementBoxWidth() const;

    int m_channel = 0;
    int m_measurement = 0;
    QPointer<QWidget> m_dialogParent;
    QLabel* m_measurementLabel;
    QLabel* m_conditionLabel;
    QLabel* m_sourceLabel;
    QLineEdit* m_measurementBox;
    QComboBox* m_condBox;
    QComboBox* m_srcBox;
};
