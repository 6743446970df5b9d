#pragma once

#include "logicelement.h"
#include "logicevaluator.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <memory>

class EventsLogicalSchemeView;
class LogicNode;
class QButtonGroup;
class QGraphicsTextItem;
class QGridLayout;
class QLabel;
class QPushButton;
class SchemeElement;

// The what-if panel beside a scheme: a three-way switch per condition of the
// shown relay, the relay's result and every element's value marked on the scheme.
class WhatIfPanel : public QWidget
{
    Q_OBJECT

public:
    explicit WhatIfPanel(EventsLogicalSchemeView* view, QWidget* parent = nullptr);
    ~WhatIfPanel() override;

    // The value chosen for a condition of the scheme; FALSE when it has none.
    LogicEvaluator::Value value(const LogicElement& condition) const;
    void setValue(const LogicElement& condition, LogicEvaluator::Value v);
    LogicEvaluator::Result result() const { return m_result; }
    QPushButton* truthTableButton() const { return m_truthTable; }
    QPushButton* votingButton() const { return m_voting; }

    // Background and text colours of a value: blue, orange and grey stay apart
    // for the common colour-vision deficiencies; the value is written out too.
    static QColor background(LogicEvaluator::Value v);
    static QColor foreground(LogicEvaluator::Value v);
    static QString valueText(LogicEvaluator::Value v);

public slots:
    // Rebuilds the switches from the scheme shown, keeping the values of conditions still there.
    void refresh();
    // Every condition back to FALSE: nothing active.
    void resetAll();

protected:
    void changeEvent(QEvent* event) override;

private:
    void evaluate();
    void clearMarks();
    void mark(const SchemeElement* element, const LogicNode* node,
              const QHash<const LogicNode*, LogicEvaluator::Value>& values);
    void retranslateUi();

    EventsLogicalSchemeView* m_view;
    std::unique_ptr<LogicNode> m_tree;
    std::unique_ptr<LogicEvaluator> m_evaluator;
    QHash<QString, LogicEvaluator::Value> m_values; // by condition bytes
    QVector<QButtonGroup*> m_groups;
    LogicEvaluator::Result m_result;
    QVector<QPointer<QGraphicsTextItem>> m_marks;

    QLabel* m_title;
    QWidget* m_inputsBox;
    QGridLayout* m_inputs;
    QLabel* m_resultLabel;
    QLabel* m_dependsLabel;
    QPushButton* m_reset;
    QPushButton* m_truthTable;
    QPushButton* m_voting;
};
