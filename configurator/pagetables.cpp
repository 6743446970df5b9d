/*
 * Ties the table models of each module-type page to the settings being edited and to a reference
 * copy. addPage builds a type's models once, from widgets found by object name. It then watches
 * them and installs whatever settings and reference are current. setSettings and setReference
 * later swap the objects under every added page. models and changedCount gather a page's models to
 * count changed cells, and saveViews stores the layouts of the plain table views.
 */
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

#include <QSettings>
#include <QTableView>
#include <QWidget>

namespace {
// The settings of a type with channels and measurements; null for the relay module.
VIB_icp_prox_Settings* acquiring(const VIBSettings* root, t_DRAL_Type type)
{
    // A null root gives null, which clears the tables.
    if (!root)
        return nullptr;
    if (type == DRAL_TYPE_ICP)
        return root->icpSettings().data();
    if (type == DRAL_TYPE_PROX)
        return root->proxSettings().data();
    // REL and any other type have no channels or measurements.
    return nullptr;
}
} // namespace

PageTables::PageTables(QObject* parent) : QObject(parent) {}

void PageTables::addPage(t_DRAL_Type type, QWidget* page, const QString& prefix)
{
    TypeTables* t = tablesOf(type);
    // A second call for the same type, an unknown type or a null page is ignored, so a page's
    // models are built only once.
    if (!t || t->added || !page)
        return;
    *t = build(page, prefix, type != DRAL_TYPE_REL);
    t->added = true;
    for (QAbstractItemModel* model : models(type))
        watch(model);
    // Relays the reverted signal of every ChangeMarksActions child of the page.
    for (ChangeMarksActions* actions : page->findChildren<ChangeMarksActions*>())
        connect(actions, &ChangeMarksActions::reverted, this, &PageTables::reverted);
    // Installs the current settings and reference, so a page added after setSettings or
    // setReference still shows data.
    installSettings(type);
    installReference(type);
}

void PageTables::watch(QAbstractItemModel* model)
{
    connect(model, &QAbstractItemModel::dataChanged, this, &PageTables::marksMayHaveChanged);
    connect(model, &QAbstractItemModel::modelReset, this, &PageTables::marksMayHaveChanged);
    connect(model, &QAbstractItemModel::rowsInserted, this, &PageTables::marksMayHaveChanged);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &PageTables::marksMayHaveChanged);
    // This second dataChanged handler looks only at changes that include NoteRole. It emits noted
    // with the top-left cell's note when that note is not empty.
    connect(model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& cell, const QModelIndex&, const QVector<int>& roles) {
                if (!roles.contains(CellNotes::NoteRole))
                    return;
                const QString note = cell.data(CellNotes::NoteRole).toString();
                if (!note.isEmpty())
                    emit noted(note);
            });
}

