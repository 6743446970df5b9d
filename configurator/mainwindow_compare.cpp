// The difference view of the main window: the edited configuration of the
// current type against the module's image (read fresh, not installed) or a
// file's, taking values from a file, and the file's fingerprint.
#include "mainwindow.h"

#include "editedimages.h"
#include "edithistory.h"

#include "comparedialog.h"
#include "configfile.h"
#include "settingsinterface.h"
#include "settingtransfer.h"
#include "statusfacts.h"
#include "vcfgdump.h"
#include "vibsettings.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QStatusBar>

namespace {
using EditedImages::commitOpenEditor;
using EditedImages::slotOf;
// How long, in milliseconds, the count of values taken from a file stays in the status bar.
constexpr int kTakenMessageMs = 5000;
} // namespace

void MainWindow::buildCompareActions()
{
    // Made in code, with object names by which they can be found.
    m_compareModuleAction = new QAction(this);
    m_compareModuleAction->setObjectName(QStringLiteral("actionCompareModule"));
    m_compareFileAction = new QAction(this);
    m_compareFileAction->setObjectName(QStringLiteral("actionCompareFile"));
    m_ui.menuConfiguration->addSeparator();
    m_ui.menuConfiguration->addAction(m_compareModuleAction);
    m_ui.menuConfiguration->addAction(m_compareFileAction);
    connect(m_compareModuleAction, &QAction::triggered, this, &MainWindow::compareWithModule);
    connect(m_compareFileAction, &QAction::triggered, this, &MainWindow::compareWithFile);
    // The texts are given here and again on every language change.
    retranslateCompareActions();
}

void MainWindow::retranslateCompareActions()
{
    // changeEvent may call this before buildCompareActions has made the actions.
    if (!m_compareModuleAction)
        return;
    m_compareModuleAction->setText(tr("Compare with &module..."));
    m_compareModuleAction->setToolTip(tr("Compare the edited configuration with the module's"));
    m_compareFileAction->setText(tr("Compare with f&ile..."));
    m_compareFileAction->setToolTip(tr("Compare the edited configuration with a configuration file"));
}

void MainWindow::updateCompareActions(bool connected, bool idle)
{
    // Only comparing with the module needs a link and idleness; comparing with a file is always
    // enabled.
    if (m_compareModuleAction)
        m_compareModuleAction->setEnabled(connected && idle);
}

CompareDialog* MainWindow::compareDialog() const
{
    return m_compareDialog;
}

void MainWindow::compareWithModule()
{
    // An edit still open in a cell is committed first, so the comparison includes it.
    commitOpenEditor();
    if (!worker().isConnected() || isOpInProgress())
        return;
    // The image is read without being installed: the edited tables stay as they are.
    m_session.readImage([this](const ModuleResult& read) {
        if (read.ok())
            showModuleComparison(
                QByteArray(reinterpret_cast<const char*>(m_session.image()->data()), t_dral_settings::Size));
        else if (!read.linkGone())
            m_report.show(Dral_ICPConnection::opText(ModuleOp::ReadConfig), false, read.op.error);
    });
}

void MainWindow::showModuleComparison(const QByteArray& moduleImage)
{
    const t_DRAL_Type type = worker().moduleType();
    const QSharedPointer<Dral_ICPConnection::ConnectionInfo> info = worker().storedInfo();
    // With stored info of kind 0 the subject names its address, otherwise the worker's device
    // name.
    const QString where = info && info->kind == 0 ? info->address : worker().deviceName();
    showComparison(
        type, moduleImage,
        tr("The edited %1 configuration against the module %2").arg(VcfgDump::moduleName(type), where),
        tr("Module"), false);
}

