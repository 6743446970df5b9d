/*
 * Presents a module's relays as a table, one row per relay. setRelays fills m_objects with each
 * relay in index order within a model reset. The Qt model methods pass straight to the helper's
 * param functions, using the parameters added in the constructor. setReference only refreshes the
 * change-mark roles, and referenceOf pairs each relay with the reference relay of the same index.
 * The TableParamsModelIface hooks turn row and cell changes into dataChanged, and insertions and
 * removals into the matching row signals.
 */
#include "relaymodel.h"

#include "changemarks.h"
#include "modulerelaysettings.h"
#include "relayparams.h"

RelayModel::RelayModel(QObject* parent) : QAbstractTableModel(parent)
{
    m_params << new RelayParamChNum << new RelayParamEnabled << new RelayParamInverse
             << new RelayParamActiveStateFix << new RelayParamBounceMS << new RelayParamName;
    followNotes(this);
}

// Table cells have no children.
int RelayModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : paramRowCount();
}
int RelayModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : paramColumnCount();
}
QVariant RelayModel::data(const QModelIndex& index, int role) const
{
    return paramData(index, role);
}
bool RelayModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    return paramSetData(index, value, role, this);
}
QVariant RelayModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    return paramHeaderData(section, orientation, role);
}
Qt::ItemFlags RelayModel::flags(const QModelIndex& index) const
{
    return paramFlags(index);
}

void RelayModel::setRelays(ModuleRelaySettings* relays)
{
    // The reset brackets the list change, so views never read m_objects in a half-built state. A
    // null module leaves an empty table.
    beginResetModel();
    m_objects.clear();
    m_relays = relays;
    if (m_relays) {
        for (int i = 0; i < m_relays->count(); ++i)
            m_objects.append(m_relays->relay(i));
    }
    endResetModel();
}

void RelayModel::setReference(ModuleRelaySettings* reference)
{
    m_reference = reference;
    // Only the mark roles, across every cell, are announced; an empty table emits nothing, since
    // row -1 has no index.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), ChangeMarks::markRoles());
}

RelaySettings* RelayModel::referenceOf(const RelaySettings* relay) const
{
    // Pairs by relay index. A relay with index 5 against a 4-relay reference gives null, since 5
    // is not below 4.
    return m_reference && relay->index() < m_reference->count() ? m_reference->relay(relay->index())
                                                                : nullptr;
}

void RelayModel::rowChanged(int row)
{
    rowsChanged(row, row);
}
void RelayModel::rowsChanged(int first, int last)
{
    // Every column of the rows, with an empty role list, so all roles are refreshed.
    emit dataChanged(index(first, 0), index(last, columnCount() - 1), {});
}
void RelayModel::cellChanged(int row, int column)
{
    emit dataChanged(index(row, column), index(row, column), {});
}
void RelayModel::beginInsert(int first, int last)
{
    // Rows hang off the invisible root, since table cells have no children.
    beginInsertRows(QModelIndex(), first, last);
}
void RelayModel::endInsert()
{
    endInsertRows();
}
void RelayModel::beginRemove(int first, int last)
{
    beginRemoveRows(QModelIndex(), first, last);
}
void RelayModel::endRemove()
{
    endRemoveRows();
}
