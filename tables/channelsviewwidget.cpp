/*
 * Lays out a tab widget with one table view per page, pairs each view with its own model and
 * forwards settings and reference blocks to both models. Page order is fixed: the General model
 * and view sit at index 0 of m_views and the Phase Trigger pair at index 1, which the header's
 * getters rely on. The current tab and each view's state are restored from QSettings at
 * construction and saved on destruction under one group.
 */
#include "channelsviewwidget.h"

#include "channelsgenmodel.h"
#include "channelsphasetriggermodel.h"
#include "tableviewsettings.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QSettings>
#include <QTabWidget>
#include <QTableView>

namespace {
// QSettings group holding the tab index and, through attachView and TableViewSettings, each view's
// saved state.
const char kGroup[] = "channelsView";
const char kTabIndex[] = "channelsTabIndex";
} // namespace

ChannelsViewWidget::ChannelsViewWidget(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ChannelsViewWidget"));
    resize(400, 300);
    auto* layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("ChannelsTabWidget"));
    layout->addWidget(m_tabs);
    QTableView* genView = addPage("ChannelsGeneralViewWidget", "horizontalLayout_2", "GenView");
    QTableView* trigView = addPage("ChannelsPhaseTriggerViewWidget", "horizontalLayout_3", "PhaseTrigView");
    // Runs after both pages exist, since it sets the titles of tabs 0 and 1.
    retranslateUi();
    m_tabs->setCurrentIndex(0);

    QSettings settings;
    settings.beginGroup(kGroup);
    auto genModel = QSharedPointer<ChannelsGenModel>::create();
    genModel->attachView(genView, QStringLiteral("ChannelsGenView"), settings);
    m_views.append({genModel, genView, m_tabs->widget(0)});
    auto trigModel = QSharedPointer<ChannelsPhaseTriggerModel>::create();
    trigModel->attachView(trigView, QStringLiteral("ChannelsPhaseTrigView"), settings);
    m_views.append({trigModel, trigView, m_tabs->widget(1)});
    // Falls back to the first tab when no index was saved.
    m_tabs->setCurrentIndex(settings.value(kTabIndex, 0).toInt());
    settings.endGroup();

    // An edit in the General table can change a channel's type or enable switch, which decides the
    // Phase Trigger rows; when the selection is unchanged, RefreshSettings keeps the rows and only
    // repaints them.
    connect(genModel.data(), &QAbstractItemModel::dataChanged, trigModel.data(),
            &ChannelsBaseModel::RefreshSettings);
}

ChannelsViewWidget::~ChannelsViewWidget()
{
    QSettings settings;
    settings.beginGroup(kGroup);
    settings.setValue(kTabIndex, m_tabs->currentIndex());
    for (const View& v : qAsConst(m_views))
        TableViewSettings::instance()->saveView(v.view, settings);
    settings.endGroup();
    // The views outlive this body; they must not keep pointers into the models.
    for (const View& v : qAsConst(m_views))
        v.view->setModel(nullptr);
}

QTableView* ChannelsViewWidget::addPage(const char* pageName, const char* layoutName, const char* viewName)
{
    auto* page = new QWidget(m_tabs);
    page->setObjectName(QLatin1String(pageName));
    auto* layout = new QHBoxLayout(page);
    layout->setObjectName(QLatin1String(layoutName));
    auto* view = new QTableView(page);
    view->setObjectName(QLatin1String(viewName));
    layout->addWidget(view);
    // Title left empty; retranslateUi fills it and refills it on each LanguageChange.
    m_tabs->addTab(page, QString());
    return view;
}

void ChannelsViewWidget::setReference(AcqSettings* reference)
{
    for (const View& v : qAsConst(m_views))
        v.model->setReference(reference);
}

void ChannelsViewWidget::setSettings(AcqSettings* acqSettings)
{
    m_acqSettings = acqSettings;
    for (const View& v : qAsConst(m_views))
        v.model->setSettings(acqSettings);
}

void ChannelsViewWidget::retranslateUi()
{
    setWindowTitle(tr("Form"));
    m_tabs->setTabText(0, tr("General"));
    m_tabs->setTabText(1, tr("Phase Trigger"));
}

void ChannelsViewWidget::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
}
