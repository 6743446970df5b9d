// The firmware update of the main window: of the connected module, or of a
// module that answers from its boot loader (an update that did not end), and
// what an open that fails tells about it.
#include "mainwindow.h"

#include "fwtooldialog.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>

namespace {
const char kFirmwareFileKey[] = "firmwareFile";
constexpr int kFwtoolFinishDelayMs = 3000;
constexpr int kFwtoolStartDelayMs = 4000;
} // namespace

void MainWindow::firmwareUpdate()
{
    const bool connected = m_worker.isConnected();
    const QSharedPointer<Dral_ICPConnection::ConnectionInfo> target =
        connected ? m_worker.storedInfo() : m_bootLoaderTarget;
    if (target)
        updateFirmware(target, connected);
}

// A connected module is sent into its boot loader first; one found there
// already is updated as it is, the tool talking to its boot loader.
void MainWindow::updateFirmware(const QSharedPointer<Dral_ICPConnection::ConnectionInfo>& target,
                                bool connected)
{
    QSettings settings;
    const QString file = QFileDialog::getOpenFileName(
        this, tr("Choice of firmware file"), settings.value(kFirmwareFileKey).toString(),
        tr("Firmware files") + QStringLiteral("(*.bin);;") + tr("All files") + QStringLiteral("(*.*)"));
    if (file.isEmpty())
        return;
    settings.setValue(kFirmwareFileKey, file);
    if (!confirmFirmwareUpdate(target->kind == 0 ? target->address : target->endpoint(), file))
        return;

    const QStringList args =
        FwtoolDialog::updateArguments(target->kind == 0 ? target->address : QString(), file);
    if (connected)
        emit enterBootRequest();
    FwtoolDialog dialog(this, args, kFwtoolFinishDelayMs, kFwtoolStartDelayMs);
    dialog.exec();
    m_firmwareUnfinished = dialog.outcome() != FwtoolDialog::Outcome::Succeeded;
    if (connected) {
        emit reconnectionReq();
        return;
    }
    m_ui.actionOpenConnection->setEnabled(false);
    emit openConnectionReq(target, false);
}

bool MainWindow::confirmFirmwareUpdate(const QString& address, const QString& file)
{
    const QString module = (m_worker.deviceName() + QLatin1Char(' ') + m_worker.deviceInfo()).trimmed();
    QMessageBox box(QMessageBox::Warning, tr("Firmware update"),
                    tr("Update the firmware of the module %1 at %2 with the file %3?")
                        .arg(module, address, QDir::toNativeSeparators(file)),
                    QMessageBox::Yes | QMessageBox::No, this);
    box.setInformativeText(tr("From the start of the update until it ends, the module is in its boot loader "
                              "and does not protect the machine."));
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

// An open, or the reconnection after a restart, that failed: the box names
// the module's address and what went wrong; a module found in its boot loader
// can be updated from the box at once. False leaves every other outcome to the
// usual report.
bool MainWindow::reportOpenFailure(const QString& op, bool ok, const QString& error)
{
    if (op != m_worker.opOpenConnection() && op != m_worker.opModuleRestart())
        return false;
    if (ok || m_worker.isConnected()) {
        if (m_worker.isConnected()) {
            m_bootLoaderTarget.reset();
            m_firmwareUnfinished = false;
        }
        return false;
    }
    const bool bootLoader = m_worker.lastOpenFailure() == Dral_ICPConnection::OpenFailure::NotInWorkMode &&
                            m_worker.deviceMode() == ModuleRegisters::BootLoaderMode;
    m_bootLoaderTarget =
        bootLoader ? m_worker.attemptedInfo() : QSharedPointer<Dral_ICPConnection::ConnectionInfo>();
    updateActionState();
    if (!bootLoader && !m_firmwareUnfinished)
        return false;

    QStringList text{op + QStringLiteral(": ") + tr("Operation fail.")};
    if (m_firmwareUnfinished)
        text << tr("The firmware update did not end.");
    text << error;
    QMessageBox box(QMessageBox::Critical, tr("Error"), QString(), QMessageBox::NoButton, this);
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
    if (update && box.clickedButton() == update && m_bootLoaderTarget)
        updateFirmware(m_bootLoaderTarget, false);
    return true;
}
