#include "mainwindow.h"
#include "qtlingo.h"
#include "rasterwindows.h"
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
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QApplication app(argc, argv);
    Q_INIT_RESOURCE(icons);
    ViewerOptions::setIdentity();
    QtLingo::instance()->setUp(ViewerOptions::catalogs());

    ViewerOptions options;
    if (!options.parse(QApplication::arguments()))
        return options.exitCode();

    MainWindow window(options.udpPort(), nullptr, QString(), WindowBuild::VisibleFirst);
    window.show();
    return app.exec();
}
