/*
 * Declares the relay table model: a Qt table model that takes its cells from
 * TableParamsModelHelper over RelaySettings. It implements TableParamsModelIface's change, insert
 * and remove hooks. It keeps the module's relays as the rows and an optional reference module for
 * change marks.
 */
#pragma once

#include "relaysettings.h"
#include "tableparamsmodelhelper.h"

#include <QAbstractTableModel>

class ModuleRelaySettings;

// The relays of one module, one row per relay.
class RelayModel : public QAbstractTableModel,
                   public TableParamsModelHelper<RelaySettings>,
                   public TableParamsModelIface
{
    Q_OBJECT

public:
    explicit RelayModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Replaces every row through a model reset; null empties the table.
    void setRelays(ModuleRelaySettings* relays);
    ModuleRelaySettings* relays() const { return m_relays; }
    // The relays of the reference configuration; null: no marks.
    void setReference(ModuleRelaySettings* reference);
    ModuleRelaySettings* reference() const { return m_reference; }
    // Change marks are shown only while a reference is set.
    bool hasReference() const override { return m_reference != nullptr; }
    // The reference relay with the same index, or null when there is no reference or the reference
    // has fewer relays.
    RelaySettings* referenceOf(const RelaySettings* relay) const override;

    void rowChanged(int row) override;
    void cellChanged(int row, int column) override;
    void beginInsert(int first, int last) override;
    void endInsert() override;
    void beginRemove(int first, int last) override;
    void endRemove() override;
    void rowsChanged(int first, int last) override;

private:
    ModuleRelaySettings* m_relays = nullptr;
    ModuleRelaySettings* m_reference = nullptr;
};
