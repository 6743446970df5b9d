// The changed-value marks of the main window: the reference configuration the
// tables compare with, the count of changed settings and reverting all of them.
#include "mainwindow.h"

#include "editedimages.h"
#include "edithistory.h"

#include "eventslogicalschemeview.h"
#include "eventsviewwidget.h"
#include "pagetables.h"
#include "settingscomparison.h"
#include "vibsettings.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>

void MainWindow::buildMarksWidgets()
{
    m_changedLabel = new QLabel(this);
    m_changedLabel->setObjectName(QStringLiteral("changedLabel"));
    m_ui.statusBar->addPermanentWidget(m_changedLabel);
    m_revertAllAction = new QAction(this);
    m_revertAllAction->setObjectName(QStringLiteral("actionRevertAll"));
    m_ui.menuConfiguration->addSeparator();
    m_ui.menuConfiguration->addAction(m_revertAllAction);
    connect(m_revertAllAction, &QAction::triggered, this, &MainWindow::revertAllChanges);
    connect(m_tables, &PageTables::marksMayHaveChanged, &m_changedCountTimer, qOverload<>(&QTimer::start));
    // A revert changed bytes under the views: every table and scheme shows the image again,
    // once the context menu that asked for it has returned.
    connect(m_tables, &PageTables::reverted, this, &MainWindow::reinstallSettings, Qt::QueuedConnection);
    retranslateMarks();
}

void MainWindow::retranslateMarks()
{
    m_revertAllAction->setText(tr("Re&vert all changes..."));
    m_revertAllAction->setStatusTip(tr("Return every setting to the configuration last read, written, "
                                       "loaded or made new"));
    updateChangedCount();
}

// A new reference (read, written and verified, loaded, made new) starts a fresh edit history.
void MainWindow::setReference(const QSharedPointer<VIBSettings>& reference)
{
    installReference(reference);
    m_history->startFresh();
}

void MainWindow::setReferenceImage(t_DRAL_Type type, const QByteArray& image)
{
    if (EditedImages::slotOf(type) < 0)
        return;
    installReference(EditedImages::withImage(*m_reference, type, image));
    m_history->startFresh(type);
}

void MainWindow::installReference(const QSharedPointer<VIBSettings>& reference)
{
    // The tables let go of the previous reference before it is released.
    m_tables->setReference(reference.data());
    m_reference = reference;
    m_changedCountTimer.start();
}

int MainWindow::changedCount() const
{
    if (!m_reference || !m_settings)
        return 0;
    return SettingsComparison::of(m_currentModuleType, m_settings->imageBytes(m_currentModuleType),
                                  m_reference->imageBytes(m_currentModuleType))
        .changed();
}

QString MainWindow::changedCountText() const
{
    return m_changedLabel ? m_changedLabel->text() : QString();
}

void MainWindow::updateChangedCount()
{
    if (!m_changedLabel)
        return;
    const int count = changedCount();
    m_changedLabel->setText(tr("Changed: %1").arg(count));
    m_changedLabel->setToolTip(tr("Settings of this module type that differ from the configuration last "
                                  "read, written, loaded or made new"));
}

void MainWindow::reinstallSettings()
{
    if (m_settings)
        applySettings(m_settings);
    for (EventsViewWidget* view : m_ui.eventsViews())
        view->reloadScheme();
    m_changedCountTimer.start();
}

void MainWindow::revertAllChanges()
{
    if (!m_reference)
        return;
    const QString title = tr("Revert all changes");
    QMessageBox box(QMessageBox::Question, title,
                    tr("Return every setting of all module types to the configuration last read, written, "
                       "loaded or made new? Changed settings of this module type: %1.")
                        .arg(changedCount()),
                    QMessageBox::Ok | QMessageBox::Cancel, this);
    box.setObjectName(QStringLiteral("revertAllBox"));
    box.button(QMessageBox::Ok)->setText(tr("Revert"));
    box.setDefaultButton(QMessageBox::Cancel);
    if (box.exec() != QMessageBox::Ok)
        return;
    // A copy: the reference itself is never edited.
    m_history->setStepVerb(EditStepName::Revert);
    applySettings(EditedImages::copyOf(*m_reference));
    m_changedCountTimer.start();
}
