/*
 * Shows two module-wide settings as a two-column table model. Column 0 holds the parameter name
 * and column 1 its value. Each Param reads and writes one field of the VIB_icp_prox_Settings given
 * to setSettings. When a setter stores something other than what was typed, the Param returns a
 * verdict naming the stored value and the rule that replaced it. Reading cells, writing cells,
 * flags, change counts and reverts all go through the row helper. The helper also gets the
 * reference set with setReference, which is used for change marks and reverts.
 */
#include "generalcfgmodel.h"

#include "acqsettings.h"
#include "acquisitionrecord.h"
#include "cellinput.h"
#include "celltext.h"
#include "changemarks.h"
#include "mbsettings.h"
#include "modbusrecord.h"

#include <QTableView>

namespace {

// Only the display and edit roles carry the value; every other role gets an invalid QVariant.
QVariant shown(const QVariant& v, int role)
{
    return role == Qt::DisplayRole || role == Qt::EditRole ? v : QVariant();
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
    CellVerdict setValue(VIB_icp_prox_Settings* s, const QVariant& value, int role) override
    {
        qint64 v = 0;
        if (role != Qt::EditRole)
            return false;
        // The setter replaces what is out of its range.
        if (!CellInput::toWhole(value, &v))
            return CellInput::refuseWhole(value);
        // The stored code is read back after the write. If the setter replaced an out-of-range
        // input, the stored code no longer equals v, and the verdict shows the kept code together
        // with the range 1 to DefaultScaledCode.
        s->mbSettings()->setScaledCode(v);
        if (s->mbSettings()->scaledCode() == v)
            return true;
        return CellVerdict::storedAs(QString::number(s->mbSettings()->scaledCode()),
                                     GeneralCfgModel::tr("a value outside %1 to %2 is replaced by %2")
                                         .arg(1)
                                         .arg(ModbusRecord::DefaultScaledCode));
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
    CellVerdict setValue(VIB_icp_prox_Settings* s, const QVariant& value, int role) override
    {
        qint64 v = 0;
        if (role != Qt::EditRole)
            return false;
        if (!CellInput::toWhole(value, &v))
            return CellInput::refuseWhole(value);
        // The setter's result is read back as in the scaled value row. The message gives the lower
        // bound 1 without a unit, the upper bound DefaultAcqTime in ms, and FallbackAcqTime as the
        // value a rejected time becomes.
        s->acqSettings()->setAcqTime(v);
        if (s->acqSettings()->acqTime() == v)
            return true;
        const QString ms = GeneralCfgModel::tr("ms");
        return CellVerdict::storedAs(CellText::number(qint64(s->acqSettings()->acqTime()), ms),
                                     GeneralCfgModel::tr("a time outside %1 to %2 is replaced by %3")
                                         .arg(CellText::number(qint64(1), QString()),
                                              CellText::number(qint64(AcquisitionRecord::DefaultAcqTime), ms),
                                              CellText::number(qint64(AcqSettings::FallbackAcqTime), ms)));
    }
};

} // namespace

// rowCount and revertAll both use m_rows.count(), so every Param added here is one table row.
GeneralCfgModel::GeneralCfgModel(QObject* parent) : QAbstractTableModel(parent)
{
    m_rows.add(new MbParamScaledCode);
    m_rows.add(new GenParamAcqTime);
    m_rows.followNotes(this);
}

// Table cells have no children.
int GeneralCfgModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows.count();
}
int GeneralCfgModel::columnCount(const QModelIndex& parent) const
{
    // Two columns, name then value, matching the two header texts.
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
    // Every section other than 0 is named Value; columnCount keeps sections to 0 and 1.
    return section == 0 ? tr("Parameter Name") : tr("Value");
}

void GeneralCfgModel::setSettings(VIB_icp_prox_Settings* settings)
{
    // The reset around the pointer swap makes attached views drop their cached rows and editors
    // and read every cell again from the new settings.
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
    // Values are unchanged and only the marks can differ, so dataChanged spans every cell but
    // names only ChangeMarks::markRoles.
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
    // Only value-column cells count, and each row is listed once. For example, cells (0,0), (0,1)
    // and (1,1) give the rows [0, 1], so selecting a whole row does not revert it twice.
    QList<int> rows;
    for (const QModelIndex& cell : cells)
        if (cell.column() == ParamRowsHelper<VIB_icp_prox_Settings>::ValueColumn &&
            !rows.contains(cell.row()))
            rows.append(cell.row());
    m_rows.revert(m_settings, m_reference, rows, this);
}

void GeneralCfgModel::revertAll()
{
    // Every row from 0 to count()-1 is listed, the same as reverting the whole value column.
    QList<int> rows;
    for (int row = 0; row < m_rows.count(); ++row)
        rows.append(row);
    m_rows.revert(m_settings, m_reference, rows, this);
}
