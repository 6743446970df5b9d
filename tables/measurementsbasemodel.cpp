/*
 * Table model of the measurements that have a non-zero code on an enabled channel, ordered by
 * channel and then slot. Cell data, flags and headers come from the param* methods; this class
 * keeps m_objects, the row list. setSettings connects every channel and measurement, and their
 * signals insert, remove or refresh single rows in place of a reset. This keeps m_objects sorted,
 * which placeOf depends on. A reference settings object supplies each row's counterpart for the
 * change marks.
 */
#include "measurementsbasemodel.h"

#include "acqsettings.h"
#include "changemarks.h"
#include "channelsettings.h"
#include "meassettingstype.h"

#include <QBrush>
#include <QColor>
#include <QScopedValueRollback>

namespace {
// Row order, for example channel 1 slot 5 before channel 2 slot 0.
bool lessThan(const MeasSettings* a, const MeasSettings* b)
{
    const int ca = a->channel()->index();
    const int cb = b->channel()->index();
    return ca < cb || (ca == cb && a->index() < b->index());
}
} // namespace

MeasurementsBaseModel::MeasurementsBaseModel(QObject* parent) : QAbstractTableModel(parent)
{
    followNotes(this);
}

// Table cells have no children.
int MeasurementsBaseModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : paramRowCount();
}
int MeasurementsBaseModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : paramColumnCount();
}
QVariant MeasurementsBaseModel::data(const QModelIndex& index, int role) const
{
    // A type its channel's type does not allow is shown as stored, tinted; a change mark comes first.
    if (role == Qt::BackgroundRole || role == Qt::ToolTipRole) {
        const MeasSettings* meas = rowObject(index.row());
        // A changed cell keeps its change mark rather than the tint.
        if (meas && !meas->isTypeAllowed() && !isChanged(index.row(), index.column()))
            return role == Qt::BackgroundRole ? QVariant(inconsistentBrush()) : QVariant(inconsistency(meas));
    }
    return paramData(index, role);
}
bool MeasurementsBaseModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // While the cell is written, onMeasurmentTypeChanged skips its own row refresh; the previous
    // value comes back when the scope ends.
    const QScopedValueRollback<bool> writing(m_writingCell, true);
    return paramSetData(index, value, role, this);
}
QVariant MeasurementsBaseModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    return paramHeaderData(section, orientation, role);
}
Qt::ItemFlags MeasurementsBaseModel::flags(const QModelIndex& index) const
{
    return paramFlags(index);
}

bool MeasurementsBaseModel::isVisible(const MeasSettings* meas)
{
    return meas->code() != 0 && meas->channel()->isEnabled();
}

QString MeasurementsBaseModel::inconsistency(const MeasSettings* meas)
{
    return tr("Channel %1, measurement %2: the type %3 is not one of channel type %4. The module may not "
              "measure it; change the measurement's type or the channel's type.")
        .arg(meas->channel()->numberText(), meas->numberText(), meas->type()->name(),
             meas->channel()->currentChannelTypeName());
}

QBrush MeasurementsBaseModel::inconsistentBrush()
{
    return QBrush(QColor(255, 200, 200));
}

// m_objects is cleared first, so a null settings pointer leaves an empty model. Every connection
// from the old channels and measurements to this model is removed before the new ones are made.
void MeasurementsBaseModel::setSettings(AcqSettings* acqSettings)
{
    beginResetModel();
    m_objects.clear();
    if (m_acqSettings) {
        for (int n = 0; n < AcqSettings::ChannelCount; ++n) {
            ChannelSettings* channel = m_acqSettings->channel(n);
            disconnect(channel, nullptr, this, nullptr);
            for (int m = 0; m < ChannelSettings::MeasurementCount; ++m)
                disconnect(channel->measurement(m), nullptr, this, nullptr);
        }
    }
    m_acqSettings = acqSettings;
    if (m_acqSettings) {
        for (int n = 0; n < AcqSettings::ChannelCount; ++n) {
            ChannelSettings* channel = m_acqSettings->channel(n);
            connect(channel, &ChannelSettings::enabledChanged, this,
                    &MeasurementsBaseModel::onChannelEnableChanged);
            connect(channel, &ChannelSettings::channelTypeChanged, this,
                    &MeasurementsBaseModel::onChannelTypeChanged);
            for (int m = 0; m < ChannelSettings::MeasurementCount; ++m)
                connect(channel->measurement(m), &MeasSettings::typeChanged, this,
                        &MeasurementsBaseModel::onMeasurmentTypeChanged);
        }
        listVisible();
    }
    endResetModel();
}

// Walking channels and slots in order yields a list already sorted for placeOf. Needs
// m_acqSettings to be non-null.
void MeasurementsBaseModel::listVisible()
{
    m_objects.clear();
    for (int n = 0; n < AcqSettings::ChannelCount; ++n) {
        ChannelSettings* channel = m_acqSettings->channel(n);
        for (int m = 0; m < ChannelSettings::MeasurementCount; ++m)
            if (isVisible(channel->measurement(m)))
                m_objects.append(channel->measurement(m));
    }
}

void MeasurementsBaseModel::reload()
{
    beginResetModel();
    if (m_acqSettings)
        listVisible();
    endResetModel();
}

