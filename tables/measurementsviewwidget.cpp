/*
 * Builds, in code, a page with two tabs, General and Setpoints, each holding one table view, plus
 * add and remove tool buttons driven by two actions. The constructor pairs each view with its own
 * model in m_views, restores the view layouts and the last tab from a QSettings group, and the
 * destructor writes them back. setSettings and setReference pass the acquisition block and the
 * reference to both models. updateActionsState follows the settings, tab changes and each view's
 * selection. Adding opens the add dialog preset with the channel of the row in use. Removing asks
 * for confirmation, then sets each selected measurement's type to 0.
 */
#include "measurementsviewwidget.h"

#include "channelsettings.h"
#include "measurementsadddialog.h"
#include "measurementsgenmodel.h"
#include "measurementssetpointmodel.h"
#include "tableviewsettings.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QMessageBox>
#include <QSettings>
#include <QSpacerItem>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// QSettings group that holds the current tab index and the saved state of both views.
const char kGroup[] = "measurementsView";
// Key of the tab shown last, read back on construction.
const char kTabIndex[] = "measurementsTabIndex";
} // namespace

MeasurementsViewWidget::MeasurementsViewWidget(QWidget* parent) : QWidget(parent)
{
    setupUi();
    // setupUi must run first: it creates both pages, General at index 0 and Setpoints at index 1,
    // each with exactly one QTableView for findChild to return.
    QTableView* genView = m_tabs->widget(0)->findChild<QTableView*>();
    QTableView* setpointsView = m_tabs->widget(1)->findChild<QTableView*>();

    QSettings settings;
    settings.beginGroup(kGroup);
    // The models live in m_views as shared pointers; the views only point at them, which is why
    // the destructor detaches the views.
    auto genModel = QSharedPointer<MeasurementsGenModel>::create();
    genModel->attachView(genView, QStringLiteral("MeasurementsGenView"), settings);
    // The order of m_views matters: genView(), genModel(), setpointsView() and setpointModel()
    // read entries 0 and 1.
    m_views.append({genModel, genView, m_tabs->widget(0)});
    auto setpointModel = QSharedPointer<MeasurementsSetpointModel>::create();
    setpointModel->attachView(setpointsView, QStringLiteral("MeasurementsSetpointModel"), settings);
    m_views.append({setpointModel, setpointsView, m_tabs->widget(1)});
    // Connected only after attachView has set each model, because setting a model gives the view a
    // new selection model.
    for (const View& v : qAsConst(m_views))
        connect(v.view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                &MeasurementsViewWidget::updateActionsState);
    // Falls back to the first tab when nothing is stored.
    m_tabs->setCurrentIndex(settings.value(kTabIndex, 0).toInt());
    settings.endGroup();

    // The buttons take text, icon, shortcut and enabled state from their actions, so enabling an
    // action enables its button.
    m_addBtn->setDefaultAction(m_actionAdd);
    m_removeBtn->setDefaultAction(m_actionRemove);
    connect(m_actionAdd, &QAction::triggered, this, &MeasurementsViewWidget::addNewMeasurement);
    connect(m_actionRemove, &QAction::triggered, this, &MeasurementsViewWidget::removeCurMeasurements);
    connect(m_tabs, &QTabWidget::currentChanged, this, &MeasurementsViewWidget::updateActionsState);
    // Without settings this leaves Add disabled, and Remove disabled until something is selected.
    updateActionsState();
}

// Saves the tab and each view's state before the views lose their models.
MeasurementsViewWidget::~MeasurementsViewWidget()
{
    QSettings settings;
    settings.beginGroup(kGroup);
    settings.setValue(kTabIndex, m_tabs->currentIndex());
    for (const View& v : qAsConst(m_views))
        TableViewSettings::instance()->saveView(v.view, settings);
    settings.endGroup();
    // The m_views members are destroyed after this body but before QWidget deletes the child
    // views. Their shared pointers would free the models while the views still point at them, so
    // each view is detached first.
    for (const View& v : qAsConst(m_views))
        v.view->setModel(nullptr);
}

