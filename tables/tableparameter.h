#pragma once

#include "cellverdict.h"
#include "changemarks.h"
#include "tableviewsettings.h"

#include <QGuiApplication>
#include <QPalette>
#include <QVariant>

class QAbstractItemDelegate;
class QObject;

// One column of a parameter table: shows, checks and writes one property of the
// settings object T (a pointer) of any row; holds no data of its own.
template <typename T> class TableParameter
{
public:
    virtual ~TableParameter() = default;

    virtual QString name() const = 0;

    // Inactive cells are blank on the inactive brush; read-only cells get the disabled
    // window colour unless the column keeps the plain background.
    virtual QVariant data(T object, int role) const
    {
        if (!isActive(object))
            return role == Qt::BackgroundRole ? QVariant(TableViewSettings::instance()->inactiveBrush())
                                              : QVariant();
        if (isReadOnly(object) && role == Qt::BackgroundRole && !plainReadOnlyBackground(object)) {
            QPalette palette = QGuiApplication::palette();
            palette.setCurrentColorGroup(QPalette::Disabled);
            return palette.window();
        }
        return value(object, role);
    }

    virtual bool setData(T object, const QVariant& value, int role)
    {
        return write(object, value, role).isTaken();
    }
    // setData, saying what came of the value.
    CellVerdict write(T object, const QVariant& value, int role)
    {
        if (!isActive(object) || isReadOnly(object))
            return false;
        return setValue(object, value, role);
    }

    virtual Qt::ItemFlags flags(T object) const
    {
        Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
        if (isActive(object) && !isReadOnly(object))
            f |= Qt::ItemIsEditable;
        return f;
    }

    virtual QString toolTip() const { return QString(); }
    virtual QAbstractItemDelegate* createDelegate(QObject* /*parent*/) const { return nullptr; }
    virtual int columnWidth() const { return 0; }
    virtual bool updatesRow() const { return false; }
    virtual bool updatesCell() const { return false; }
    virtual bool isActive(T /*object*/) const { return true; }
    virtual bool isReadOnly(T /*object*/) const { return false; }
    virtual bool plainReadOnlyBackground(T /*object*/) const { return false; }
    virtual QVariant value(T object, int role) const = 0;
    virtual CellVerdict setValue(T /*object*/, const QVariant& /*value*/, int /*role*/) { return false; }

    // The cell as compared with the reference: its text, else its check state;
    // blank where the setting is not in use.
    virtual QString compareText(T object) const
    {
        const QVariant shown = data(object, Qt::DisplayRole);
        if (shown.isValid())
            return shown.toString();
        const QVariant check = data(object, Qt::CheckStateRole);
        return check.isValid() ? QString::number(check.toInt()) : QString();
    }
    virtual bool differs(T object, T reference) const
    {
        return compareText(object) != compareText(reference);
    }
    virtual QString referenceToolTip(T reference) const
    {
        return ChangeMarks::referenceToolTip(compareText(reference));
    }
    // Gives the cell the reference's value; true when it no longer differs. A
    // cell not in use now may need another cell reverted first.
    virtual bool revert(T object, T reference)
    {
        if (!differs(object, reference))
            return true;
        const QVariant check = value(reference, Qt::CheckStateRole);
        if (check.isValid())
            setData(object, check, Qt::CheckStateRole);
        else
            setData(object, value(reference, Qt::EditRole), Qt::EditRole);
        return !differs(object, reference);
    }
};
