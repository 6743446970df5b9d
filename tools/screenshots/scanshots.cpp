// Renders docs/scan-dialog.png and docs/scan-dialog-ru.png: the network search
// after it found six simulated modules on loopback addresses (one in its boot
// loader), a row chosen; docs/open-connection.png and
// docs/open-connection-ru.png: the Open connection dialog with its port and
// the recent modules; and docs/refused-port.png with its Russian twin: a port
// typed beyond 65535, refused with its reason.
#include "configuratorshots.h"
#include "interfacerecord.h"
#include "littleendian.h"
#include "modulesimulator.h"
#include "namefield.h"
#include "networkrecord.h"
#include "openconnectiondialog.h"
#include "qtlingo.h"
#include "recentmodules.h"
#include "scandialog.h"
#include "shotsupport.h"

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <memory>
#include <vector>

using ShotSupport::settle;
using ShotSupport::waitFor;

namespace {
// lastPart is the last byte of the 127.0.34.x address; a nodeId at or below zero leaves the
// simulator's node id in the image; mode goes to setDeviceMode.
struct Module
{
    int lastPart;
    t_DRAL_Type type;
    const char* firmware;
    const char* name;
    int nodeId;
    quint16 mode;
};

// The last entry differs from the rest: an empty name, no node id and mode 3 instead of 2.
const Module kModules[] = {
    {11, DRAL_TYPE_ICP, "2.4.1", "Turbine 2 DE bearing", 3, 2},
    {12, DRAL_TYPE_ICP, "2.4.1", "Turbine 2 NDE bearing", 4, 2},
    {13, DRAL_TYPE_PROX, "2.4.1", "Turbine 2 shaft", 5, 2},
    {20, DRAL_TYPE_REL, "2.3.0", "Turbine 2 trips", 6, 2},
    {31, DRAL_TYPE_ICP, "2.4.1", "Feed pump 1", 9, 2},
    {32, DRAL_TYPE_ICP, "1.9.2", "", -1, 3},
};

bool grabScan(quint16 port, const QString& path)
{
    ScanDialog dialog(port);
    dialog.setRange(QStringLiteral("127.0.34.1-40"));
    dialog.show();
    dialog.startOrStop();
    if (!waitFor([&] { return !dialog.isSearching(); }))
        return false;
    auto* results = dialog.findChild<QTreeWidget*>(QStringLiteral("results"));
    // The focus and the current item make the second result row drawn as the chosen one.
    results->setFocus();
    results->setCurrentItem(results->topLevelItem(1));
    settle();
    return dialog.grab().save(path);
}

// An empty typedPort keeps the port from setPort; otherwise the text is typed into the port field
// after show.
bool grabOpen(quint16 port, const QString& path, const QString& typedPort = QString())
{
    OpenConnectionDialog dialog;
    dialog.setIpAddress(QStringLiteral("127.0.34.12"));
    dialog.setPort(port);
    dialog.show();
    if (!typedPort.isEmpty())
        dialog.findChild<QLineEdit*>(QStringLiteral("portEdit"))->setText(typedPort);
    settle();
    return dialog.grab().save(path);
}
} // namespace

int main(int argc, char* argv[])
{
    const ConfiguratorShots::Start start(argc, argv);
    const QString outDir = start.outDir();
    QtLingo::instance()->setUp(ConfiguratorOptions::catalogs());

    std::vector<std::unique_ptr<ModuleSimulator>> sims;
    // Each later simulator tries the port the previous one got, so all six share one port on
    // different loopback addresses.
    quint16 port = 1502; // as make run's module; another free one when it is taken
    for (const Module& m : kModules) {
        sims.push_back(std::make_unique<ModuleSimulator>(m.type));
        ModuleSimulator& sim = *sims.back();
        sim.setFirmwareVersion(m.firmware);
        sim.setDeviceMode(m.mode);
        t_dral_settings image = sim.image();
        NameField::write(image.data() + InterfaceRecord::DeviceName, QString::fromUtf8(m.name));
        if (m.nodeId > 0)
            LittleEndian::setU16(image.data() + NetworkRecord::Offset + NetworkRecord::NodeId,
                                 quint16(m.nodeId));
        sim.setImage(image);
        const QString address = QStringLiteral("127.0.34.%1").arg(m.lastPart);
        // Only the first simulator may fall back to port 0, any free port; for example, with 1502
        // taken it starts on a free port that the other five then reuse, and any later failure
        // ends the run with 1.
        if (!sim.start(address, port) && (sims.size() > 1 || !sim.start(address, 0)))
            return 1;
        port = sim.port();
    }
    // Modules connected before, the latest first.
    const QDateTime now(QDate(2025, 3, 14), QTime(10, 42));
    // Each entry gets the shared port and a time minutesAgo before a fixed clock, so pictures
    // match from run to run: 25 gives 10:17, and 2*24*60 gives 10:42 two days earlier.
    const auto remember = [&](int lastPart, t_DRAL_Type type, const char* name, int minutesAgo) {
        RecentModule m;
        m.address = QStringLiteral("127.0.34.%1").arg(lastPart);
        m.port = port;
        m.type = type;
        m.deviceName = QString::fromUtf8(name);
        m.when = now.addSecs(-60 * minutesAgo);
        RecentModules::remember(m);
    };
    remember(31, DRAL_TYPE_ICP, "Feed pump 1", 2 * 24 * 60);
    remember(20, DRAL_TYPE_REL, "Turbine 2 trips", 3 * 60);
    remember(11, DRAL_TYPE_ICP, "Turbine 2 DE bearing", 25);

    for (const QString& language : {QStringLiteral("en"), QStringLiteral("ru")}) {
        QtLingo::instance()->setLanguage(language);
        const QString suffix = language == QLatin1String("en") ? QString() : QStringLiteral("-ru");
        // Exit codes 2, 3 and 4 name which picture failed, and the first failure stops both
        // languages.
        if (!grabScan(port, outDir + "/scan-dialog" + suffix + ".png"))
            return 2;
        if (!grabOpen(port, outDir + "/open-connection" + suffix + ".png"))
            return 3;
        if (!grabOpen(port, outDir + "/refused-port" + suffix + ".png", QStringLiteral("70000")))
            return 4;
    }
    return 0;
}
