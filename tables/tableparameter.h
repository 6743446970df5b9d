#pragma once

#include "cellverdict.h"
#include "changemarks.h"
#include "settinglocation.h"
#include "tableviewsettings.h"

#include <QGuiApplication>
#include <QPalette>
#include <QStringList>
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

    // The catalogue settings the cell shows; none for cells that only name the row.
    virtual ColumnSettings settings() const { return {}; }

    // The cell as text, else its check state; blank where the setting is not in use.
    virtual QString compareText(T object) const
    {
        const QVariant shown = data(object, Qt::DisplayRole);
        if (shown.isValid())
            return shown.toString();
        const QVariant check = data(object, Qt::CheckStateRole);
        return check.isValid() ? QString::number(check.toInt()) : QString();
    }
    // Whether the bytes or bits of the cell's settings differ from the reference's.
    virtual bool differs(T object, T reference) const
    {
        const ColumnSettings ids = settings();
        if (ids.first == SettingId::Count)
            return false;
        const SettingLocation a = locate(object);
        const SettingLocation b = locate(reference);
        for (SettingId id : {ids.first, ids.second})
            if (id != SettingId::Count && SettingCatalogue::differs({id, a.place}, a.image, b.image))
                return true;
        return false;
    }
    // "Reference: <value>", every value with its unit, also where the reference does not use it.
    virtual QString referenceToolTip(T reference) const
    {
        const ColumnSettings ids = settings();
        if (ids.first == SettingId::Count)
            return ChangeMarks::referenceToolTip(compareText(reference));
        const SettingLocation b = locate(reference);
        QStringList values;
        for (SettingId id : {ids.first, ids.second})
            if (id != SettingId::Count)
                values << SettingCatalogue::shownText({id, b.place}, b.image, b.type);
        return ChangeMarks::referenceToolTip(values.join(QStringLiteral(", ")), isActive(reference));
    }
    // Gives the cell's settings the reference's bytes and bits, nothing else; the
    // model shows the image again afterwards.
    virtual void revert(T object, T reference)
    {
        const ColumnSettings ids = settings();
        const SettingLocation a = locate(object);
        const SettingLocation b = locate(reference);
        for (SettingId id : {ids.first, ids.second})
            if (id != SettingId::Count)
                SettingCatalogue::copy({id, a.place}, b.image, a.image);
    }
};
