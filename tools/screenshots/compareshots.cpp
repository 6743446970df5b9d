// Renders docs/compare-view.png and docs/compare-file.png with their Russian
// twins: the edited configuration against a simulated ICP module, and against
// a file with rows chosen for taking.
#include "acqsettings.h"
#include "channelsettings.h"
#include "comparedialog.h"
#include "configuratorshots.h"
#include "mainwindow.h"
#include "meassettings.h"
#include "modulerelaysettings.h"
#include "modulesimulator.h"
#include "qtlingo.h"
#include "relaysettings.h"
#include "setpointsettings.h"
#include "shotsupport.h"
#include "vib_icp_prox_settings.h"
#include "vibsettings.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>

using ShotSupport::settle;
using ShotSupport::waitFor;

namespace {
// Edits a configuration the way a commissioning engineer might.
void edit(VIB_icp_prox_Settings& s)
{
    // These edits go onto settings already read from the simulated module, so the module
    // comparison shows exactly these changes.
    s.setCustomDeviceName(QStringLiteral("Turbine 2 bearing 3"));
    ChannelSettings* channel = s.acqSettings()->channel(0);
    channel->setScaleFactor(98.5);
    MeasSettings* m = channel->measurement(0);
    m->alert()->setUpper(7.1);
    m->danger()->setUpper(11.2);
    m->setChangeThreshold(12.5);
    s.relays()->relay(0)->setBounceMs(250);
    s.relays()->relay(0)->setName(QStringLiteral("Bearing 3 trip"));
}

bool grabDialog(MainWindow& w, const QString& path)
{
    CompareDialog* d = w.compareDialog();
    // The dialog is fetched again on each poll because it may only exist once the action has run;
    // false means it never became visible in time.
    if (!waitFor([&] { return d = w.compareDialog(), d && d->isVisible(); }))
        return false;
    // A fixed size keeps the English and Russian shots alike.
    d->resize(1100, 420);
    settle();
    return d->grab().save(path);
}
} // namespace

int main(int argc, char* argv[])
{
    const ConfiguratorShots::Start start(argc, argv);
    const QString outDir = start.outDir();

    // The exit codes tell apart where it stopped: 1 simulator, 2 connection, 3 file, 4 any shot.
    ModuleSimulator sim(DRAL_TYPE_ICP);
    if (!sim.start())
        return 1;
    MainWindow window;
    window.setWindowState(Qt::WindowNoState);
    window.resize(1200, 500);
    window.show();
    window.session().open({QStringLiteral("127.0.0.1"), sim.port()}, true);
    // The edits must wait until the module's image has been read, or the read would overwrite
    // them.
    if (!waitFor([&] { return window.statusLit() && !window.isOpInProgress(); }))
        return 2;
    edit(*window.settingsRoot()->icpSettings());
    // A file kept from an earlier commissioning: one value the edits do not touch.
    const QString file = start.scratchFile(QStringLiteral("approved.vcfg"));
    {
        // The file starts from the already edited image, so only what is set below can differ. The
        // device name is set to the same value and shows no difference, while the alert of 6.5
        // against 7.1 and the bounce of 200 against 250 do.
        VIBSettings approved(window.settingsRoot()->imageBytes(DRAL_TYPE_ICP), QByteArray(), QByteArray());
        approved.icpSettings()->setCustomDeviceName(QStringLiteral("Turbine 2 bearing 3"));
        approved.icpSettings()->acqSettings()->channel(0)->measurement(0)->alert()->setUpper(6.5);
        approved.icpSettings()->acqSettings()->channel(1)->setThreshold(-8.5);
        approved.icpSettings()->relays()->relay(0)->setBounceMs(200);
        QString error;
        if (!approved.saveToFile(file, error))
            return 3;
    }

    bool ok = true;
    for (const QString& lang : {QStringLiteral("en"), QStringLiteral("ru")}) {
        QtLingo::instance()->setLanguage(lang);
        // English shots get no suffix, so "compare-view.png" against "compare-view-ru.png".
        const QString suffix = (lang == "en" ? QString() : "-" + lang) + ".png";
        window.findChild<QAction*>(QStringLiteral("actionCompareModule"))->trigger();
        ok &= grabDialog(window, outDir + "/compare-view" + suffix);
        // The module comparison must finish before the file comparison is started.
        ok &= waitFor([&] { return !window.isOpInProgress(); });

        // trigger() blocks inside the file dialog's own modal loop. So the timer is started first
        // and fires inside that loop to fill in the name and accept it, then is stopped once
        // trigger returns.
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
                // Typed as a user would; tried again until the dialog takes it.
                if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                    name->setText(file);
                QMetaObject::invokeMethod(dialog, "accept");
            }
        });
        poll.start(50);
        window.findChild<QAction*>(QStringLiteral("actionCompareFile"))->trigger();
        poll.stop();
        CompareDialog* d = window.compareDialog();
        QTableView* view = d->view();
        // The first row is selected and the view focused so the shot shows a row chosen for
        // taking.
        view->selectionModel()->select(view->model()->index(0, 0),
                                       QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        view->setFocus();
        ok &= grabDialog(window, outDir + "/compare-file" + suffix);
        // The dialog is closed so the next language starts without it on screen.
        d->close();
    }
    window.close();
    // Because ok is combined with &=, a failed shot does not stop the remaining ones, but the exit
    // code is then 4.
    return ok ? 0 : 4;
}
