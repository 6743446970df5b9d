#pragma once

#include "logicevaluator.h"

#include <QString>
#include <QVector>

// The two-valued truth table of a relay's logic (up to MaxInputs inputs) and,
// for any size, the minimal sets of inputs that trip the relay on their own.
class LogicTruthTable
{
public:
    static constexpr int MaxInputs = 16;

    explicit LogicTruthTable(const LogicEvaluator& evaluator);

    int inputCount() const { return m_inputCount; }
    // Whether the whole table was computed (inputCount() <= MaxInputs).
    bool isFull() const { return m_full; }
    int rowCount() const { return m_full ? 1 << m_inputCount : 0; }
    // Row r: input i is bit (inputCount - 1 - i) of r, so the first input is
    // the slowest-changing column.
    bool input(int row, int i) const { return (row >> (m_inputCount - 1 - i)) & 1; }
    bool result(int row) const;
    // The relay's value when the inputs in mask (bit i = input i) are TRUE and the rest FALSE.
    bool resultForMask(quint32 mask) const;

    // Minimal sets (bit i = input i) that trip the relay with every other input
    // FALSE, smallest first. Above MaxInputs the search stops after sets of
    // maxSize inputs; truncated then says so.
    QVector<quint64> minimalTripSets(int maxSize = 4, bool* truncated = nullptr) const;

    // Header: the input names, then "Relay"; one line per row with 0 and 1.
    // Above MaxInputs: one line per minimal trip set.
    QString toCsv(const QStringList& inputNames, const QString& resultName) const;

    bool isConstant() const;
    // Whether flipping input i alone changes the result in some row.
    bool inputMatters(int i) const;

private:
    const LogicEvaluator& m_evaluator;
    int m_inputCount;
    bool m_full;
    QVector<quint64> m_bits; // bit m of word m/64: the result for mask m
};
