#include "configuratoroptions.h"
#include "firstframe.h"
#include "mainwindow.h"
#include "qtlingo.h"
#include "rasterwindows.h"
#include "signalwatcher.h"

#include <QApplication>
#include <QSettings>

int main(int argc, char* argv[])
{
    preferRasterWindows();
    if (ConfiguratorOptions::printsOnly(commandLine(argc, argv)))
        withoutDisplay();
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QApplication app(argc, argv);
    Q_INIT_RESOURCE(icons);
    ConfiguratorOptions::setIdentity();
    QtLingo::instance()->setUp(ConfiguratorOptions::catalogs());

    ConfiguratorOptions options;
    if (!options.parse(QApplication::arguments()))
        return options.exitCode();

    MainWindow window(nullptr, WindowBuild::VisibleFirst);
    if (options.portGiven())
        window.setModulePort(options.port());
    window.setPresetAddress(options.address());
    window.setPresetScanRange(options.scanRange());
    if (!options.connectAddress().isEmpty())
        FirstFrame::then(&window, [&window, &options] {
            // After the rest of the window is built, which also waits for the first frame.
            QMetaObject::invokeMethod(
                &window,
                [&window, &options] { window.connectTo(options.connectAddress(), options.connectPort()); },
                Qt::QueuedConnection);
        });
    // Stopped by the system or a service manager: as if the window was closed.
    SignalWatcher stop;
    QObject::connect(&stop, &SignalWatcher::terminationRequested, &app, [&] {
        window.close();
        app.quit();
    });
    window.show();
    return app.exec();
}
