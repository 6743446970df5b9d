#pragma once

#include <QList>
#include <QObject>

#include "dral_type.h"

class ChannelsViewWidget;
class GeneralCfgModel;
class InterfaceCfgModel;
class MeasurementsViewWidget;
class QAbstractItemModel;
class QWidget;
class QTableView;
class RelayModel;
class VIBSettings;

// The parameter tables of the module-type pages: creates the relay, interface and
// general models, attaches them to the pages' views and points every table at a settings root.
// A page added later gets the settings and the reference the others show.
class PageTables : public QObject
{
    Q_OBJECT

public:
    explicit PageTables(QObject* parent);

    // Finds the type's views on its page by their object names, which start with prefix.
    void addPage(t_DRAL_Type type, QWidget* page, const QString& prefix);

    // Null empties every table; done before the root the tables show goes away.
    void setSettings(VIBSettings* root);
    // The configuration the cells are compared with; null: no marks. Set
    // before the reference root goes away.
    void setReference(VIBSettings* reference);
    // Cells of the module type's tables that differ from the reference.
    int changedCount(t_DRAL_Type type) const;
    QList<QAbstractItemModel*> models(t_DRAL_Type type) const;
    // Stores the column layout of the views attached here (the tabbed views store their own).
    void saveViews();

signals:
    // A table changed or had settings reverted: the marks and their count may differ.
    void marksMayHaveChanged();
    // Settings were reverted from a table's context menu.
    void reverted();
    // A cell refused a value or stored another one; the text says why.
    void noted(const QString& text);

private:
    struct TypeTables
    {
        bool added = false;
        ChannelsViewWidget* channels = nullptr;
        MeasurementsViewWidget* measurements = nullptr;
        RelayModel* relays = nullptr;
        QTableView* relayView = nullptr;
        InterfaceCfgModel* interface = nullptr;
        QTableView* interfaceView = nullptr;
        GeneralCfgModel* general = nullptr;
        QTableView* generalView = nullptr;
    };

    TypeTables build(QWidget* page, const QString& prefix, bool withChannels);
    const TypeTables* tablesOf(t_DRAL_Type type) const;
    TypeTables* tablesOf(t_DRAL_Type type);
    void watch(QAbstractItemModel* model);
    void installSettings(t_DRAL_Type type);
    void installReference(t_DRAL_Type type);

    TypeTables m_icp;
    TypeTables m_prox;
    TypeTables m_rel;
    VIBSettings* m_root = nullptr;
    VIBSettings* m_reference = nullptr;
};
