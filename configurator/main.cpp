#include "configuratoroptions.h"
#include "mainwindow.h"
#include "qtlingo.h"
#include "rasterwindows.h"

#include <QApplication>
#include <QSettings>

int main(int argc, char* argv[])
{
    preferRasterWindows();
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
    window.show();
    return app.exec();
}
