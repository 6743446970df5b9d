#pragma once

#include "changemarks.h"
#include "tableparameter.h"
#include "tableviewsettings.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QList>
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

    ~ParamRowsHelper() { qDeleteAll(m_params); }

    void add(Param* param) { m_params.append(param); }
    int count() const { return m_params.size(); }
    Param* param(int row) const { return row >= 0 && row < m_params.size() ? m_params.at(row) : nullptr; }

    // reference, when given, marks the values that differ from it.
    QVariant data(S* object, S* reference, const QModelIndex& index, int role) const
    {
        const Param* p = index.isValid() ? param(index.row()) : nullptr;
        if (!p)
            return QVariant();
        if (index.column() == NameColumn)
            return role == Qt::DisplayRole ? QVariant(p->name()) : QVariant();
        if (!object)
            return QVariant();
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
        if (!m_params.isEmpty())
            emit model->dataChanged(model->index(0, ValueColumn),
                                    model->index(m_params.size() - 1, ValueColumn), {});
    }

    Qt::ItemFlags flags(S* object, const QModelIndex& index) const
    {
        const Param* p = index.isValid() ? param(index.row()) : nullptr;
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
        const bool ok = p->setData(object, value, role);
        if (ok)
            emit model->dataChanged(index, index, {});
        return ok;
    }

    void attachView(QAbstractItemModel* model, QTableView* view, const QString& name, QSettings& store) const
    {
        view->setModel(model);
        TableViewSettings::instance()->initView(view, name, store, TableViewSettings::InitNoFlags);
        view->horizontalHeader()->setVisible(true);
        for (int row = 0; row < m_params.size(); ++row)
            if (QAbstractItemDelegate* delegate = m_params.at(row)->createDelegate(view))
                view->setItemDelegateForRow(row, delegate);
    }

private:
    QList<Param*> m_params;
};