// Every slot, hidden or not: ChannelCount times MeasurementCount entries, or none without
// settings.
QList<MeasSettings*> MeasurementsBaseModel::allRowObjects() const
{
    QList<MeasSettings*> all;
    if (m_acqSettings)
        for (int n = 0; n < AcqSettings::ChannelCount; ++n)
            for (int m = 0; m < ChannelSettings::MeasurementCount; ++m)
                all.append(m_acqSettings->channel(n)->measurement(m));
    return all;
}

void MeasurementsBaseModel::setReference(AcqSettings* reference)
{
    m_reference = reference;
    // Only the mark roles are announced, over the whole table; an empty table emits nothing.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), ChangeMarks::markRoles());
}

MeasSettings* MeasurementsBaseModel::referenceOf(const MeasSettings* meas) const
{
    return m_reference ? m_reference->channel(meas->channel()->index())->measurement(meas->index()) : nullptr;
}

// Row of meas when listed, else where it belongs. With rows (0,1), (0,4), (2,0): meas (0,4) gives
// 1, and meas (1,3) gives 2, the insertion point.
int MeasurementsBaseModel::placeOf(const MeasSettings* meas) const
{
    for (int row = 0; row < m_objects.size(); ++row)
        if (!lessThan(m_objects.at(row), meas))
            return row;
    return m_objects.size();
}

void MeasurementsBaseModel::applyChannelType(ChannelSettings* channel)
{
    // The user's own change of the channel: types it no longer allows are disabled
    // through the normal edit, each taking its row out.
    for (int m = 0; m < ChannelSettings::MeasurementCount; ++m) {
        MeasSettings* meas = channel->measurement(m);
        if (meas->code() != 0 && !meas->isTypeAllowed())
            meas->setType(0);
    }
}

void MeasurementsBaseModel::showChannel(ChannelSettings* channel)
{
    for (int m = 0; m < ChannelSettings::MeasurementCount; ++m) {
        MeasSettings* meas = channel->measurement(m);
        if (!isVisible(meas))
            continue;
        const int row = placeOf(meas);
        // Already listed: skipped, so a repeated call inserts nothing twice.
        if (row < m_objects.size() && m_objects.at(row) == meas)
            continue;
        beginInsert(row, row);
        m_objects.insert(row, meas);
        endInsert();
    }
}

void MeasurementsBaseModel::onChannelTypeChanged()
{
    auto* channel = qobject_cast<ChannelSettings*>(sender());
    if (!channel)
        return;
    // Runs first, so the rows it removes are gone before the rest are refreshed.
    applyChannelType(channel);
    // Rows of the channel that stayed change their tint.
    for (int row = 0; row < m_objects.size(); ++row)
        if (m_objects.at(row)->channel() == channel)
            rowChanged(row);
}

void MeasurementsBaseModel::onChannelEnableChanged(bool enabled)
{
    auto* channel = qobject_cast<ChannelSettings*>(sender());
    if (!channel)
        return;
    if (enabled) {
        // A disallowed type set to 0 here is not visible, so its type signal inserts nothing;
        // showChannel then inserts the rest one row at a time.
        applyChannelType(channel);
        showChannel(channel);
        return;
    }
    // The sort order keeps a channel's rows together, so one range from its first to its last row
    // removes them all.
    int first = -1;
    int last = -1;
    for (int row = 0; row < m_objects.size(); ++row) {
        if (m_objects.at(row)->channel() != channel)
            continue;
        if (first < 0)
            first = row;
        last = row;
    }
    if (first < 0)
        return;
    beginRemove(first, last);
    m_objects.erase(m_objects.begin() + first, m_objects.begin() + last + 1);
    endRemove();
}

void MeasurementsBaseModel::onMeasurmentTypeChanged()
{
    auto* meas = qobject_cast<MeasSettings*>(sender());
    if (!meas)
        return;
    // visible says whether the row should be shown, listed whether it is.
    const bool visible = isVisible(meas);
    const int row = placeOf(meas);
    const bool listed = row < m_objects.size() && m_objects.at(row) == meas;
    if (visible && !listed) {
        beginInsert(row, row);
        m_objects.insert(row, meas);
        endInsert();
    } else if (!visible && listed) {
        beginRemove(row, row);
        m_objects.removeAt(row);
        endRemove();
    } else if (listed && !m_writingCell) {
        // A listed measurement took another type it stays listed with (written from a
        // cell, the cell's write announces the row).
        rowChanged(row);
    }
}

void MeasurementsBaseModel::rowChanged(int row)
{
    rowsChanged(row, row);
}
// Ranges past either end are dropped; the empty role list announces every role.
void MeasurementsBaseModel::rowsChanged(int first, int last)
{
    if (first < 0 || last >= rowCount())
        return;
    emit dataChanged(index(first, 0), index(last, columnCount() - 1), {});
}
void MeasurementsBaseModel::cellChanged(int row, int column)
{
    if (row < 0 || row >= rowCount())
        return;
    emit dataChanged(index(row, column), index(row, column), {});
}
// These wrappers work on the top level only, as the table has no child rows.
void MeasurementsBaseModel::beginInsert(int first, int last)
{
    beginInsertRows(QModelIndex(), first, last);
}
void MeasurementsBaseModel::endInsert()
{
    endInsertRows();
}
void MeasurementsBaseModel::beginRemove(int first, int last)
{
    beginRemoveRows(QModelIndex(), first, last);
}
void MeasurementsBaseModel::endRemove()
{
    endRemoveRows();
}
