/*
 * Bridges a TableParamsModelHelper column list to QAbstractTableModel: the Qt overrides forward to
 * the helper's param functions, and the helper reports edits back through the
 * TableParamsModelIface overrides at the bottom, which turn them into view signals. Rows are the
 * channels of the current AcqSettings that the subclass's selects() accepts, rebuilt by
 * RefreshSettings.
 */
#include "channelsbasemodel.h"

#include "acqsettings.h"
#include "changemarks.h"

ChannelsBaseModel::ChannelsBaseModel(QObject* parent) : QAbstractTableModel(parent)
{
    followNotes(this);
}

// Table cells have no children.
int ChannelsBaseModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : paramRowCount();
}
int ChannelsBaseModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : paramColumnCount();
}
QVariant ChannelsBaseModel::data(const QModelIndex& index, int role) const
{
    return paramData(index, role);
}
bool ChannelsBaseModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // Passes this model as the interface the helper uses to announce changed cells and rows and
    // inserted or removed rows.
    return paramSetData(index, value, role, this);
}
QVariant ChannelsBaseModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    return paramHeaderData(section, orientation, role);
}
Qt::ItemFlags ChannelsBaseModel::flags(const QModelIndex& index) const
{
    return paramFlags(index);
}

void ChannelsBaseModel::setSettings(AcqSettings* acqSettings)
{
    m_acqSettings = acqSettings;
    RefreshSettings();
}

void ChannelsBaseModel::setReference(AcqSettings* reference)
{
    m_reference = reference;
    // Only the mark roles change, so views repaint highlights without reloading values; an empty
    // table is skipped because index(-1, ...) would be invalid.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), ChangeMarks::markRoles());
}

ChannelSettings* ChannelsBaseModel::referenceOf(const ChannelSettings* channel) const
{
    // Pairs channels by index, so channel 2 is compared with channel 2 of the reference block.
    return m_reference ? m_reference->channel(channel->index()) : nullptr;
}

QList<ChannelSettings*> ChannelsBaseModel::allRowObjects() const
{
    QList<ChannelSettings*> all;
    if (m_acqSettings)
        for (int n = 0; n < AcqSettings::ChannelCount; ++n)
            all.append(m_acqSettings->channel(n));
    return all;
}

void ChannelsBaseModel::RefreshSettings()
{
    QList<ChannelSettings*> selected;
    if (m_acqSettings) {
        for (int n = 0; n < AcqSettings::ChannelCount; ++n) {
            ChannelSettings* channel = m_acqSettings->channel(n);
            // Kept in channel index order, so the list compares equal to m_objects whenever the
            // same channels are chosen.
            if (selects(channel))
                selected.append(channel);
        }
    }
    // The same rows keep their views' editors and selection; their values may have changed.
    if (selected == m_objects) {
        if (!m_objects.isEmpty())
            rowsChanged(0, m_objects.size() - 1);
        return;
    }
    // Example: disabling the only Phase Trigger channel turns the list from one entry to none, so
    // views see a full reset.
    beginResetModel();
    m_objects = selected;
    endResetModel();
}

void ChannelsBaseModel::rowChanged(int row)
{
    rowsChanged(row, row);
}
void ChannelsBaseModel::rowsChanged(int first, int last)
{
    // An empty role list tells views that every role may have changed.
    emit dataChanged(index(first, 0), index(last, columnCount() - 1), {});
}
void ChannelsBaseModel::cellChanged(int row, int column)
{
    emit dataChanged(index(row, column), index(row, column), {});
}
void ChannelsBaseModel::beginInsert(int first, int last)
{
    beginInsertRows(QModelIndex(), first, last);
}
void ChannelsBaseModel::endInsert()
{
    endInsertRows();
}
void ChannelsBaseModel::beginRemove(int first, int last)
{
    beginRemoveRows(QModelIndex(), first, last);
}
void ChannelsBaseModel::endRemove()
{
    endRemoveRows();
}
