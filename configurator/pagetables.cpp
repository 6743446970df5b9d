#include "pagetables.h"

#include "acqsettings.h"
#include "channelsviewwidget.h"
#include "generalcfgmodel.h"
#include "interfacecfgmodel.h"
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
