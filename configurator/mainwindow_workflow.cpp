// The configuration workflow of the main window: the settings root and its
// installation, new/load/save, reading from and writing to the module and the
// restart after a write.
#include "mainwindow.h"

#include "editedimages.h"

#include "comparedialog.h"
#include "configfile.h"
#include "configfilecheck.h"
#include "eventsviewwidget.h"
#include "imagediff.h"
#include "imagefingerprint.h"
#include "pagetables.h"
#include "settingsinterface.h"
#include "vib_common_settings.h"
#include "vib_icp_prox_settings.h"
#include "vib_rel_settings.h"
#include "vibsettings.h"
#include "writebreak.h"

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>

#include <cstring>

namespace {
const char kSettingsFileKey[] = "settingsFile";

const char* storedImageKey(t_DRAL_Type type)
{
    switch (type) {
    case DRAL_TYPE_ICP:
        return "ModuleSettings_icp";
    case DRAL_TYPE_REL:
        return "ModuleSettings_rel";
    case DRAL_TYPE_PROX:
        return "ModuleSettings_prox";
    default:
        return nullptr;
    }
}

const char* storedReferenceKey(t_DRAL_Type type)
{
    switch (type) {
    case DRAL_TYPE_ICP:
        return "ReferenceSettings_icp";
    case DRAL_TYPE_REL:
        return "ReferenceSettings_rel";
    case DRAL_TYPE_PROX:
        return "ReferenceSettings_prox";
    default:
        return nullptr;
    }
}

const VIB_common_settings* commonOf(const VIBSettings& root, t_DRAL_Type type)
{
    switch (type) {
    case DRAL_TYPE_ICP:
        return root.icpSettings().data();
    case DRAL_TYPE_REL:
        return root.relSettings().data();
    case DRAL_TYPE_PROX:
        return root.proxSettings().data();
    default:
        return nullptr;
    }
}
} // namespace

void MainWindow::applySettings(const QSharedPointer<VIBSettings>& root)
{
    // The views let go of the previous root before it is released.
    const QSharedPointer<VIBSettings> previous = m_settings;
    m_tables->setSettings(root.data());
    m_ui.icp_eventsView->setRelaySettings(root->settings(DRAL_TYPE_ICP)->relays());
    m_ui.prox_eventsView->setRelaySettings(root->settings(DRAL_TYPE_PROX)->relays());
    m_ui.rel_eventsView->setRelaySettings(root->settings(DRAL_TYPE_REL)->relays());
    m_settings = root;
    m_settings->setModuleType(m_currentModuleType);
}

void MainWindow::restoreSettings()
{
    QSettings settings;
    const auto stored = [&settings](t_DRAL_Type type) {
        return settings.value(QLatin1String(storedImageKey(type))).toByteArray();
    };
    applySettings(QSharedPointer<VIBSettings>::create(stored(DRAL_TYPE_ICP), stored(DRAL_TYPE_REL),
                                                      stored(DRAL_TYPE_PROX)));
    // The marks of the last run's changes stay; without a stored reference, nothing is marked.
    const auto reference = [&settings, &stored](t_DRAL_Type type) {
        const QByteArray bytes = settings.value(QLatin1String(storedReferenceKey(type))).toByteArray();
        return bytes.size() == int(t_dral_settings::Size) ? bytes : stored(type);
    };
    setReference(QSharedPointer<VIBSettings>::create(reference(DRAL_TYPE_ICP), reference(DRAL_TYPE_REL),
                                                     reference(DRAL_TYPE_PROX)));
}

void MainWindow::storeSettings() const
{
    if (!m_settings)
        return;
    QSettings settings;
    for (t_DRAL_Type type : {DRAL_TYPE_ICP, DRAL_TYPE_REL, DRAL_TYPE_PROX}) {
        settings.setValue(QLatin1String(storedImageKey(type)), m_settings->imageBytes(type));
        if (m_reference)
            settings.setValue(QLatin1String(storedReferenceKey(type)), m_reference->imageBytes(type));
    }
}

