#pragma once

#include "meassettings.h"
#include "tableparamsmodelhelper.h"

#include <QAbstractTableModel>
#include <QBrush>

class AcqSettings;
class ChannelSettings;

// A table of the visible measurements of all four channels, in channel and slot
// order, kept current as channels and measurement types change.
class MeasurementsBaseModel : public QAbstractTableModel,
                              public TableParamsModelHelper<MeasSettings>,
                              public TableParamsModelIface
{
    Q_OBJECT

public:
    explicit MeasurementsBaseModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    void setSettings(AcqSettings* acqSettings);
    AcqSettings* acqSettings() const { return m_acqSettings; }
    // The acquisition block of the reference configuration; null: no marks.
    void setReference(AcqSettings* reference);
    AcqSettings* reference() const { return m_reference; }
    bool hasReference() const override { return m_reference != nullptr; }
    MeasSettings* referenceOf(const MeasSettings* meas) const override;

    // Type not Disabled and channel enabled; a type the channel's type does not allow is
    // listed too, as stored, tinted and explained.
    static bool isVisible(const MeasSettings* meas);
    // Why a listed measurement's type does not suit its channel.
    static QString inconsistency(const MeasSettings* meas);
    static QBrush inconsistentBrush();

    void rowChanged(int row) override;
    void cellChanged(int row, int column) override;
    void beginInsert(int first, int last) override;
    void endInsert() override;
    void beginRemove(int first, int last) override;
    void endRemove() override;
    void rowsChanged(int first, int last) override;

public slots:
    // The user enabled or disabled a channel, or changed its type.
    void onChannelEnableChanged(bool enabled);
    void onChannelTypeChanged();
    void onMeasurmentTypeChanged();

protected:
    QList<MeasSettings*> allRowObjects() const override;
    void reload() override;

private:
    void listVisible();
    void applyChannelType(ChannelSettings* channel);
    void showChannel(ChannelSettings* channel);
    // First row whose (channel, slot) is not less than the measurement's.
    int placeOf(const MeasSettings* meas) const;

    AcqSettings* m_acqSettings = nullptr;
    bool m_writingCell = false; // a cell of this table is being written
    AcqSettings* m_reference = nullptr;
};
