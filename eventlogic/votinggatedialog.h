#pragma once

#include "logicelement.h"

#include <QDialog>
#include <QVector>

class QComboBox;
class QDialogButtonBox;
class QGridLayout;
class QLabel;
class WholeSpinBox;

// "Insert k of n…": the conditions and k of a voting gate, with the elements
// the gate takes against the limit an event stores.
class VotingGateDialog : public QDialog
{
    Q_OBJECT

public:
    // The first conditions of suggested prefill the rows.
    explicit VotingGateDialog(const QVector<LogicElement>& suggested, QWidget* parent = nullptr);

    static constexpr int MaxConditions = 6;

    int k() const;
    int n() const;
    QVector<LogicElement> conditions() const;
    void setK(int k);
    void setN(int n);
    void setCondition(int row, const LogicElement& condition);
    // Elements the gate takes; 0 when the choice is not valid.
    int cost() const;
    QLabel* costLabel() const { return m_cost; }
    bool canInsert() const;

private slots:
    void update();

private:
    struct Row
    {
        QComboBox* source;
        WholeSpinBox* channel;
        WholeSpinBox* measurement;
        QComboBox* kind;
    };
    WholeSpinBox* m_k;
    WholeSpinBox* m_n;
    QVector<Row> m_rows;
    QLabel* m_cost;
    QDialogButtonBox* m_buttons;
};