PageTables::TypeTables* PageTables::tablesOf(t_DRAL_Type type)
{
    // Delegates to the const overload so the type switch exists once.
    return const_cast<TypeTables*>(static_cast<const PageTables*>(this)->tablesOf(type));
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

// Empty until the page is added. Otherwise the list runs: channel and phase-trigger models,
// measurement and setpoint models, relays, interface, then general. The first two pairs and
// general are present only for types with channels.
QList<QAbstractItemModel*> PageTables::models(t_DRAL_Type type) const
{
    const TypeTables* t = tablesOf(type);
    if (!t || !t->added)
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

// Adds up changedCellCount of each model that is a ChangeMarksModel; other models count nothing.
// Two changed relay cells and one changed interface cell give 3.
int PageTables::changedCount(t_DRAL_Type type) const
{
    int count = 0;
    for (QAbstractItemModel* model : models(type))
        if (const auto* marks = dynamic_cast<const ChangeMarksModel*>(model))
            count += marks->changedCellCount();
    return count;
}

// Finds each widget by prefix plus a suffix, so the prefix "icp" looks for "icp_relayParams". The
// models are created as children of this object.
PageTables::TypeTables PageTables::build(QWidget* page, const QString& prefix, bool withChannels)
{
    QSettings settings;
    TypeTables t;
    t.relayView = page->findChild<QTableView*>(prefix + QStringLiteral("_relayParams"));
    t.relays = new RelayModel(this);
    t.relays->attachView(t.relayView, prefix + QStringLiteral("_RelayParamsView"), settings);
    t.interfaceView = page->findChild<QTableView*>(prefix + QStringLiteral("_interfaceParams"));
    t.interface = new InterfaceCfgModel(this);
    t.interface->attachView(t.interfaceView, settings);
    // REL stops here; the null channels, measurements and general are what models, installSettings
    // and saveViews test.
    if (!withChannels)
        return t;
    t.channels = page->findChild<ChannelsViewWidget*>(prefix + QStringLiteral("_channelsView"));
    t.measurements = page->findChild<MeasurementsViewWidget*>(prefix + QStringLiteral("_measurementView"));
    t.generalView = page->findChild<QTableView*>(prefix + QStringLiteral("_generalParams"));
    t.general = new GeneralCfgModel(this);
    t.general->attachView(t.generalView, settings);
    return t;
}

void PageTables::setSettings(VIBSettings* root)
{
    // Installs into every type; types whose page is not added skip it.
    m_root = root;
    for (t_DRAL_Type type : DralModuleTypes)
        installSettings(type);
}

// ICP and PROX relays come from the acquisition settings, REL relays from the relay settings, and
// neither when no root is set. Qt::UniqueConnection keeps repeated installs from connecting a
// relay's nameChanged twice.
void PageTables::installSettings(t_DRAL_Type type)
{
    TypeTables* t = tablesOf(type);
    if (!t || !t->added)
        return;
    VIB_icp_prox_Settings* acquired = acquiring(m_root, type);
    VIB_rel_Settings* rel = m_root && type == DRAL_TYPE_REL ? m_root->relSettings().data() : nullptr;
    if (t->channels) {
        t->channels->setSettings(acquired ? acquired->acqSettings() : nullptr);
        t->measurements->setSettings(acquired ? acquired->acqSettings() : nullptr);
        t->general->setSettings(acquired);
    }
    t->relays->setRelays(acquired ? acquired->relays() : rel ? rel->relays() : nullptr);
    t->interface->setSettings(acquired ? static_cast<VIB_common_settings*>(acquired) : rel);
    // Relay names are edited on the Events pages too.
    for (RelaySettings* relay : t->relays->rowObjects())
        connect(relay->event(), &EventSettings::nameChanged, this, &PageTables::marksMayHaveChanged,
                Qt::UniqueConnection);
}

void PageTables::setReference(VIBSettings* reference)
{
    m_reference = reference;
    for (t_DRAL_Type type : DralModuleTypes)
        installReference(type);
}

// Mirrors installSettings with the reference object, without the name-change connections.
void PageTables::installReference(t_DRAL_Type type)
{
    TypeTables* t = tablesOf(type);
    if (!t || !t->added)
        return;
    VIB_icp_prox_Settings* acquired = acquiring(m_reference, type);
    VIB_rel_Settings* rel =
        m_reference && type == DRAL_TYPE_REL ? m_reference->relSettings().data() : nullptr;
    if (t->channels) {
        t->channels->setReference(acquired ? acquired->acqSettings() : nullptr);
        t->measurements->setReference(acquired ? acquired->acqSettings() : nullptr);
        t->general->setReference(acquired);
    }
    t->relays->setReference(acquired ? acquired->relays() : rel ? rel->relays() : nullptr);
    t->interface->setReference(acquired ? static_cast<VIB_common_settings*>(acquired) : rel);
}

// For each added page, saves the relay and interface view layouts, and the general view's when the
// page has one.
void PageTables::saveViews()
{
    QSettings settings;
    for (const TypeTables* t : {&m_icp, &m_prox, &m_rel}) {
        if (!t->added)
            continue;
        TableViewSettings::instance()->saveView(t->relayView, settings);
        TableViewSettings::instance()->saveView(t->interfaceView, settings);
        if (t->generalView)
            TableViewSettings::instance()->saveView(t->generalView, settings);
    }
}
