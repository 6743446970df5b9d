#pragma once

#include "changemarks.h"
#include "paramrowshelper.h"
#include "tableparameter.h"
#include "vib_common_settings.h"

#include <QAbstractTableModel>
#include <QList>

class QSettings;
class QTableView;

// The interface parameters every module type has (device name, address, node id,
// net master), one parameter per row: its name, then its value.
class InterfaceCfgModel : public QAbstractTableModel, public ChangeMarksModel
{
    Q_OBJECT

public:
    // A row of this table.
    class Param : public TableParameter<VIB_common_settings*>
    {
    };

    explicit InterfaceCfgModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    void setSettings(VIB_common_settings* settings);
    VIB_common_settings* settings() const { return m_settings; }
    void attachView(QTableView* view, QSettings& store);

    // The same module type's settings of the reference configuration; null: no marks.
    void setReference(VIB_common_settings* reference);
    VIB_common_settings* reference() const { return m_reference; }
    bool hasReference() const override { return m_reference != nullptr; }
    int changedCellCount() const override;
    bool isRowChanged(int row) const override;
    void revertCells(const QModelIndexList& cells) override;
    void revertAll() override;

private:
    VIB_common_settings* m_settings = nullptr;
    VIB_common_settings* m_reference = nullptr;
    ParamRowsHelper<VIB_common_settings> m_rows;
};
