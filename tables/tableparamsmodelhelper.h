#pragma once

#include "cellnotes.h"
#include "changemarks.h"
#include "numberlineedit.h"
#include "tableparameter.h"
#include "tableparamsmodeliface.h"
#include "tableviewsettings.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QList>
#include <QPair>
#include <QStyledItemDelegate>
#include <QTableView>

class QSettings;

// The columns and rows of a parameter table and the model logic that dispatches
// each cell to its column, marks the cells that differ from the reference and
// reverts them; owns the columns, never the row objects.
template <typename T> class TableParamsModelHelper : public ChangeMarksModel
{
public:
    using Param = TableParameter<T*>;

    virtual ~TableParamsModelHelper()
    {
        while (!m_objects.isEmpty())
            m_objects.removeLast();
        qDeleteAll(m_params);
    }

    // Sets the model on the view, installs the columns' delegates and widths and
    // prepares the view (restoring its stored layout under name). Numbers are
    // edited as text, which keeps every digit and lets a refusal say why.
    void attachView(QTableView* view, const QString& name, QSettings& settings)
    {
        view->setModel(dynamic_cast<QAbstractItemModel*>(this));
        if (auto* standard = qobject_cast<QStyledItemDelegate*>(view->itemDelegate()))
            standard->setItemEditorFactory(NumberLineEdit::factory());
        for (int column = 0; column < m_params.size(); ++column) {
            const Param* param = m_params.at(column);
            if (QAbstractItemDelegate* delegate = param->createDelegate(view))
                view->setItemDelegateForColumn(column, delegate);
            if (param->columnWidth() > 0)
                view->setColumnWidth(column, param->columnWidth());
        }
        TableViewSettings::instance()->initView(view, name, settings, TableViewSettings::InitNoFlags);
    }

    const QList<T*>& rowObjects() const { return m_objects; }
    T* rowObject(int row) const { return row >= 0 && row < m_objects.size() ? m_objects.at(row) : nullptr; }
    Param* param(int column) const
    {
        return column >= 0 && column < m_params.size() ? m_params.at(column) : nullptr;
    }

    // The reference's object of the same channel, measurement or relay; null without a reference.
    virtual T* referenceOf(const T* /*object*/) const { return nullptr; }
    bool hasReference() const override { return false; }

    bool isChanged(int row, int column) const
    {
        T* object = rowObject(row);
        const Param* p = param(column);
        T* reference = object ? referenceOf(object) : nullptr;
        return reference && p && p->differs(object, reference);
    }
    // Cells of every row object, shown or not (a removed measurement is not listed but changed).
    int changedCellCount() const override
    {
        int count = 0;
        for (T* object : allRowObjects())
            if (T* reference = referenceOf(object))
                for (const Param* p : m_params)
                    count += p->differs(object, reference) ? 1 : 0;
        return count;
    }
    bool isRowChanged(int row) const override
    {
        for (int column = 0; column < m_params.size(); ++column)
            if (isChanged(row, column))
                return true;
        return false;
    }
    void revertCells(const QModelIndexList& cells) override
    {
        QList<Target> targets;
        for (const QModelIndex& index : cells) {
            const Target target(rowObject(index.row()), param(index.column()));
            if (target.first && target.second && !targets.contains(target))
                targets.append(target);
        }
        revert(targets);
    }
    void revertAll() override
    {
        QList<Target> targets;
        for (T* object : allRowObjects())
            if (T* reference = referenceOf(object))
                for (Param* p : qAsConst(m_params))
                    if (p->differs(object, reference))
                        targets.append(Target(object, p));
        revert(targets);
    }

protected:
    using Target = QPair<T*, Param*>;

    // The notes go with the model's rows: a reset or a removed row takes them away.
    void followNotes(QAbstractItemModel* model)
    {
        m_notes.follow(model);
        QObject::connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, model,
                         [this](const QModelIndex&, int first, int last) {
                             for (int row = first; row <= last; ++row)
                                 m_notes.removeRow(rowObject(row));
                         });
    }

    // The objects the table may show; by default those it shows.
    virtual QList<T*> allRowObjects() const { return m_objects; }
    // Shows the image again after its bytes changed underneath.
    virtual void reload()
    {
        if (!m_objects.isEmpty())
            dynamic_cast<TableParamsModelIface*>(this)->rowsChanged(0, m_objects.size() - 1);
    }

    void revert(const QList<Target>& targets)
    {
        if (targets.isEmpty())
            return;
        for (const Target& target : targets)
            if (T* reference = referenceOf(target.first))
                target.second->revert(target.first, reference);
        reload();
    }

    int paramRowCount() const { return m_objects.size(); }
    int paramColumnCount() const { return m_params.size(); }

    QVariant paramData(const QModelIndex& index, int role) const
    {
        T* object = rowObject(index.row());
        if (!index.isValid() || !object)
            return QVariant();
        if (role == CellNotes::NoteRole || (role == Qt::ToolTipRole && m_notes.has(object, index.column()))) {
            const QString note = m_notes.at(object, index.column());
            if (role == CellNotes::NoteRole)
                return note.isEmpty() ? QVariant() : QVariant(note);
            const QString mark = cellData(index, role).toString();
            return mark.isEmpty() ? note : note + QLatin1Char('\n') + mark;
        }
        return cellData(index, role);
    }

    QVariant cellData(const QModelIndex& index, int role) const
    {
        T* object = rowObject(index.row());
        const Param* p = param(index.column());
        if (!index.isValid() || !object || !p)
            return QVariant();
        if (ChangeMarks::isMarkRole(role)) {
            T* reference = referenceOf(object);
            if (reference && p->differs(object, reference))
                return role == Qt::ToolTipRole ? QVariant(p->referenceToolTip(reference))
                                               : ChangeMarks::mark(role);
            if (role == ChangeMarks::ChangedRole)
                return reference ? QVariant(false) : QVariant();
        }
        return p->data(object, role);
    }

    bool paramSetData(const QModelIndex& index, const QVariant& value, int role, TableParamsModelIface* iface)
    {
        T* object = rowObject(index.row());
        Param* p = param(index.column());
        if (!index.isValid() || !object || !p)
            return false;
        // A taken value may take the row out of this table.
        const QPersistentModelIndex cell(index);
        const CellVerdict verdict = p->write(object, value, role);
        const bool hadNote = m_notes.has(object, index.column());
        m_notes.set(object, index.column(), verdict.message());
        auto* model = dynamic_cast<QAbstractItemModel*>(this);
        if (verdict.isTaken() && cell.isValid()) {
            // Every taken value is announced: the marks and their count follow it.
            if (p->updatesRow())
                iface->rowChanged(cell.row());
            else
                iface->cellChanged(cell.row(), cell.column());
        }
        if ((!verdict.message().isEmpty() || hadNote) && cell.isValid())
            emit model->dataChanged(cell, cell, {CellNotes::NoteRole, Qt::ToolTipRole});
        return verdict.isTaken();
    }

    QVariant paramHeaderData(int section, Qt::Orientation orientation, int role) const
    {
        const Param* p = param(section);
        if (orientation != Qt::Horizontal || !p)
            return QVariant();
        if (role == Qt::DisplayRole)
            return p->name();
        if (role == Qt::ToolTipRole)
            return p->toolTip();
        return QVariant();
    }

    Qt::ItemFlags paramFlags(const QModelIndex& index) const
    {
        T* object = rowObject(index.row());
        const Param* p = param(index.column());
        if (!index.isValid() || !object || !p)
            return Qt::NoItemFlags;
        return p->flags(object);
    }

    QList<Param*> m_params;
    QList<T*> m_objects;

private:
    CellNotes m_notes;
};
