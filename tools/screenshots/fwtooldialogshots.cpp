// Renders docs/firmware-update.png and docs/firmware-update-ru.png: the firmware
// update dialog in the middle of writing, with the stand-in tool next to this
// program holding still at half the firmware; and docs/firmware-update-failed.png
// with its Russian twin: the same update ended by the module's error records.
#include "fwtooldialog.h"
#include "qtlingo.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

namespace {
bool shoot(const QString& firmware, const QString& path)
{
    FwtoolDialog d(nullptr, FwtoolDialog::updateArguments(QString(), firmware), 3000, 0);
    d.show();
    d.findChild<QPushButton*>(QStringLiteral("btnDetails"))->click();
    d.resize(560, 360);
    auto* bar = d.findChild<QProgressBar*>(QStringLiteral("bootProgress"));
    QElapsedTimer clock;
    clock.start();
    while (bar->value() < 47 && clock.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return bar->value() == 47 && d.grab().save(path);
}

bool shootFailed(const QString& firmware, const QString& path)
{
    qputenv("DRAL_FWTOOL_MODE", "error");
    FwtoolDialog d(nullptr, FwtoolDialog::updateArguments(QString(), firmware), 3000, 0);
    d.show();
    d.resize(560, 200);
    auto* ok = d.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    // The module's error records come as boxes over the dialog, each in a loop of its own: a timer closes
    // them.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            box->accept();
    });
    closer.start(50);
    QElapsedTimer clock;
    clock.start();
    while (!ok->isEnabled() && clock.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    qputenv("DRAL_FWTOOL_MODE", "hang");
    return ok->isEnabled() && d.grab().save(path);
}
} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QString outDir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("docs");
    QtLingo* lingo = QtLingo::instance();
    lingo->setTranslationsDirectory(argc > 2 ? QString::fromLocal8Bit(argv[2])
                                             : QStringLiteral("translations"));
    lingo->addCatalog(QStringLiteral("qtfwtooldialog"));

    QTemporaryDir dir;
    QFile firmware(dir.filePath(QStringLiteral("module-2.5.0.bin")));
    if (!firmware.open(QIODevice::WriteOnly) || firmware.write(QByteArray(393216, '\x5a')) < 0)
        return 1;
    firmware.close();
    qputenv("PATH", QCoreApplication::applicationDirPath().toLocal8Bit() + ':' + qgetenv("PATH"));
    qputenv("DRAL_FWTOOL_MODE", "hang");
    qputenv("DRAL_FWTOOL_STEP_MS", "20");

    lingo->setLanguage(QStringLiteral("en"));
    if (!shoot(firmware.fileName(), outDir + QStringLiteral("/firmware-update.png")))
        return 2;
    if (!shootFailed(firmware.fileName(), outDir + QStringLiteral("/firmware-update-failed.png")))
        return 3;
    lingo->setLanguage(QStringLiteral("ru"));
    if (!shoot(firmware.fileName(), outDir + QStringLiteral("/firmware-update-ru.png")))
        return 2;
    if (!shootFailed(firmware.fileName(), outDir + QStringLiteral("/firmware-update-failed-ru.png")))
        return 3;
    return 0;
}
