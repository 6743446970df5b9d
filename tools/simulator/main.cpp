/*
 * Command-line front end for the module simulator. It parses the listening address, port, module
 * type, identity texts, timings and sample counts, and applies them to one ModuleSimulator. It
 * then starts the simulator and, when nodes are configured, a StatusSender for their status
 * datagrams. The Qt event loop runs until SIGINT or SIGTERM makes it quit. Exit code 2 means bad
 * options and 1 means the simulator could not listen.
 */
#include "modulesimulator.h"
#include "statussenderoptions.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

#include <csignal>

namespace {
// Upper-cases the text first, so "icp", "Icp" and "ICP" all give DRAL_TYPE_ICP. Any other text
// gives DRAL_TYPE_NONE, which main rejects with exit code 2.
t_DRAL_Type parseType(const QString& text)
{
    const QString t = text.toUpper();
    if (t == QLatin1String("REL"))
        return DRAL_TYPE_REL;
    if (t == QLatin1String("PROX"))
        return DRAL_TYPE_PROX;
    if (t == QLatin1String("ICP"))
        return DRAL_TYPE_ICP;
    return DRAL_TYPE_NONE;
}

// Installed for SIGINT and SIGTERM. Quitting ends app.exec, so main returns and the simulator's
// destructor stops its server thread.
void quitOnSignal(int) { QCoreApplication::quit(); }
} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("dral-module-sim"));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.0"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Simulated vibration-monitoring module (Modbus TCP)."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption addressOpt("address", "Address to listen on.", "ip", "127.0.0.1");
    // The default is 1502, not 0. Passing 0 lets the simulator pick a free port, and the startup
    // line prints which one it got.
    const QCommandLineOption portOpt("port", "Modbus TCP port (0 picks a free one).", "port", "1502");
    const QCommandLineOption typeOpt("type", "Module type: ICP, REL or PROX.", "type", "ICP");
    const QCommandLineOption nameOpt("type-name", "Type name reported in the identity block.", "text");
    const QCommandLineOption deviceOpt("device", "Device text of the identity block.", "text");
    const QCommandLineOption firmwareOpt("firmware", "Firmware version text.", "text");
    const QCommandLineOption extraOpt("extra", "Extra text of the identity block.", "text");
    const QCommandLineOption modeOpt("mode", "Device mode register (2 = work mode).", "n", "2");
    const QCommandLineOption restartOpt("restart-delay", "Milliseconds a restart takes.", "ms", "3000");
    const QCommandLineOption responseOpt("response-delay", "Milliseconds the module takes per answer.", "ms",
                                         "0");
    const QCommandLineOption waveformOpt("waveform-samples", "Samples of each channel's waveform.", "n", "4096");
    const QCommandLineOption spectrumOpt("spectrum-lines", "Lines of each channel's spectrum.", "n", "1600");
    parser.addOptions({addressOpt, portOpt, typeOpt, nameOpt, deviceOpt, firmwareOpt, extraOpt, modeOpt,
                       restartOpt, responseOpt, waveformOpt, spectrumOpt});
    StatusSenderOptions::add(parser);
    parser.process(app);

    QTextStream err(stderr);
    const t_DRAL_Type type = parseType(parser.value(typeOpt));
    bool portOk = false;
    // toUInt fails on empty or non-numeric text. The 65535 check rejects numbers too big for a TCP
    // port before the quint16 cast below would cut them, for example 70000 to 4464.
    const uint port = parser.value(portOpt).toUInt(&portOk);
    if (type == DRAL_TYPE_NONE || !portOk || port > 65535) {
        err << "dral-module-sim: bad --type or --port\n";
        return 2;
    }
    StatusSender::Config statusConfig;
    QString statusError;
    if (!StatusSenderOptions::read(parser, statusConfig, statusError)) {
        err << "dral-module-sim: " << statusError << "\n";
        return 2;
    }

    ModuleSimulator sim(type);
    // Each identity text replaces the constructor's default only when its option is given.
    // toLatin1 turns the text into the bytes stored in the block.
    if (parser.isSet(nameOpt))
        sim.setTypeName(parser.value(nameOpt).toLatin1());
    if (parser.isSet(deviceOpt))
        sim.setDeviceInfo(parser.value(deviceOpt).toLatin1());
    if (parser.isSet(firmwareOpt))
        sim.setFirmwareVersion(parser.value(firmwareOpt).toLatin1());
    if (parser.isSet(extraOpt))
        sim.setExtraInfo(parser.value(extraOpt).toLatin1());
    // These values are not validated: text that is not a number converts to 0.
    sim.setDeviceMode(quint16(parser.value(modeOpt).toUInt()));
    sim.setRestartDelay(parser.value(restartOpt).toInt());
    sim.setResponseDelay(parser.value(responseOpt).toInt());
    // The same waveform and spectrum counts go to all four channels, 0 to 3.
    for (int ch = 0; ch < 4; ++ch) {
        sim.setWaveformCount(ch, parser.value(waveformOpt).toUInt());
        sim.setSpectrumCount(ch, parser.value(spectrumOpt).toUInt());
    }

    if (!sim.start(parser.value(addressOpt), quint16(port))) {
        err << "dral-module-sim: cannot listen on " << parser.value(addressOpt) << ":" << port << ": "
            << sim.errorString() << "\n";
        return 1;
    }
    // sim.port() is the port actually bound, which differs from the option when 0 was given.
    QTextStream(stdout) << "Simulated " << parser.value(typeOpt).toUpper() << " module on " << sim.address()
                        << ":" << sim.port() << Qt::endl;
    StatusSender statusSender(statusConfig);
    // With no nodes configured, the sender is constructed but never started, and nothing about
    // status is printed.
    if (!statusConfig.nodes.isEmpty()) {
        statusSender.start();
        QTextStream(stdout) << "Status datagrams for " << statusConfig.nodes.size() << " node(s) to "
                            << statusConfig.address.toString() << ":" << statusConfig.port << Qt::endl;
    }
    std::signal(SIGINT, quitOnSignal);
    std::signal(SIGTERM, quitOnSignal);
    return app.exec();
}