void MainWindow::compareWithFile()
{
    commitOpenEditor();
    const QString op = tr("Compare with file");
    // Taken before the file dialog, so the comparison is of the type shown when asked.
    const t_DRAL_Type type = m_currentModuleType;
    const QString path = askFileToOpen();
    // A cancelled dialog, or a type without a slot, ends here with nothing shown.
    if (path.isEmpty() || slotOf(type) < 0)
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_report.show(op, false, tr("Cannot open configuration file for read"));
        return;
    }
    VIBSettings root;
    QString error;
    QVector<int> results;
    // results holds one load result per record, in the file's order.
    if (!ConfigFile::loadBytes(root, file.readAll(), error, &results)) {
        m_report.show(op, false, error);
        return;
    }
    // A file holds a record per settings class, ICP and PROX told apart by their
    // order: a file without a usable record of this type is of another type.
    const int index = root.fileOrder().indexOf(root.settings(type));
    // A type with no record gives index -1, and results.value(-1, NotFound) is NotFound, so that
    // file is refused too.
    if (results.value(index, ConfigFile::NotFound) != ConfigFile::Found) {
        QMessageBox::critical(this, op,
                              tr("The file %1 holds no configuration of the %2 module type, so it "
                                 "cannot be compared with the edited %2 configuration.")
                                  .arg(QFileInfo(path).fileName(), VcfgDump::moduleName(type)),
                              QMessageBox::Ok);
        return;
    }
    // fromFile is true here, so taking values from the file is enabled.
    showComparison(type, root.imageBytes(type),
                   tr("The edited %1 configuration against the file %2")
                       .arg(VcfgDump::moduleName(type), QFileInfo(path).fileName()),
                   tr("File"), true);
}

void MainWindow::showComparison(t_DRAL_Type type, const QByteArray& other, const QString& subject,
                                const QString& otherName, bool fromFile)
{
    // One dialog is made and kept; QPointer turns null if it is deleted, and a new one is made
    // then. takeRequested is connected only once per dialog.
    if (!m_compareDialog) {
        m_compareDialog = new CompareDialog(this);
        connect(m_compareDialog, &CompareDialog::takeRequested, this, &MainWindow::takeFromFile);
    }
    // Kept so a later takeFromFile knows the type and the file image the differences came from.
    m_compareType = type;
    m_compareImage = other;
    m_compareDialog->setSubject(subject);
    m_compareDialog->setComparison(SettingsComparison::of(type, m_settings->imageBytes(type), other),
                                   tr("Edited"), otherName);
    // Only a file comparison lets values be taken over; a module comparison only shows them.
    m_compareDialog->setTakeEnabled(fromFile);
    m_compareDialog->show();
    m_compareDialog->raise();
    m_compareDialog->activateWindow();
}

void MainWindow::takeFromFile(const QVector<SettingDifference>& differences)
{
    // A type without a slot cannot be edited, so nothing is taken.
    if (slotOf(m_compareType) < 0)
        return;
    QByteArray image = m_settings->imageBytes(m_compareType);
    int taken = 0;
    for (const SettingDifference& d : differences)
        taken += SettingTransfer::take(d, m_compareImage, image) ? 1 : 0;
    // Nothing taken: no history step, no new comparison and no message.
    if (taken == 0)
        return;
    // The history names the next step as a take before applySettings records it.
    m_history->setStepVerb(EditStepName::Take);
    applySettings(EditedImages::withImage(*m_settings, m_compareType, image));
    // What the tables now hold, which is what was taken: showing an image changes no byte.
    if (m_compareDialog)
        m_compareDialog->setComparison(
            SettingsComparison::of(m_compareType, m_settings->imageBytes(m_compareType), m_compareImage),
            tr("Edited"), tr("File"));
    // The message goes away after kTakenMessageMs.
    m_ui.statusBar->showMessage(tr("Values taken from the file: %1").arg(taken), kTakenMessageMs);
}

void MainWindow::rememberFile(const QString& path, const VIBSettings& root)
{
    // All three types' images are recorded under the file name alone, not its path.
    for (t_DRAL_Type type : {DRAL_TYPE_ICP, DRAL_TYPE_REL, DRAL_TYPE_PROX})
        m_file.set(type, root.imageBytes(type), QFileInfo(path).fileName());
    // The status bar shows the file's fingerprint from these images.
    m_facts->tablesFromFile(m_file);
}

QString MainWindow::fileFingerprintText() const
{
    return m_facts->fileText();
}
