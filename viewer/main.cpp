#include "mainwindow.h"
#include "qtlingo.h"
#include "rasterwindows.h"
#include "signalwatcher.h"
#include "vieweroptions.h"

#include <QApplication>
#include <QSettings>

#include <csignal>

int main(int argc, char* argv[])
{
    // A file grown past the user's size limit fails the write, which the
    // journal reports, rather than ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
    preferRasterWindows();
    if (ViewerOptions::printsOnly(commandLine(argc, argv)))
        withoutDisplay();
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QApplication app(argc, argv);
    Q_INIT_RESOURCE(icons);
    ViewerOptions::setIdentity();
    QtLingo::instance()->setUp(ViewerOptions::catalogs());

    ViewerOptions options;
    if (!options.parse(QApplication::arguments()))
        return options.exitCode();

    MainWindow window(options.udpPort(), nullptr, QString(), WindowBuild::VisibleFirst);
    // Stopped by the system or a service manager: as if the window was closed.
    SignalWatcher stop;
    QObject::connect(&stop, &SignalWatcher::terminationRequested, &app, [&] {
        window.close();
        app.quit();
    });
    window.show();
    return app.exec();
}
