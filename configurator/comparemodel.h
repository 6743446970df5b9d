#pragma once

#include "settingscomparison.h"

#include <QAbstractTableModel>

// The rows of a comparison as a table: page, item, setting and both values,
// in the user's language.
class CompareModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { PageColumn, ItemColumn, SettingColumn, MineColumn, OtherColumn, ColumnCount };

    explicit CompareModel(QObject* parent = nullptr);

    void setComparison(const SettingsComparison& comparison);
    // Headers of the two value columns, e.g. "Edited" and "File".
    void setSideNames(const QString& mine, const QString& other);
    const SettingDifference& difference(int row) const { return m_comparison.rows().at(row); }
    // Shows every text again in the current language.
    void retranslate();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    static QString pageName(SettingDifference::Page page);
    static QString itemText(const SettingDifference& d);
    // A row's setting in the current language.
    static QString settingName(const SettingDifference& d);

private:
    QString shown(const QString& value) const;

    SettingsComparison m_comparison;
    QString m_mine;
    QString m_other;
};
