#pragma once

#include "channelsettings.h"
#include "tableparamsmodelhelper.h"

#include <QAbstractTableModel>

class AcqSettings;

// A table of the channels of one acquisition block; the concrete model picks the rows.
class ChannelsBaseModel : public QAbstractTableModel,
                          public TableParamsModelHelper<ChannelSettings>,
                          public TableParamsModelIface
{
    Q_OBJECT

public:
    explicit ChannelsBaseModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    virtual void setSettings(AcqSettings* acqSettings);
    AcqSettings* acqSettings() const { return m_acqSettings; }
    // The acquisition block of the reference configuration; null: no marks.
    void setReference(AcqSettings* reference);
    AcqSettings* reference() const { return m_reference; }
    bool hasReference() const override { return m_reference != nullptr; }
    ChannelSettings* referenceOf(const ChannelSettings* channel) const override;

    void rowChanged(int row) override;
    void cellChanged(int row, int column) override;
    void beginInsert(int first, int last) override;
    void endInsert() override;
    void beginRemove(int first, int last) override;
    void endRemove() override;
    void rowsChanged(int first, int last) override;

public slots:
    virtual void RefreshSettings();

protected:
    virtual bool selects(const ChannelSettings* channel) const = 0;
    // A channel this table does not list may still have changed settings of its columns.
    QList<ChannelSettings*> allRowObjects() const override;
    void reload() override { RefreshSettings(); }

private:
    AcqSettings* m_acqSettings = nullptr;
    AcqSettings* m_reference = nullptr;
};
