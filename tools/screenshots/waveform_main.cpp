// Renders docs/waveform.png and docs/waveform-ru.png: the waveform and spectrum
// window of the configurator reading a simulated ICP module, in English and in Russian.
#include "configuratorshots.h"
#include "mainwindow.h"
#include "modulesimulator.h"
#include "openconnectiondialog.h"
#include "qtlingo.h"
#include "shotsupport.h"
#include "waveformwindow.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

using ShotSupport::settle;
using ShotSupport::waitFor;

// Return codes tell the failures apart: 1 means the simulator could not start, 2 means the
// connection did not come up, and 3 means a read did not finish.
int main(int argc, char* argv[])
{
    const ConfiguratorShots::Start start(argc, argv);
    const QString outDir = start.outDir();

    ModuleSimulator sim(DRAL_TYPE_ICP);
    if (!sim.start())
        return 1;
    // Stores an empty main-window state in place of any saved one.
    QSettings().setValue("MainWindow/state", QByteArray());
    // The simulator records 4096 samples in 500 ms and spaces its lines 1 Hz apart.
    QSettings().setValue("WaveformWindow/acqTimeMs", 500);
    QSettings().setValue("WaveformWindow/lineWidthHz", 1.0);

    MainWindow window;
    window.setModulePort(sim.port());
    window.setWindowState(Qt::WindowNoState);
    window.show();
    // The timer is queued before openConnection runs. When the connection dialog is modal, it
    // types in the loopback address where the simulator listens and accepts the dialog. If any
    // other widget is modal, it does nothing.
    QTimer::singleShot(100, [] {
        if (auto* d = qobject_cast<OpenConnectionDialog*>(QApplication::activeModalWidget())) {
            d->findChild<QLineEdit*>(QStringLiteral("ipAddrEdit"))->setText(QStringLiteral("127.0.0.1"));
            d->accept();
        }
    });
    QMetaObject::invokeMethod(&window, "openConnection", Qt::QueuedConnection);
    // Waits until the status is lit and no operation is running. Only then is the connection ready
    // for the waveform action.
    if (!waitFor([&] { return window.statusLit() && !window.isOpInProgress(); }))
        return 2;

    window.findChild<QAction*>(QStringLiteral("actionWaveform"))->trigger();
    WaveformWindow* plots = window.waveformWindow();
    plots->resize(1200, 860);
    // The two reads run one after the other: the spectrum is requested only after the waveform
    // read has finished.
    plots->readWaveform();
    if (!waitFor([&] { return !plots->isReading(); }))
        return 3;
    plots->readSpectrum();
    if (!waitFor([&] { return !plots->isReading(); }))
        return 3;

    // The same window is grabbed twice, once per language. settle runs after each language switch
    // so that each grab comes after the change.
    QtLingo::instance()->setLanguage(QStringLiteral("en"));
    settle();
    plots->grab().save(outDir + "/waveform.png");
    QtLingo::instance()->setLanguage(QStringLiteral("ru"));
    settle();
    plots->grab().save(outDir + "/waveform-ru.png");
    window.close();
    return 0;
}
