/*
 * Runs a firmware update through FwtoolDialog. The target is either the connected module or one
 * the last open found in its boot loader. update picks the target, then asks for a file and a
 * confirmation. A connected module is sent into its boot loader before the tool runs, and the
 * connection is reopened after it. reportOpenEnd reads how that open, or any later one, ended.
 * Success clears the boot-loader target and the unfinished flag. A failure with the module in
 * boot-loader mode stores its connection info, so an update can start unconnected.
 */
#include "firmwareflow.h"

#include "fwtooldialog.h"
#include "modulesession.h"

#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>

namespace {
const char kFirmwareFileKey[] = "firmwareFile";
constexpr int kFwtoolFinishDelayMs = 3000;
constexpr int kFwtoolStartDelayMs = 4000;
} // namespace

FirmwareFlow::FirmwareFlow(ModuleSession& session, QWidget* window)
    : QObject(window), m_session(session), m_window(window)
{
}

bool FirmwareFlow::canUpdate() const
{
    return m_session.worker().isConnected() || !m_bootLoaderTarget.isNull();
}

void FirmwareFlow::update()
{
    const bool connected = m_session.worker().isConnected();
    // A connected module is reached through its stored info; otherwise the boot-loader target is
    // used, and a null one does nothing.
    const Target target = connected ? m_session.worker().storedInfo() : m_bootLoaderTarget;
    if (target)
        updateModule(target, connected);
}

// A connected module is sent into its boot loader first; one found there
// already is updated as it is, the tool talking to its boot loader.
void FirmwareFlow::updateModule(const Target& target, bool connected)
{
    // The last chosen file is offered again through QSettings.
    QSettings settings;
    const QString file = QFileDialog::getOpenFileName(
        m_window, tr("Choice of firmware file"), settings.value(kFirmwareFileKey).toString(),
        tr("Firmware files") + QStringLiteral("(*.bin);;") + tr("All files") + QStringLiteral("(*.*)"));
    if (file.isEmpty())
        return;
    settings.setValue(kFirmwareFileKey, file);
    // For kind 0 the confirmation and the tool use the address; otherwise the confirmation shows
    // the endpoint and the tool gets an empty address.
    if (!confirm(target->kind == 0 ? target->address : target->endpoint(), file))
        return;

    const QStringList args =
        FwtoolDialog::updateArguments(target->kind == 0 ? target->address : QString(), file);
    if (connected)
        m_session.enterBoot();
    FwtoolDialog dialog(m_window, args, kFwtoolFinishDelayMs, kFwtoolStartDelayMs);
    dialog.exec();
    // Any outcome but Succeeded is remembered, so a failed open afterwards says the update did not
    // end.
    m_unfinished = dialog.outcome() != FwtoolDialog::Outcome::Succeeded;
    emit reconnecting();
    if (connected)
        m_session.reopen();
    else
        m_session.open({target->address, target->port}, false);
}

bool FirmwareFlow::confirm(const QString& address, const QString& file)
{
    const Dral_ICPConnection& worker = m_session.worker();
    const QString module = (worker.deviceName() + QLatin1Char(' ') + worker.deviceInfo()).trimmed();
    QMessageBox box(QMessageBox::Warning, tr("Firmware update"),
                    tr("Update the firmware of the module %1 at %2 with the file %3?")
                        .arg(module, address, QDir::toNativeSeparators(file)),
                    QMessageBox::Yes | QMessageBox::No, m_window);
    box.setInformativeText(tr("From the start of the update until it ends, the module is in its boot loader "
                              "and does not protect the machine."));
    // No is both the default and the Escape button, so Enter or Escape cancels the update.
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

bool FirmwareFlow::reportOpenEnd(const ModuleOpResult& result)
{
    // Only the ends of an open or a restart are handled here.
    if (result.op != ModuleOp::OpenConnection && result.op != ModuleOp::Restart)
        return false;
    const Dral_ICPConnection& worker = m_session.worker();
    // A connected worker counts as success even when the result does not.
    if (result.ok() || worker.isConnected()) {
        if (worker.isConnected()) {
            m_bootLoaderTarget.reset();
            m_unfinished = false;
            emit targetChanged();
        }
        return false;
    }
    // Boot-loader case only when the open failed for not being in work mode and the device reports
    // boot-loader mode.
    const bool bootLoader = worker.lastOpenFailure() == Dral_ICPConnection::OpenFailure::NotInWorkMode &&
                            worker.deviceMode() == ModuleRegisters::BootLoaderMode;
    m_bootLoaderTarget = bootLoader ? worker.attemptedInfo() : Target();
    emit targetChanged();
    // An ordinary failure, with no unfinished update, goes to the usual report.
    if (!bootLoader && !m_unfinished)
        return false;

    QStringList text{Dral_ICPConnection::opText(result.op) + QStringLiteral(": ") + tr("Operation failed.")};
    if (m_unfinished)
        text << tr("The firmware update did not end.");
    text << result.error;
    QMessageBox box(QMessageBox::Critical, tr("Error"), QString(), QMessageBox::NoButton, m_window);
    QPushButton* update = nullptr;
    if (bootLoader) {
        text << tr("Update firmware... runs the update of this module now. Later, Additional Actions > "
                   "Firmware Update... does the same while the module stays in its boot loader.");
        update = box.addButton(tr("Update firmware..."), QMessageBox::AcceptRole);
        box.setDefaultButton(box.addButton(QMessageBox::Close));
    } else {
        text << tr("The module may still be in its boot loader. Open the connection to it again "
                   "(Connection > Open connection...) to finish the update.");
        box.addButton(QMessageBox::Ok);
    }
    box.setText(text.join(QStringLiteral("\n\n")));
    box.exec();
    // The update runs unconnected right after the box, only when its button was clicked and a
    // target is still stored.
    if (update && box.clickedButton() == update && m_bootLoaderTarget)
        updateModule(m_bootLoaderTarget, false);
    // True: the failure has been reported here.
    return true;
}