void MeasurementsViewWidget::setupUi()
{
    setObjectName(QStringLiteral("MeasurementsViewWidget"));
    resize(640, 432);
    m_actionAdd = new QAction(QIcon(QStringLiteral(":/icons/add.png")), QString(), this);
    m_actionAdd->setObjectName(QStringLiteral("actionAddMeas"));
    m_actionRemove = new QAction(QIcon(QStringLiteral(":/icons/remove.png")), QString(), this);
    m_actionRemove->setObjectName(QStringLiteral("actionRemMeas"));
    // The shortcuts act while the focus is inside this page only.
    m_actionAdd->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    m_actionRemove->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // The shortcuts only work once the actions belong to a widget; with WidgetWithChildrenShortcut
    // they act inside this page only.
    QWidget::addAction(m_actionAdd);
    QWidget::addAction(m_actionRemove);

    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("measTabWidget"));
    layout->addWidget(m_tabs);
    // The order of these calls fixes the tab indexes that the constructor and retranslateUi rely
    // on.
    addPage("general", "verticalLayout_2", "measGenView");
    addPage("setpoints", "verticalLayout_3", "measSetpointsView");

    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("widget"));
    auto* barLayout = new QHBoxLayout(bar);
    barLayout->setObjectName(QStringLiteral("horizontalLayout"));
    barLayout->setContentsMargins(0, 0, 0, 0);
    m_addBtn = new QToolButton(bar);
    m_addBtn->setObjectName(QStringLiteral("addBtn"));
    m_addBtn->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_removeBtn = new QToolButton(bar);
    m_removeBtn->setObjectName(QStringLiteral("removeBtn"));
    m_removeBtn->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    barLayout->addWidget(m_addBtn);
    barLayout->addWidget(m_removeBtn);
    barLayout->addItem(new QSpacerItem(549, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    layout->addWidget(bar);
    // Runs after the actions and both tabs exist, since it sets their texts by tab index.
    retranslateUi();
    m_tabs->setCurrentIndex(0);
}

// Adds a tab whose title is left empty; retranslateUi fills it in by index.
QTableView* MeasurementsViewWidget::addPage(const char* pageName, const char* layoutName,
                                            const char* viewName)
{
    auto* page = new QWidget(m_tabs);
    page->setObjectName(QLatin1String(pageName));
    auto* layout = new QVBoxLayout(page);
    layout->setObjectName(QLatin1String(layoutName));
    layout->setContentsMargins(0, 0, 0, 0);
    auto* view = new QTableView(page);
    view->setObjectName(QLatin1String(viewName));
    layout->addWidget(view);
    m_tabs->addTab(page, QString());
    return view;
}

void MeasurementsViewWidget::retranslateUi()
{
    setWindowTitle(tr("Form"));
    m_actionAdd->setText(tr("Add measurement"));
    // The shortcut goes through tr, so a translation can change it along with the text.
    m_actionAdd->setShortcut(QKeySequence(tr("Ctrl+Shift+A")));
    m_actionRemove->setText(tr("Remove measurement"));
    m_actionRemove->setShortcut(QKeySequence(tr("Del")));
    m_tabs->setTabText(0, tr("General"));
    m_tabs->setTabText(1, tr("Setpoints"));
}

// Re-applies every user-visible text when the interface language changes.
void MeasurementsViewWidget::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
}

void MeasurementsViewWidget::setReference(AcqSettings* reference)
{
    for (const View& v : qAsConst(m_views))
        v.model->setReference(reference);
}

void MeasurementsViewWidget::setSettings(AcqSettings* acqSettings)
{
    // Kept so that the actions can be enabled and the add dialog can be given the block.
    m_acqSettings = acqSettings;
    for (const View& v : qAsConst(m_views))
        v.model->setSettings(acqSettings);
    updateActionsState();
}

void MeasurementsViewWidget::addNewMeasurement()
{
    // Nothing to add to without an acquisition block.
    if (!m_acqSettings)
        return;
    // The channel of the row the user is on is the likely one.
    int channel = -1;
    // Stays -1 when neither a selection nor a current row yields a measurement; the dialog gets -1
    // as is.
    const QList<MeasSettings*> selected = selectedMeasurements();
    if (!selected.isEmpty()) {
        channel = selected.first()->channel()->index();
    } else {
        // Without a selection, falls back to the current cell's row in the visible tab's view; a
        // null row object leaves the channel unchanged.
        for (const View& v : qAsConst(m_views))
            if (v.page == m_tabs->currentWidget())
                if (MeasSettings* meas = v.model->rowObject(v.view->currentIndex().row()))
                    channel = meas->channel()->index();
    }
    // The dialog runs modally; this method does nothing with its result.
    MeasurementsAddDialog dialog(this, m_acqSettings, channel);
    dialog.exec();
}

// selectedIndexes returns one index per selected cell, so a row with several selected cells would
// appear several times without the contains check. Only the view on the current tab counts.
QList<MeasSettings*> MeasurementsViewWidget::selectedMeasurements() const
{
    QList<MeasSettings*> found;
    for (const View& v : m_views) {
        if (v.page != m_tabs->currentWidget())
            continue;
        for (const QModelIndex& index : v.view->selectionModel()->selectedIndexes()) {
            MeasSettings* meas = v.model->rowObject(index.row());
            if (meas && !found.contains(meas))
                found.append(meas);
        }
    }
    return found;
}

void MeasurementsViewWidget::removeCurMeasurements()
{
    const QList<MeasSettings*> selected = selectedMeasurements();
    if (selected.isEmpty())
        return;
    // The count in the question is the number of distinct measurements, not of cells.
    const auto answer =
        QMessageBox::question(this, tr("Measurents removal"),
                              tr("Remove all selected measurements (count - %1)?").arg(selected.size()),
                              QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton);
    if (answer != QMessageBox::Yes)
        return;
    // Removal sets the type to 0 rather than deleting the measurement object.
    for (MeasSettings* meas : selected)
        meas->setType(0);
}

void MeasurementsViewWidget::updateActionsState()
{
    const bool hasSettings = m_acqSettings != nullptr;
    m_actionAdd->setEnabled(hasSettings);
    // Remove also needs at least one measurement selected in the current tab.
    m_actionRemove->setEnabled(hasSettings && !selectedMeasurements().isEmpty());
}
