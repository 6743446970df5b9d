#pragma once

#include <QBrush>
#include <QCoreApplication>
#include <QModelIndexList>
#include <QVariant>
#include <QVector>

// How a table cell that differs from the reference configuration looks: a
// background, bold text and a tool tip naming the reference's value.
class ChangeMarks
{
    Q_DECLARE_TR_FUNCTIONS(ChangeMarks)

public:
    // True in a changed cell, false in any other cell of a table with a reference.
    static constexpr int ChangedRole = Qt::UserRole + 40;

    // The roles a mark answers in place of the column.
    static bool isMarkRole(int role);
    // What a model announces when only its reference changed.
    static QVector<int> markRoles();
    // The value of a mark role other than the tool tip in a changed cell; the
    // tool tip is made only when asked for, as it names the reference's value.
    static QVariant mark(int role);
    // "Reference: <value>"; a blank value is a setting not in use there.
    static QString referenceToolTip(const QString& value);
    // "Reference: <value>", "(empty)" for a blank one, marked when the reference does not use it.
    static QString referenceToolTip(const QString& value, bool inUse);
    static QBrush brush();
};

// What the marks' actions and the changed count ask of a table model with a reference.
class ChangeMarksModel
{
public:
    virtual ~ChangeMarksModel() = default;

    virtual bool hasReference() const = 0;
    virtual int changedCellCount() const = 0;
    virtual bool isRowChanged(int row) const = 0;
    // Each cell takes its reference value; cells that depend on others follow them.
    virtual void revertCells(const QModelIndexList& cells) = 0;
    virtual void revertAll() = 0;
};
