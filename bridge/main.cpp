/*
 * Runs the status bridge as a service: parses the options, merges an optional configuration file
 * ahead of the command line, builds a checked BridgeConfig, starts StatusBridge, reports readiness
 * to the service manager and stops on a termination signal. Option errors exit with 2, a failed
 * start with 1.
 */
#include "bridgelog.h"
#include "bridgeoptions.h"
#include "servicenotifier.h"
#include "signalwatcher.h"
#include "statusbridge.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

namespace {

int usageError(const QString& error)
{
    std::fprintf(stderr, "dral-status-bridge: %s\n", qPrintable(error));
    // Exit code 2 tells a bad command line apart from a failed start, which returns 1.
    return 2;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("dral-status-bridge"));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.0.0"));
    // The journal stamps each line itself and reads its priority from the "<N>" prefix.
    if (qEnvironmentVariableIsSet("JOURNAL_STREAM"))
        qSetMessagePattern(
            QStringLiteral("%{if-debug}<7>%{endif}%{if-info}<6>%{endif}%{if-warning}<4>%{endif}"
                           "%{if-critical}<3>%{endif}%{if-fatal}<2>%{endif}%{message}"));
    else
        qSetMessagePattern(QStringLiteral("%{time yyyy-MM-ddThh:mm:ss.zzz} %{type}: %{message}"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Publishes the modules' UDP status datagrams to an MQTT broker (read-only)."));
    parser.addHelpOption();
    parser.addVersionOption();
    BridgeOptions::add(parser);
    QStringList arguments = app.arguments();
    // The first parse serves --help, --version and finds --config; the file can only be read once
    // its path is known, so the arguments are parsed a second time with the file's inserted.
    if (!parser.parse(arguments))
        return usageError(parser.errorText());
    if (parser.isSet(QStringLiteral("help")))
        parser.showHelp();
    if (parser.isSet(QStringLiteral("version")))
        parser.showVersion();
    if (!parser.positionalArguments().isEmpty())
        return usageError(QStringLiteral("unexpected argument %1").arg(parser.positionalArguments().first()));

    const QString configPath = parser.value(QStringLiteral("config"));
    BridgeOptions::ConfigFile file;
    QString error;
    if (!configPath.isEmpty()) {
        if (!BridgeOptions::readConfigFile(configPath, file, error))
            return usageError(error);
        // The file's options first, so the command line's win.
        arguments = arguments.mid(0, 1) + file.arguments + arguments.mid(1);
        if (!parser.parse(arguments))
            return usageError(parser.errorText());
    }

    BridgeConfig config;
    if (!BridgeOptions::read(parser, config, error))
        return usageError(configPath.isEmpty() ? error : BridgeOptions::locate(error, configPath, file));

    StatusBridge bridge(config);
    if (!bridge.start(error)) {
        std::fprintf(stderr, "dral-status-bridge: %s\n", qPrintable(error));
        return 1;
    }
    ServiceNotifier service;
    QStringList brokers;
    for (const BrokerAddress& b : config.brokers)
        brokers << b.text();
    service.ready(QStringLiteral("listening on UDP port %1, publishing to %2")
                      .arg(config.udpPort)
                      .arg(brokers.join(", ")));
    SignalWatcher watcher;
    // service, bridge and app all outlive app.exec(), so the lambda's references stay valid;
    // quitting last lets exec() return after the bridge has stopped.
    QObject::connect(&watcher, &SignalWatcher::terminationRequested, &app, [&](int sig) {
        qCInfo(lcBridge, "signal %d: shutting down", sig);
        service.stopping();
        bridge.stop();
        app.quit();
    });
    return app.exec();
}
