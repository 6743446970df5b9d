/*
 * Drives a transposed table over one settings object. data, flags and setData look up the row's
 * TableParameter and defer to it, while column 0 shows the parameter name, read-only. A reference
 * object, when given, enables change marks, change counts and reverting rows to the reference.
 * CellNotes keeps the message of each refused or adjusted write per cell and merges it into the
 * tooltip. attachView sets the model on a view and installs the number editor factory and the
 * per-row delegates.
 */
#pragma once

#include "cellnotes.h"
#include "changemarks.h"
#include "numberlineedit.h"
#include "tableparameter.h"
#include "tableviewsettings.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QList>
#include <QStyledItemDelegate>
#include <QTableView>

class QSettings;

// The logic of a transposed parameter table over one settings object S: one
// parameter per row, its name in column 0 and its value in column 1. Owns the parameters.
template <typename S> class ParamRowsHelper
{
public:
    using Param = TableParameter<S*>;
    static constexpr int NameColumn = 0;
    static constexpr int ValueColumn = 1;

    // Every parameter passed to add() is deleted here, so each must be heap-allocated and owned by
    // nothing else.
    ~ParamRowsHelper() { qDeleteAll(m_params); }

    void add(Param* param) { m_params.append(param); }
    // Notes of refused or adjusted values last until the next edit or a reset.
    void followNotes(QAbstractItemModel* model) { m_notes.follow(model); }
    int count() const { return m_params.size(); }
    // Rows out of range give null, and each caller checks for it.
    Param* param(int row) const { return row >= 0 && row < m_params.size() ? m_params.at(row) : nullptr; }

    // reference, when given, marks the values that differ from it.
    QVariant data(S* object, S* reference, const QModelIndex& index, int role) const
    {
        const Param* p = index.isValid() ? param(index.row()) : nullptr;
        if (!p)
            return QVariant();
        // The name cell answers only DisplayRole, so it has no edit value, tooltip or mark.
        if (index.column() == NameColumn)
            return role == Qt::DisplayRole ? QVariant(p->name()) : QVariant();
        if (!object)
            return QVariant();
        // NoteRole returns the note alone, or nothing if it is empty. A tooltip is built here only
        // when the cell has a note; otherwise the tooltip comes from valueData.
        if (role == CellNotes::NoteRole || (role == Qt::ToolTipRole && m_notes.has(p, index.column()))) {
            const QString note = m_notes.at(p, index.column());
            if (role == CellNotes::NoteRole)
                return note.isEmpty() ? QVariant() : QVariant(note);
            const QString mark = valueData(p, object, reference, role).toString();
            // The note comes first and the change tooltip follows on a new line; with no change
            // tooltip, only the note is shown.
            return mark.isEmpty() ? note : note + QLatin1Char('\n') + mark;
        }
        return valueData(p, object, reference, role);
    }

    QVariant valueData(const Param* p, S* object, S* reference, int role) const
    {
        // Marks need a reference. A differing value gives the reference tooltip or the role's
        // mark. An equal one answers ChangedRole with false; its other mark roles fall through to
        // the parameter's own data.
        if (reference && ChangeMarks::isMarkRole(role)) {
            if (p->differs(object, reference))
                return role == Qt::ToolTipRole ? QVariant(p->referenceToolTip(reference))
                                               : ChangeMarks::mark(role);
            if (role == ChangeMarks::ChangedRole)
                return false;
        }
        return p->data(object, role);
    }

    bool isChanged(S* object, S* reference, int row) const
    {
        const Param* p = param(row);
        // False whenever the object, the reference or the row's parameter is missing.
        return object && reference && p && p->differs(object, reference);
    }
    int changedCount(S* object, S* reference) const
    {
        int count = 0;
        for (int row = 0; row < m_params.size(); ++row)
            count += isChanged(object, reference, row) ? 1 : 0;
        return count;
    }
    // The parameters of the given rows take the reference's bytes; announced as one change.
    void revert(S* object, S* reference, const QList<int>& rows, QAbstractItemModel* model) const
    {
        if (!object || !reference)
            return;
        for (int row : rows)
            if (Param* p = param(row))
                p->revert(object, reference);
        // Announces the whole value column, including rows that were not reverted. It is skipped
        // with no parameters because the last row would be -1.
        if (!m_params.isEmpty())
            emit model->dataChanged(model->index(0, ValueColumn),
                                    model->index(m_params.size() - 1, ValueColumn), {});
    }

    Qt::ItemFlags flags(S* object, const QModelIndex& index) const
    {
        const Param* p = index.isValid() ? param(index.row()) : nullptr;
        // Without an object, every cell, the name included, is disabled.
        if (!p || !object)
            return Qt::NoItemFlags;
        if (index.column() == NameColumn)
            return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
        return p->flags(object);
    }

    // True when the parameter took the value; announces the cell, whose mark may change.
    bool setData(S* object, QAbstractItemModel* model, const QModelIndex& index, const QVariant& value,
                 int role) const
    {
        Param* p = index.isValid() ? param(index.row()) : nullptr;
        if (!p || !object || index.column() == NameColumn)
            return false;
        // The message is stored even when empty, which clears an earlier note for this cell.
        const CellVerdict verdict = p->write(object, value, role);
        // Read before set(), so that clearing an old note is still announced.
        const bool hadNote = m_notes.has(p, index.column());
        m_notes.set(p, index.column(), verdict.message());
        if (verdict.isTaken())
            emit model->dataChanged(index, index, {});
        // The note roles are announced separately whenever a note exists now or existed before.
        if (!verdict.message().isEmpty() || hadNote)
            emit model->dataChanged(index, index, {CellNotes::NoteRole, Qt::ToolTipRole});
        return verdict.isTaken();
    }

    void attachView(QAbstractItemModel* model, QTableView* view, const QString& name, QSettings& store) const
    {
        // The model is set first, because initView and the per-row delegates act on a view that
        // has its model.
        view->setModel(model);
        // Only when the view's delegate is a QStyledItemDelegate are numeric cells edited with
        // NumberLineEdit.
        if (auto* standard = qobject_cast<QStyledItemDelegate*>(view->itemDelegate()))
            standard->setItemEditorFactory(NumberLineEdit::factory());
        TableViewSettings::instance()->initView(view, name, store, TableViewSettings::InitNoFlags);
        view->horizontalHeader()->setVisible(true);
        // A parameter returning null keeps the view's default delegate for its row; the view is
        // each delegate's parent.
        for (int row = 0; row < m_params.size(); ++row)
            if (QAbstractItemDelegate* delegate = m_params.at(row)->createDelegate(view))
                view->setItemDelegateForRow(row, delegate);
    }

private:
    QList<Param*> m_params;
    // Mutable because setData, which updates notes, is const.
    mutable CellNotes m_notes;
};
