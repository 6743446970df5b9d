// Renders docs/configurator.png and docs/configurator-ru.png: the main window
// connected to a simulated ICP module, in English and in Russian; then every table
// page of the ICP and REL configurations in both languages, the cells changed since
// the configuration was loaded, and the review before a write.
#include "comparedialog.h"
#include "configuratorshots.h"
#include "mainwindow.h"
#include "modulesimulator.h"
#include "openconnectiondialog.h"
#include "qtlingo.h"
#include "shotsupport.h"
#include "tablepages.h"
#include "vib_icp_prox_settings.h"
#include "vibsettings.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>

using ShotSupport::settle;
using ShotSupport::waitFor;

namespace {
void save(QMainWindow& w, const QString& path)
{
    w.statusBar()->clearMessage();
    settle(); // the language change and the tool bar's new layout arrive as events
    w.grab().save(path);
}
} // namespace

int main(int argc, char* argv[])
{
    const ConfiguratorShots::Start start(argc, argv);
    const QString outDir = start.outDir();

    ModuleSimulator sim(DRAL_TYPE_ICP);
    sim.setDeviceInfo("Turbine 2 bearing rack");
    sim.setFirmwareVersion("2.4.1");
    if (!sim.start())
        return 1;
    QSettings().setValue("MainWindow/size", QSize(1200, 400));
    QSettings().setValue("MainWindow/state", QByteArray());

    MainWindow window;
    window.setModulePort(sim.port());
    window.setWindowState(Qt::WindowNoState);
    window.resize(1200, 400);
    window.show();
    QTimer::singleShot(100, [] {
        if (auto* d = qobject_cast<OpenConnectionDialog*>(QApplication::activeModalWidget())) {
            d->findChild<QLineEdit*>(QStringLiteral("ipAddrEdit"))->setText(QStringLiteral("127.0.0.1"));
            d->accept();
        }
    });
    QMetaObject::invokeMethod(&window, "openConnection", Qt::QueuedConnection);
    if (!waitFor([&] { return window.statusLit() && !window.isOpInProgress(); }))
        return 2;

    QtLingo::instance()->setLanguage(QStringLiteral("en"));
    save(window, outDir + "/configurator.png");
    QtLingo::instance()->setLanguage(QStringLiteral("ru"));
    save(window, outDir + "/configurator-ru.png");

    // The table pages, wide enough for every column.
    window.resize(1900, 600);
    TablePages::fillIcp(window);
    // Saved and loaded back, the filled configuration is the reference: the table pages show no marks.
    const QString filled = start.scratchFile(QStringLiteral("filled.vcfg"));
    QString error;
    bool ok = window.settingsRoot()->saveToFile(filled, error) && window.loadConfigurationFile(filled, error);
    for (const QString& lang : {QStringLiteral("en"), QStringLiteral("ru")}) {
        QtLingo::instance()->setLanguage(lang);
        ok &= TablePages::saveIcp(window, outDir, lang == "en" ? QString() : "-" + lang);
    }
    TablePages::editSomeMeasurements(window);
    for (const QString& lang : {QStringLiteral("en"), QStringLiteral("ru")}) {
        QtLingo::instance()->setLanguage(lang);
        ok &= TablePages::saveMeasurements(window, outDir + "/changed-cells" +
                                                       (lang == "en" ? QString() : "-" + lang) + ".png");
    }

    // The edited configuration written to the module with a new address: the review of
    // the differences to the module (answered Write), then the after-write dialog asks for
    // the restart (answered No). Then a new configuration, and the module's
    // read back into the tables.
    const t_dral_settings original = sim.image();
    window.settingsRoot()->icpSettings()->setIpAddress(QStringLiteral("127.0.0.5"));
    for (const QString& lang : {QStringLiteral("en"), QStringLiteral("ru")}) {
        QtLingo::instance()->setLanguage(lang);
        sim.setImage(original);
        bool shot = false;
        bool reviewShot = false;
        const QString suffix = (lang == "en" ? QString() : "-" + lang) + ".png";
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (auto* review = qobject_cast<CompareDialog*>(QApplication::activeModalWidget())) {
                review->resize(1100, 420);
                settle();
                reviewShot = review->grab().save(outDir + "/review-before-write" + suffix);
                review->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
                return;
            }
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            QCoreApplication::processEvents();
            poll.stop();
            shot = box->grab().save(outDir + "/after-write" + suffix);
            if (QAbstractButton* no = box->button(QMessageBox::No))
                no->click();
            else
                box->close();
        });
        poll.start(50);
        window.findChild<QAction*>(QStringLiteral("actionWriteConfig"))->trigger();
        ok &=
            waitFor([&] { return shot; }) && reviewShot && waitFor([&] { return !window.isOpInProgress(); });
    }
    window.newConfiguration();
    window.findChild<QAction*>(QStringLiteral("actionReadConfig"))->trigger();
    ok &= waitFor([&] { return !window.isOpInProgress(); });
    for (const QString& lang : {QStringLiteral("en"), QStringLiteral("ru")}) {
        QtLingo::instance()->setLanguage(lang);
        ok &= TablePages::saveMeasurements(window, outDir + "/read-from-module" +
                                                       (lang == "en" ? QString() : "-" + lang) + ".png");
    }
    // The REL page shows only while no module of another type is connected.
    window.findChild<QAction*>(QStringLiteral("actionCloseConnection"))->trigger();
    if (!waitFor([&] { return !window.statusLit(); }))
        return 3;
    window.findChild<QAction*>(QStringLiteral("action_REL"))->trigger();
    for (const QString& lang : {QStringLiteral("en"), QStringLiteral("ru")}) {
        QtLingo::instance()->setLanguage(lang);
        ok &= TablePages::saveRel(window, outDir, lang == "en" ? QString() : "-" + lang);
    }
    window.close();
    return ok ? 0 : 4;
}
