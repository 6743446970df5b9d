// The configuration workflow of the main window: the settings root and its
// installation, new/load/save, and reading from the module; the write runs in
// WriteFlow.
#include "mainwindow.h"

#include "editedimages.h"

#include "configfile.h"
#include "configfilecheck.h"
#include "eventsviewwidget.h"
#include "pagetables.h"
#include "settingsinterface.h"
#include "statusfacts.h"
#include "storedconfiguration.h"
#include "vibsettings.h"
#include "writeflow.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QSettings>
#include <QStatusBar>

namespace {
const char kSettingsFileKey[] = "settingsFile";
} // namespace

void MainWindow::applySettings(const QSharedPointer<VIBSettings>& root)
{
    // The views let go of the previous root before it is released.
    const QSharedPointer<VIBSettings> previous = m_settings;
    m_tables->setSettings(root.data());
    for (t_DRAL_Type type : DralModuleTypes)
        if (EventsViewWidget* events = m_ui.eventsView(type))
            events->setRelaySettings(root->settings(type)->relays());
    m_settings = root;
    m_settings->setModuleType(m_currentModuleType);
}

void MainWindow::newConfiguration()
{
    if (!confirmDiscard(tr("New configuration"), {DRAL_TYPE_ICP, DRAL_TYPE_REL, DRAL_TYPE_PROX}))
        return;
    applySettings(QSharedPointer<VIBSettings>::create());
    setReference(EditedImages::copyOf(*m_settings));
    for (t_DRAL_Type type : DralModuleTypes)
        m_facts->tablesReplaced(type);
}

// The file is read in full before anything is replaced; a type it would give
// defaults to is named, and the load goes on only when the user agrees.
void MainWindow::loadConfigurationFromFile()
{
    const QString op = tr("Load configuration from file");
    if (!confirmDiscard(op, {DRAL_TYPE_ICP, DRAL_TYPE_REL, DRAL_TYPE_PROX}))
        return;
    const QString path = askFileToOpen();
    if (path.isEmpty())
        return;
    QString error;
    QByteArray content;
    const QSharedPointer<VIBSettings> root = readConfigurationFile(path, error, &content);
    if (!root) {
        m_report.show(op, false, error);
        return;
    }
    const QVector<ConfigFileCheck::Entry> defaulted = ConfigFileCheck::unusable(content);
    if (!defaulted.isEmpty() && !confirmDefaults(path, defaulted)) {
        m_ui.statusBar->showMessage(op + QStringLiteral(": ") +
                                    tr("cancelled, the edited configuration is kept"));
        return;
    }
    installLoaded(path, root);
    if (defaulted.isEmpty()) {
        m_report.show(op, true, error);
        return;
    }
    m_ui.statusBar->showMessage(op + QStringLiteral(": ") +
                                tr("loaded, with the defaults for %1").arg(typeList(defaulted)));
}

bool MainWindow::loadConfigurationFile(const QString& path, QString& error)
{
    const QSharedPointer<VIBSettings> root = readConfigurationFile(path, error, nullptr);
    if (root)
        installLoaded(path, root);
    return bool(root);
}

// Filled aside: a file that is no configuration leaves the edited one untouched.
QSharedPointer<VIBSettings> MainWindow::readConfigurationFile(const QString& path, QString& error,
                                                              QByteArray* content) const
{
    auto root = QSharedPointer<VIBSettings>::create();
    root->setModuleType(DRAL_TYPE_ICP);
    if (!ConfigFile::load(*root, path, error, content))
        return nullptr;
    return root;
}

void MainWindow::installLoaded(const QString& path, const QSharedPointer<VIBSettings>& root)
{
    applySettings(root);
    setReference(EditedImages::copyOf(*root));
    for (t_DRAL_Type type : DralModuleTypes)
        m_facts->tablesReplaced(type);
    rememberFile(path, *root);
}

// A configuration file to read, starting where the last one was.
QString MainWindow::askFileToOpen()
{
    QSettings settings;
    const QString path = QFileDialog::getOpenFileName(this, tr("Choice of configuration file"),
                                                      settings.value(kSettingsFileKey).toString(),
                                                      tr("Configuration files") + QStringLiteral("(*.vcfg)"));
    if (!path.isEmpty())
        settings.setValue(kSettingsFileKey, path);
    return path;
}

void MainWindow::saveConfigurationToFile()
{
    saveToChosenFile();
}

bool MainWindow::saveToChosenFile()
{
    QSettings settings;
    const QFileInfo last(settings.value(kSettingsFileKey).toString());
    QFileDialog dialog(this, tr("Choice of configuration file"), last.absolutePath(),
                       tr("Configuration files") + QStringLiteral("(*.vcfg)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without an extension is saved as a configuration file, asked about if it exists.
    dialog.setDefaultSuffix(QStringLiteral("vcfg"));
    if (!last.fileName().isEmpty())
        dialog.selectFile(last.fileName());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    const QString path = dialog.selectedFiles().first();
    if (path.isEmpty())
        return false;
    settings.setValue(kSettingsFileKey, path);
    QString error;
    if (m_settings->saveToFile(path, error))
        rememberFile(path, *m_settings);
    m_report.show(tr("Save configuration to file"), error.isEmpty(), error);
    return error.isEmpty();
}

void MainWindow::installRead(t_DRAL_Type type, const QByteArray& image)
{
    applySettings(EditedImages::withImage(*m_settings, type, image));
    setReferenceImage(type, image);
    m_facts->tablesFromModule(type);
}

void MainWindow::finishRead(const ModuleOpResult& result)
{
    const bool confirmed = m_readConfirmed;
    m_readConfirmed = false;
    const t_DRAL_Type type = worker().moduleType();
    const QString op = Dral_ICPConnection::opText(ModuleOp::ReadConfig);
    if (!result.ok() || !m_session.image() || EditedImages::slotOf(type) < 0) {
        // Without a link the connection error has said everything.
        if (result.status == ModuleOpResult::Failed)
            m_report.show(op, false, result.error);
        return;
    }
    const QByteArray image(reinterpret_cast<const char*>(m_session.image()->data()), t_dral_settings::Size);
    m_asFound.set(type, image, worker().firmwareVersion());
    // A read the user did not ask for just now (on connecting) asks once the image is here.
    if (!confirmed && !unkeptTypes({type}).isEmpty() && !confirmDiscard(op, {type})) {
        m_ui.statusBar->showMessage(op + QStringLiteral(": ") +
                                    tr("not installed, the edited configuration is kept"));
        return;
    }
    installRead(type, image);
    m_report.show(op, true);
}

void MainWindow::writeConfig()
{
    EditedImages::commitOpenEditor();
    SettingsInterface* object = m_settings->settings(worker().moduleType());
    // A copy: later edits must not reach an image being written.
    if (object)
        m_write->start(
            QByteArray(reinterpret_cast<const char*>(object->image()->data()), t_dral_settings::Size));
    updateActionState();
}

QByteArray MainWindow::asFoundImage(t_DRAL_Type type) const
{
    return m_asFound.image(type);
}

QString MainWindow::firmwareOf(t_DRAL_Type type) const
{
    if (worker().isConnected() && worker().moduleType() == type)
        return worker().firmwareVersion();
    return m_asFound.source(type);
}

QString MainWindow::fingerprintText() const
{
    return m_facts->moduleText();
}
