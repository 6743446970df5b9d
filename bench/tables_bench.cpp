// The parameter tables' costs: installing a full ICP configuration (four channels of
// eight measurements) into every table and its view of the ICP page, laid out, with
// the page's current tab (Measurements, the largest) painted offscreen, every cell
// compared with a reference configuration as the configurator does; and one cell
// edit through a model into the image. Medians; the last line is
// "install_ms X edit_ms Y".
#include "acqsettings.h"
#include "channelsettings.h"
#include "channelsviewwidget.h"
#include "generalcfgmodel.h"
#include "interfacecfgmodel.h"
#include "meassettings.h"
#include "measurementsbasemodel.h"
#include "measurementsviewwidget.h"
#include "relaymodel.h"
#include "vib_icp_prox_settings.h"
#include "vibsettings.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSettings>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QVBoxLayout>

#include <time.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace {

QTextStream out(stdout);

// CPU time of this thread, ms: unlike the wall clock it leaves out the time other
// processes on a busy machine take from it.
double threadCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

double median(std::vector<double> samples)
{
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

// Four enabled acceleration channels, eight measurements each.
std::unique_ptr<VIBSettings> fullConfiguration(double maximum)
{
    auto root = std::make_unique<VIBSettings>();
    AcqSettings* acq = root->icpSettings()->acqSettings();
    const int codes[8] = {1, 2, 6, 7, 8, 9, 13, 14};
    for (int n = 0; n < AcqSettings::ChannelCount; ++n) {
        ChannelSettings* channel = acq->channel(n);
        channel->setEnabled(true);
        for (int m = 0; m < ChannelSettings::MeasurementCount; ++m) {
            channel->measurement(m)->setType(codes[m]);
            channel->measurement(m)->setMax(maximum + m);
        }
    }
    return root;
}

// Every table of the ICP page, on tabs as the configurator shows them.
struct Page
{
    Page()
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(&tabs);
        tabs.addTab(&channels, QStringLiteral("Channels"));
        tabs.addTab(&relayView, QStringLiteral("Relay"));
        tabs.addTab(&measurements, QStringLiteral("Measurements"));
        tabs.addTab(&interfaceView, QStringLiteral("Interface"));
        tabs.addTab(&generalView, QStringLiteral("General"));
        tabs.setCurrentWidget(&measurements);
        QSettings settings;
        relays.attachView(&relayView, QStringLiteral("icp_RelayParamsView"), settings);
        interface.attachView(&interfaceView, settings);
        general.attachView(&generalView, settings);
        window.resize(1600, 900);
        window.show();
    }
    // The reference differs in every measurement's maximum: each of those cells is marked.
    void install(VIBSettings& root, VIBSettings& reference)
    {
        VIB_icp_prox_Settings* icp = root.icpSettings().data();
        VIB_icp_prox_Settings* ref = reference.icpSettings().data();
        channels.setReference(ref->acqSettings());
        measurements.setReference(ref->acqSettings());
        relays.setReference(ref->relays());
        interface.setReference(ref);
        general.setReference(ref);
        channels.setSettings(icp->acqSettings());
        measurements.setSettings(icp->acqSettings());
        relays.setRelays(icp->relays());
        interface.setSettings(icp);
        general.setSettings(icp);
    }
    void clear()
    {
        channels.setSettings(nullptr);
        measurements.setSettings(nullptr);
        relays.setRelays(nullptr);
        interface.setSettings(nullptr);
        general.setSettings(nullptr);
    }
    // Every view laid out, and the frame of what is on screen painted.
    // Every view laid out.
    void layOut()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        for (QTableView* view : window.findChildren<QTableView*>())
            view->doItemsLayout();
    }
    // One frame of what is on screen painted.
    void paint()
    {
        window.update();
        QCoreApplication::sendPostedEvents();
    }

    QWidget window;
    QTabWidget tabs{&window};
    ChannelsViewWidget channels;
    MeasurementsViewWidget measurements;
    QTableView relayView, interfaceView, generalView;
    RelayModel relays;
    InterfaceCfgModel interface;
    GeneralCfgModel general;
};

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir config; // the views keep their layout in the settings; none is left behind
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QApplication app(argc, argv);
    Q_INIT_RESOURCE(icons);

    std::unique_ptr<VIBSettings> configs[2] = {fullConfiguration(100), fullConfiguration(200)};
    std::vector<double> installMs;
    std::vector<double> layoutMs;
    std::vector<double> paintMs;
    std::vector<double> installCpuMs;
    std::vector<double> editMs;
    int markedCells = 0;
    {
        Page page;
        if (!QTest::qWaitForWindowExposed(&page.window))
            return 1;
        page.install(*configs[1], *configs[0]);
        page.layOut();
        page.paint();

        const int installRounds = 101;
        for (int i = 0; i < installRounds; ++i) {
            QElapsedTimer clock;
            clock.start();
            const double cpu = threadCpuMs();
            page.install(*configs[i % 2], *configs[(i + 1) % 2]);
            page.layOut();
            const double laidOut = clock.nsecsElapsed() / 1e6;
            page.paint();
            installMs.push_back(clock.nsecsElapsed() / 1e6);
            layoutMs.push_back(laidOut);
            paintMs.push_back(installMs.back() - laidOut);
            installCpuMs.push_back(threadCpuMs() - cpu);
        }

        // One cell edit: the maximum of measurement 5 of channel 3, typed alternately.
        MeasurementsBaseModel* model = page.measurements.genModel();
        const QModelIndex cell = model->index(2 * 8 + 4, 7);
        const int editRounds = 2001;
        for (int i = 0; i < editRounds; ++i) {
            const QVariant value = QString::number(i % 2 ? 150.5 : 175.25);
            QElapsedTimer clock;
            clock.start();
            model->setData(cell, value, Qt::EditRole);
            editMs.push_back(clock.nsecsElapsed() / 1e6);
        }
        markedCells = page.measurements.genModel()->changedCellCount();
        page.clear();
    }

    out << "rows: channels 4, measurements " << 4 * 8 << " (general and setpoints), relay 1\n";
    out << "cells marked as changed in the General measurement table: " << markedCells << "\n";
    out << "install rounds " << installMs.size() << ", min "
        << *std::min_element(installMs.begin(), installMs.end()) << " ms, max "
        << *std::max_element(installMs.begin(), installMs.end()) << " ms\n";
    out << "install medians: models and views laid out " << median(layoutMs) << " ms, frame painted "
        << median(paintMs) << " ms\n";
    out << "install median CPU time of the GUI thread " << median(installCpuMs) << " ms\n";
    out << "edit rounds " << editMs.size() << ", max " << *std::max_element(editMs.begin(), editMs.end())
        << " ms\n";
    out << "install_ms " << QString::number(median(installMs), 'f', 3) << " edit_ms "
        << QString::number(median(editMs), 'f', 4) << "\n";
    return 0;
}
