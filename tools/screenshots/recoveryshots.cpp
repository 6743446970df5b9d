// Renders the questions that keep a user out of dead ends, in English and in
// Russian: docs/firmware-recovery*.png (an open that finds the module in its
// boot loader offers the update), docs/firmware-question*.png (the question
// before an update) and docs/damaged-file*.png (a cut file names the module
// types that would get their defaults).
#include "configfile.h"
#include "configuratorshots.h"
#include "mainwindow.h"
#include "moduleregisters.h"
#include "modulesimulator.h"
#include "openconnectiondialog.h"
#include "qtlingo.h"
#include "settingsinterface.h"
#include "shotsupport.h"
#include "vibsettings.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

using ShotSupport::settle;
using ShotSupport::waitFor;

namespace {
// Answers the modal widgets the window opens, from a polling timer: the
// open-connection and file dialogs with the given answers, every message box
// with `onBox`.
class Answers : public QObject
{
public:
    explicit Answers(std::function<void(QMessageBox*)> onBox) : m_onBox(std::move(onBox))
    {
        connect(&m_timer, &QTimer::timeout, this, &Answers::poll);
        m_timer.start(50);
    }
    QString file;

private:
    void poll()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* open = qobject_cast<OpenConnectionDialog*>(modal)) {
            open->findChild<QLineEdit*>(QStringLiteral("ipAddrEdit"))->setText(QStringLiteral("127.0.0.1"));
            open->accept();
        } else if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            dialog->selectFile(file);
            if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                name->setText(file);
            QMetaObject::invokeMethod(dialog, "accept");
        } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            if (m_busy)
                return;
            m_busy = true;
            settle(200);
            m_onBox(box);
            m_busy = false;
        }
    }
    bool m_busy = false;
    std::function<void(QMessageBox*)> m_onBox;
    QTimer m_timer;
};

QAbstractButton* buttonWithRole(QMessageBox* box, QMessageBox::ButtonRole role)
{
    for (QAbstractButton* button : box->buttons())
        if (box->buttonRole(button) == role)
            return button;
    return nullptr;
}

// The open finds the module in its boot loader; its box is shot, then its
// "Update firmware..." leads to the question before the update, shot and declined.
bool shootRecovery(MainWindow& window, const QString& firmware, const QString& outDir, const QString& suffix)
{
    bool recovery = false;
    bool question = false;
    Answers answers([&](QMessageBox* box) {
        if (!recovery) {
            recovery = box->grab().save(outDir + "/firmware-recovery" + suffix);
            // Clicked from the event loop: what the click opens is answered by the same timer.
            if (QAbstractButton* update = buttonWithRole(box, QMessageBox::AcceptRole))
                QTimer::singleShot(0, update, &QAbstractButton::click);
            return;
        }
        question = box->grab().save(outDir + "/firmware-question" + suffix);
        QTimer::singleShot(0, box->button(QMessageBox::No), &QAbstractButton::click);
    });
    answers.file = firmware;
    QMetaObject::invokeMethod(&window, "openConnection", Qt::QueuedConnection);
    return waitFor([&] { return question; }, 20000) && recovery &&
           waitFor([&] { return !window.isOpInProgress() && !QApplication::activeModalWidget(); });
}

bool shootDamagedFile(MainWindow& window, const QString& file, const QString& outDir, const QString& suffix)
{
    bool shot = false;
    Answers answers([&](QMessageBox* box) {
        shot = box->grab().save(outDir + "/damaged-file" + suffix);
        QTimer::singleShot(0, box->button(QMessageBox::Cancel), &QAbstractButton::click);
    });
    answers.file = file;
    QMetaObject::invokeMethod(&window, "loadConfigurationFromFile", Qt::QueuedConnection);
    return waitFor([&] { return shot; }) && waitFor([] { return !QApplication::activeModalWidget(); });
}
} // namespace

int main(int argc, char* argv[])
{
    const ConfiguratorShots::Start start(argc, argv);
    const QString outDir = start.outDir();

    ModuleSimulator sim(DRAL_TYPE_ICP);
    sim.setDeviceInfo("Turbine 2 bearing rack");
    sim.setDeviceMode(ModuleRegisters::BootLoaderMode);
    // A fixed port and folder keep the pictures the same from run to run.
    if (!sim.start(QStringLiteral("127.0.0.1"), 15020) && !sim.start())
        return 1;
    QDir files(QDir::temp().filePath(QStringLiteral("dral-screenshots")));
    if (!files.mkpath(QStringLiteral(".")))
        return 1;

    QFile firmware(files.filePath(QStringLiteral("module-2.5.0.bin")));
    if (!firmware.open(QIODevice::WriteOnly) || firmware.write(QByteArray(4096, '\x5a')) < 0)
        return 1;
    firmware.close();
    // A file cut short inside its second record: ICP loads, REL and PROX would get defaults.
    VIBSettings filled;
    QByteArray bytes;
    for (SettingsInterface* object : filled.fileOrder())
        bytes += ConfigFile::record(*object);
    QFile cut(files.filePath(QStringLiteral("pump-station.vcfg")));
    if (!cut.open(QIODevice::WriteOnly) || cut.write(bytes.left(10000)) < 0)
        return 1;
    cut.close();

    MainWindow window;
    window.setModulePort(sim.port());
    window.setWindowState(Qt::WindowNoState);
    window.resize(900, 400);
    window.show();

    bool ok = true;
    for (const QString& lang : {QStringLiteral("en"), QStringLiteral("ru")}) {
        QtLingo::instance()->setLanguage(lang);
        settle();
        const QString suffix = (lang == "en" ? QString() : "-" + lang) + ".png";
        ok &= shootRecovery(window, firmware.fileName(), outDir, suffix);
        ok &= shootDamagedFile(window, cut.fileName(), outDir, suffix);
    }
    window.close();
    files.removeRecursively();
    return ok ? 0 : 4;
}