void MainWindow::newConfiguration()
{
    if (!confirmDiscard(tr("New configuration"), {DRAL_TYPE_ICP, DRAL_TYPE_REL, DRAL_TYPE_PROX}))
        return;
    applySettings(QSharedPointer<VIBSettings>::create());
    setReference(EditedImages::copyOf(*m_settings));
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
        showOpFinishMsg(op, false, error);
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
        showOpFinishMsg(op, true, error);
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
    const QString path = QFileDialog::getSaveFileName(this, tr("Choice of configuration file"),
                                                      settings.value(kSettingsFileKey).toString(),
                                                      tr("Configuration files") + QStringLiteral("(*.vcfg)"));
    if (path.isEmpty())
        return false;
    settings.setValue(kSettingsFileKey, path);
    QString error;
    if (m_settings->saveToFile(path, error))
        rememberFile(path, *m_settings);
    showOpFinishMsg(tr("Save configuration to file"), error.isEmpty(), error);
    return error.isEmpty();
}

void MainWindow::updateSettings(QSharedPointer<t_dral_settings> image)
{
    const t_DRAL_Type type = m_worker.moduleType();
    if (!image || !storedImageKey(type))
        return;
    m_imageReceived = true;
    const QByteArray bytes(reinterpret_cast<const char*>(image->data()), t_dral_settings::Size);
    showFingerprint(bytes);
    // Reads that belong to a write are compared, never shown as the edited configuration.
    if (m_writeStage == WriteStage::Review || m_writeStage == WriteStage::Verify ||
        m_writeStage == WriteStage::Compare) {
        m_moduleImage = bytes;
        return;
    }
    m_asFound[EditedImages::slotOf(type)] = bytes;
    m_asFoundFirmware[EditedImages::slotOf(type)] = m_worker.firmwareVersion();
    // A read the user did not ask for just now (on connecting) waits for the question at its end.
    if (!m_readConfirmed && !unkeptTypes({type}).isEmpty()) {
        m_heldRead = bytes;
        return;
    }
    installRead(type, bytes);
}

void MainWindow::installRead(t_DRAL_Type type, const QByteArray& image)
{
    applySettings(EditedImages::withImage(*m_settings, type, image));
    setReferenceImage(type, image);
}

bool MainWindow::finishRead(bool ok)
{
    m_readConfirmed = false;
    const QByteArray held = m_heldRead;
    m_heldRead.clear();
    if (!ok || held.isEmpty())
        return false;
    const t_DRAL_Type type = m_worker.moduleType();
    if (confirmDiscard(m_worker.opReadConfig(), {type})) {
        installRead(type, held);
        return false;
    }
    m_ui.statusBar->showMessage(m_worker.opReadConfig() + QStringLiteral(": ") +
                                tr("not installed, the edited configuration is kept"));
    return true;
}

void MainWindow::writeConfig()
{
    EditedImages::commitOpenEditor();
    SettingsInterface* object = m_settings->settings(m_worker.moduleType());
    if (!object)
        return;
    // A copy: later edits must not reach an image being written. The module's
    // image is read fresh first so that the user reviews what will change.
    m_toWrite = QByteArray(reinterpret_cast<const char*>(object->image()->data()), t_dral_settings::Size);
    m_moduleImage.clear();
    m_writeStage = WriteStage::Review;
    requestRead();
}

void MainWindow::requestRead()
{
    QMetaObject::invokeMethod(&m_worker, "readSettings", Qt::QueuedConnection);
}

// Moves a write on to its next step when `op` finished one; false leaves the
// finished operation to the usual reporting.
bool MainWindow::continueWrite(const QString& op, bool ok)
{
    const bool read = op == m_worker.opReadConfig();
    const bool write = op == m_worker.opWriteConfig();
    if (m_writeStage == WriteStage::None || (!read && !write))
        return false;
    const WriteStage stage = m_writeStage;
    m_writeStage = WriteStage::None;
    if (stage == WriteStage::Write && write) {
        if (!ok || !m_writeCommitted)
            return false;
        m_moduleImage.clear();
        m_writeStage = WriteStage::Verify;
        requestRead();
        return true;
    }
    if (read && stage == WriteStage::Verify && (!ok || !m_imageReceived)) {
        // The commit went out; whether the module took it only a read can tell.
        showOpFinishMsg(m_worker.opWriteConfig(), false, WriteBreak::text(WriteBreak::AfterCommit));
        return true;
    }
    if (!read || !ok || !m_imageReceived)
        return false;
    if (stage == WriteStage::Review)
        reviewBeforeWrite();
    else if (stage == WriteStage::Verify)
        verifyAfterWrite();
    else if (stage == WriteStage::Compare)
        showModuleComparison();
    return true;
}

