#include "pagetables.h"

#include "acqsettings.h"
#include "cellnotes.h"
#include "changemarks.h"
#include "changemarksactions.h"
#include "channelsbasemodel.h"
#include "channelsviewwidget.h"
#include "eventsettings.h"
#include "generalcfgmodel.h"
#include "interfacecfgmodel.h"
#include "measurementsbasemodel.h"
#include "measurementsviewwidget.h"
#include "relaymodel.h"
#include "tableviewsettings.h"
#include "vib_icp_prox_settings.h"
#include "vib_rel_settings.h"
#include "vibsettings.h"

#include <QMainWindow>
#include <QSettings>
#include <QTableView>

PageTables::PageTables(QMainWindow* window) : QObject(window)
{
    m_icp = build(window, QStringLiteral("icp"), true);
    m_prox = build(window, QStringLiteral("prox"), true);
    m_rel = build(window, QStringLiteral("rel"), false);
    for (t_DRAL_Type type : {DRAL_TYPE_ICP, DRAL_TYPE_PROX, DRAL_TYPE_REL})
        for (QAbstractItemModel* model : models(type))
            watch(model);
    for (ChangeMarksActions* actions : window->findChildren<ChangeMarksActions*>())
        connect(actions, &ChangeMarksActions::reverted, this, &PageTables::reverted);
}

void PageTables::watch(QAbstractItemModel* model)
{
    connect(model, &QAbstractItemModel::dataChanged, this, &PageTables::marksMayHaveChanged);
    connect(model, &QAbstractItemModel::modelReset, this, &PageTables::marksMayHaveChanged);
    connect(model, &QAbstractItemModel::rowsInserted, this, &PageTables::marksMayHaveChanged);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &PageTables::marksMayHaveChanged);
    connect(model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& cell, const QModelIndex&, const QVector<int>& roles) {
                if (!roles.contains(CellNotes::NoteRole))
                    return;
                const QString note = cell.data(CellNotes::NoteRole).toString();
                if (!note.isEmpty())
                    emit noted(note);
            });
}

const PageTables::TypeTables* PageTables::tablesOf(t_DRAL_Type type) const
{
    switch (type) {
    case DRAL_TYPE_ICP:
        return &m_icp;
    case DRAL_TYPE_PROX:
        return &m_prox;
    case DRAL_TYPE_REL:
        return &m_rel;
    default:
        return nullptr;
    }
}

QList<QAbstractItemModel*> PageTables::models(t_DRAL_Type type) const
{
    const TypeTables* t = tablesOf(type);
    if (!t)
        return {};
    QList<QAbstractItemModel*> found;
    if (t->channels)
        found << t->channels->genModel() << t->channels->phaseTrigModel();
    if (t->measurements)
        found << t->measurements->genModel() << t->measurements->setpointModel();
    found << t->relays << t->interface;
    if (t->general)
        found << t->general;
    return found;
}

int PageTables::changedCount(t_DRAL_Type type) const
{
    int count = 0;
    for (QAbstractItemModel* model : models(type))
        if (const auto* marks = dynamic_cast<const ChangeMarksModel*>(model))
            count += marks->changedCellCount();
    return count;
}

PageTables::TypeTables PageTables::build(QMainWindow* window, const QString& prefix, bool withChannels)
{
    QSettings settings;
    TypeTables t;
    t.relayView = window->findChild<QTableView*>(prefix + QStringLiteral("_relayParams"));
    t.relays = new RelayModel(this);
    t.relays->attachView(t.relayView, prefix + QStringLiteral("_RelayParamsView"), settings);
    t.interfaceView = window->findChild<QTableView*>(prefix + QStringLiteral("_interfaceParams"));
    t.interface = new InterfaceCfgModel(this);
    t.interface->attachView(t.interfaceView, settings);
    if (!withChannels)
        return t;
    t.channels = window->findChild<ChannelsViewWidget*>(prefix + QStringLiteral("_channelsView"));
    t.measurements = window->findChild<MeasurementsViewWidget*>(prefix + QStringLiteral("_measurementView"));
    t.generalView = window->findChild<QTableView*>(prefix + QStringLiteral("_generalParams"));
    t.general = new GeneralCfgModel(this);
    t.general->attachView(t.generalView, settings);
    return t;
}

void PageTables::setSettings(VIBSettings* root)
{
    const auto install = [](TypeTables& t, VIB_icp_prox_Settings* s) {
        t.channels->setSettings(s ? s->acqSettings() : nullptr);
        t.measurements->setSettings(s ? s->acqSettings() : nullptr);
        t.relays->setRelays(s ? s->relays() : nullptr);
        t.interface->setSettings(s);
        t.general->setSettings(s);
    };
    install(m_icp, root ? root->icpSettings().data() : nullptr);
    install(m_prox, root ? root->proxSettings().data() : nullptr);
    VIB_rel_Settings* rel = root ? root->relSettings().data() : nullptr;
    m_rel.relays->setRelays(rel ? rel->relays() : nullptr);
    m_rel.interface->setSettings(rel);
    // Relay names are edited on the Events pages too.
    for (const TypeTables* t : {&m_icp, &m_prox, &m_rel}) {
        for (RelaySettings* relay : t->relays->rowObjects())
            connect(relay->event(), &EventSettings::nameChanged, this, &PageTables::marksMayHaveChanged,
                    Qt::UniqueConnection);
    }
}

void PageTables::setReference(VIBSettings* reference)
{
    const auto install = [](TypeTables& t, VIB_icp_prox_Settings* s) {
        t.channels->setReference(s ? s->acqSettings() : nullptr);
        t.measurements->setReference(s ? s->acqSettings() : nullptr);
        t.relays->setReference(s ? s->relays() : nullptr);
        t.interface->setReference(s);
        t.general->setReference(s);
    };
    install(m_icp, reference ? reference->icpSettings().data() : nullptr);
    install(m_prox, reference ? reference->proxSettings().data() : nullptr);
    VIB_rel_Settings* rel = reference ? reference->relSettings().data() : nullptr;
    m_rel.relays->setReference(rel ? rel->relays() : nullptr);
    m_rel.interface->setReference(rel);
}

void PageTables::saveViews()
{
    QSettings settings;
    for (const TypeTables* t : {&m_icp, &m_prox, &m_rel}) {
        TableViewSettings::instance()->saveView(t->relayView, settings);
        TableViewSettings::instance()->saveView(t->interfaceView, settings);
        if (t->generalView)
            TableViewSettings::instance()->saveView(t->generalView, settings);
    }
}
