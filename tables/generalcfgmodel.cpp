#include "generalcfgmodel.h"

#include "acqsettings.h"
#include "cellinput.h"
#include "changemarks.h"
#include "mbsettings.h"

#include <QTableView>

#include <limits>

namespace {

QVariant shown(const QVariant& v, int role)
{
    return role == Qt::DisplayRole || role == Qt::EditRole ? v : QVariant();
}

// Whole numbers as an int holds them; the setters replace what is out of their range.
bool readInt(const QVariant& value, int role, qint64* out)
{
    return role == Qt::EditRole &&
           CellInput::toInteger(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), out);
}

class MbParamScaledCode : public GeneralCfgModel::Param
{
public:
    ColumnSettings settings() const override { return {SettingId::ScaledValue}; }
    QString name() const override { return GeneralCfgModel::tr("Modbus: scaled value"); }
    QVariant value(VIB_icp_prox_Settings* s, int role) const override
    {
        return shown(uint(s->mbSettings()->scaledCode()), role);
    }
    bool setValue(VIB_icp_prox_Settings* s, const QVariant& value, int role) override
    {
        qint64 v = 0;
        return readInt(value, role, &v) && s->mbSettings()->setScaledCode(v);
    }
};

class GenParamAcqTime : public GeneralCfgModel::Param
{
public:
    ColumnSettings settings() const override { return {SettingId::AcqTime}; }
    QString name() const override { return GeneralCfgModel::tr("Waveform acquisition time (ms)"); }
    QVariant value(VIB_icp_prox_Settings* s, int role) const override
    {
        return shown(uint(s->acqSettings()->acqTime()), role);
    }
    bool setValue(VIB_icp_prox_Settings* s, const QVariant& value, int role) override
    {
        qint64 v = 0;
        return readInt(value, role, &v) && s->acqSettings()->setAcqTime(v);
    }
};

} // namespace

GeneralCfgModel::GeneralCfgModel(QObject* parent) : QAbstractTableModel(parent)
{
    m_rows.add(new MbParamScaledCode);
    m_rows.add(new GenParamAcqTime);
}

// Table cells have no children.
int GeneralCfgModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows.count();
}
int GeneralCfgModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 2;
}
QVariant GeneralCfgModel::data(const QModelIndex& index, int role) const
{
    return m_rows.data(m_settings, m_reference, index, role);
}
bool GeneralCfgModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    return m_rows.setData(m_settings, this, index, value, role);
}
Qt::ItemFlags GeneralCfgModel::flags(const QModelIndex& index) const
{
    return m_rows.flags(m_settings, index);
}
QVariant GeneralCfgModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    return section == 0 ? tr("Parameter Name") : tr("Value");
}

void GeneralCfgModel::setSettings(VIB_icp_prox_Settings* settings)
{
    beginResetModel();
    m_settings = settings;
    endResetModel();
}

void GeneralCfgModel::attachView(QTableView* view, QSettings& store)
{
    m_rows.attachView(this, view, QStringLiteral("GeneralConfigView"), store);
    view->resizeRowsToContents();
}

void GeneralCfgModel::setReference(VIB_icp_prox_Settings* reference)
{
    m_reference = reference;
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), ChangeMarks::markRoles());
}

int GeneralCfgModel::changedCellCount() const
{
    return m_rows.changedCount(m_settings, m_reference);
}

bool GeneralCfgModel::isRowChanged(int row) const
{
    return m_rows.isChanged(m_settings, m_reference, row);
}

void GeneralCfgModel::revertCells(const QModelIndexList& cells)
{
    QList<int> rows;
    for (const QModelIndex& cell : cells)
        if (cell.column() == ParamRowsHelper<VIB_icp_prox_Settings>::ValueColumn &&
            !rows.contains(cell.row()))
            rows.append(cell.row());
    m_rows.revert(m_settings, m_reference, rows, this);
}

void GeneralCfgModel::revertAll()
{
    QList<int> rows;
    for (int row = 0; row < m_rows.count(); ++row)
        rows.append(row);
    m_rows.revert(m_settings, m_reference, rows, this);
}