void MainWindow::reviewBeforeWrite()
{
    const QString op = m_worker.opWriteConfig();
    const t_DRAL_Type type = m_worker.moduleType();
    const SettingsComparison diff = SettingsComparison::of(type, m_toWrite, m_moduleImage);
    if (diff.changed() == 0) {
        // The module was just read and holds what is edited: that is the reference now.
        setReferenceImage(type, m_moduleImage);
        QMessageBox::information(this, op,
                                 tr("Nothing differs from the module's configuration; nothing was written."),
                                 QMessageBox::Ok);
        return;
    }
    // The same view as a comparison, as a question: Cancel is the default.
    CompareDialog review(this);
    review.setSubject(tr("Settings that differ from the module: %1 (edited -> module).").arg(diff.changed()));
    review.setComparison(diff, tr("Edited"), tr("Module"));
    review.askToWrite(op);
    if (review.exec() != QDialog::Accepted)
        return;
    auto image = QSharedPointer<t_dral_settings>::create();
    std::memcpy(image->data(), m_toWrite.constData(), t_dral_settings::Size);
    m_writeStage = WriteStage::Write;
    emit writeSettingsReq(image);
}

void MainWindow::verifyAfterWrite()
{
    const QString op = m_worker.opWriteConfig();
    if (m_moduleImage != m_toWrite) {
        const QString name = ImageDiff::firstDifference(m_worker.moduleType(), m_toWrite, m_moduleImage);
        QMessageBox::critical(this, tr("Error"),
                              op + QStringLiteral(": ") +
                                  tr("The module holds another configuration than was written. "
                                     "First differing setting: %1")
                                      .arg(name),
                              QMessageBox::Ok);
        return;
    }
    // What the module now holds is the new reference; a failed verification keeps the old one.
    setReferenceImage(m_worker.moduleType(), m_moduleImage);
    showOpFinishMsg(op, true, QString());
    runAfterWriteDialog(op);
}

void MainWindow::showFingerprint(const QByteArray& image)
{
    if (!m_fingerprintLabel) {
        m_fingerprintLabel = new QLabel(this);
        m_fingerprintLabel->setObjectName(QStringLiteral("fingerprintLabel"));
        m_ui.statusBar->addPermanentWidget(m_fingerprintLabel);
    }
    m_fingerprintLabel->setText(tr("Module image CRC-32: %1").arg(ImageFingerprint::of(image)));
}

QByteArray MainWindow::asFoundImage(t_DRAL_Type type) const
{
    const int slot = EditedImages::slotOf(type);
    return slot < 0 ? QByteArray() : m_asFound[slot];
}

QString MainWindow::firmwareOf(t_DRAL_Type type) const
{
    if (m_worker.isConnected() && m_worker.moduleType() == type)
        return m_worker.firmwareVersion();
    const int slot = EditedImages::slotOf(type);
    return slot < 0 ? QString() : m_asFoundFirmware[slot];
}

QString MainWindow::fingerprintText() const
{
    return m_fingerprintLabel ? m_fingerprintLabel->text() : QString();
}

void MainWindow::onSettingsWritten()
{
    m_writeCommitted = true;
}

// A read shows success only with an image received, a write only with the
// image and both commit words sent; otherwise the link was gone before the
// operation ran, and the connection error already said so.
bool MainWindow::confirmedByModule(const QString& op, bool ok)
{
    if (!ok)
        return true;
    if (op == m_worker.opReadConfig())
        return m_imageReceived;
    if (op == m_worker.opWriteConfig())
        return m_writeCommitted;
    return true;
}

void MainWindow::runAfterWriteDialog(const QString& op)
{
    const QString written = tr("Written and verified.");
    if (!m_worker.commSettingsChanged()) {
        QMessageBox::information(this, op, written, QMessageBox::Ok);
        return;
    }
    const QString question = tr("Communication settings were changed.") + QLatin1Char('\n') +
                             tr("You need restart module to apply new configuration.") + QLatin1Char('\n') +
                             tr("Restart module now?");
    if (QMessageBox::information(this, op, tr("%1\n%2").arg(written, question),
                                 QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    const QSharedPointer<Dral_ICPConnection::ConnectionInfo> stored = m_worker.storedInfo();
    const VIB_common_settings* common = commonOf(*m_settings, m_worker.moduleType());
    if (!stored || stored->kind != 0 || !common)
        return;
    emit restartReq(
        QSharedPointer<Dral_ICPConnection::ConnectionInfo>::create(common->ipAddressText(), common->port()));
}
