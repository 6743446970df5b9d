#pragma once

#include "changemarks.h"
#include "paramrowshelper.h"
#include "tableparameter.h"
#include "vib_icp_prox_settings.h"

#include <QAbstractTableModel>
#include <QList>

class QSettings;
class QTableView;

// The module-wide parameters of an ICP or PROX module (Modbus scaled value, waveform
// acquisition time), one parameter per row: its name, then its value.
class GeneralCfgModel : public QAbstractTableModel, public ChangeMarksModel
{
    Q_OBJECT

public:
    // A row of this table.
    class Param : public TableParameter<VIB_icp_prox_Settings*>
    {
    };

    explicit GeneralCfgModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    void setSettings(VIB_icp_prox_Settings* settings);
    VIB_icp_prox_Settings* settings() const { return m_settings; }
    void attachView(QTableView* view, QSettings& store);

    // The same module type's settings of the reference configuration; null: no marks.
    void setReference(VIB_icp_prox_Settings* reference);
    VIB_icp_prox_Settings* reference() const { return m_reference; }
    bool hasReference() const override { return m_reference != nullptr; }
    int changedCellCount() const override;
    bool isRowChanged(int row) const override;
    void revertCells(const QModelIndexList& cells) override;
    void revertAll() override;

private:
    VIB_icp_prox_Settings* m_settings = nullptr;
    VIB_icp_prox_Settings* m_reference = nullptr;
    ParamRowsHelper<VIB_icp_prox_Settings> m_rows;
};
