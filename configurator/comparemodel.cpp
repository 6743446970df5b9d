/*
 * Presents a SettingsComparison as a read-only table of five columns. setComparison replaces all
 * rows under a model reset, and setSideNames renames the two value headers. retranslate announces
 * headers and cells as changed, so views ask again and get texts in the current language. The
 * page, item and setting texts come from static helpers that other code can call as well. An empty
 * value is shown as a placeholder.
 */
#include "comparemodel.h"

#include <QCoreApplication>
#include <QStringList>

// The default side names are translated once here, so retranslate does not change them; only
// setSideNames replaces them.
CompareModel::CompareModel(QObject* parent)
    : QAbstractTableModel(parent), m_mine(tr("This configuration")), m_other(tr("Other"))
{
}

void CompareModel::setComparison(const SettingsComparison& comparison)
{
    // Because the rows are replaced under a reset, views drop their selection and query everything
    // again.
    beginResetModel();
    m_comparison = comparison;
    endResetModel();
}

void CompareModel::setSideNames(const QString& mine, const QString& other)
{
    m_mine = mine;
    m_other = other;
    // Only the two value headers depend on the side names.
    emit headerDataChanged(Qt::Horizontal, MineColumn, OtherColumn);
}

void CompareModel::retranslate()
{
    emit headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
    // An empty model has no valid indexes to report, so dataChanged is skipped.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1), {Qt::DisplayRole});
}

int CompareModel::rowCount(const QModelIndex& parent) const
{
    // The table is flat: only the invisible root has rows.
    return parent.isValid() ? 0 : m_comparison.rows().size();
}

int CompareModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant CompareModel::data(const QModelIndex& index, int role) const
{
    // IndexIsValid also requires the index to belong to this model and lie within its rows and
    // columns.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid) || role != Qt::DisplayRole)
        return QVariant();
    const SettingDifference& d = m_comparison.rows().at(index.row());
    switch (index.column()) {
    case PageColumn:
        return pageName(d.page);
    case ItemColumn:
        return itemText(d);
    case SettingColumn:
        return settingName(d);
    case MineColumn:
        return shown(m_comparison.shownMine(d));
    case OtherColumn:
        return shown(m_comparison.shownOther(d));
    default:
        return QVariant();
    }
}

QVariant CompareModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QVariant();
    if (orientation == Qt::Vertical)
        return section + 1;
    switch (section) {
    case PageColumn:
        return tr("Page");
    case ItemColumn:
        return tr("Item");
    case SettingColumn:
        return tr("Setting");
    case MineColumn:
        return m_mine;
    case OtherColumn:
        return m_other;
    default:
        return QVariant();
    }
}

// The names of the tabs that show each page.
QString CompareModel::pageName(SettingDifference::Page page)
{
    switch (page) {
    case SettingDifference::Interface:
        // The page names are translated in the MainWindow context, so they read exactly like the
        // tab titles.
        return QCoreApplication::translate("MainWindow", "Interface");
    case SettingDifference::General:
        return QCoreApplication::translate("MainWindow", "General");
    case SettingDifference::Channels:
        return QCoreApplication::translate("MainWindow", "Channels");
    case SettingDifference::Measurements:
        return QCoreApplication::translate("MainWindow", "Measurements");
    case SettingDifference::Relays:
        return QCoreApplication::translate("MainWindow", "Relay");
    case SettingDifference::Events:
        return QCoreApplication::translate("MainWindow", "Events");
    case SettingDifference::Reserved:
        // Reserved, and any value outside the listed cases, fall through to "Reserved".
        break;
    }
    return tr("Reserved");
}

QString CompareModel::itemText(const SettingDifference& d)
{
    // Indexes are zero-based and shown one-based: channel 0, measurement 2 reads "Channel 1,
    // measurement 3". The Measurements page is tested first so that both numbers appear.
    if (d.page == SettingDifference::Measurements)
        return tr("Channel %1, measurement %2").arg(d.channel + 1).arg(d.measurement + 1);
    // A negative channel and a negative relay both mean the row names no item, which gives an
    // empty cell.
    if (d.channel >= 0)
        return tr("Channel %1").arg(d.channel + 1);
    if (d.relay >= 0)
        return tr("Relay %1").arg(d.relay + 1);
    return QString();
}

QString CompareModel::settingName(const SettingDifference& d)
{
    // SettingId::Count marks reserved bytes with no named setting, so the row names their offset
    // instead.
    if (d.field == SettingId::Count)
        return tr("Reserved bytes from offset %1").arg(d.offset);
    return SettingCatalogue::shownLabel(d.field);
}

QString CompareModel::shown(const QString& value) const
{
    // An empty value is shown as "(none)" so that it cannot be mistaken for a blank cell.
    return value.isEmpty() ? tr("(none)") : value;
}
