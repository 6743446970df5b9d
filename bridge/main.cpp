#include "bridgelog.h"
#include "bridgeoptions.h"
#include "signalwatcher.h"
#include "statusbridge.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("dral-status-bridge"));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.0.0"));
    qSetMessagePattern(QStringLiteral("%{time yyyy-MM-ddThh:mm:ss.zzz} %{type}: %{message}"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Publishes the modules' UDP status datagrams to an MQTT broker (read-only)."));
    parser.addHelpOption();
    parser.addVersionOption();
    BridgeOptions::add(parser);
    if (!parser.parse(app.arguments())) {
        std::fprintf(stderr, "dral-status-bridge: %s\n", qPrintable(parser.errorText()));
        return 2;
    }
    if (parser.isSet(QStringLiteral("help")))
        parser.showHelp();
    if (parser.isSet(QStringLiteral("version")))
        parser.showVersion();
    if (!parser.positionalArguments().isEmpty()) {
        std::fprintf(stderr, "dral-status-bridge: unexpected argument %s\n",
                     qPrintable(parser.positionalArguments().first()));
        return 2;
    }

    BridgeConfig config;
    QString error;
    if (!BridgeOptions::read(parser, config, error)) {
        std::fprintf(stderr, "dral-status-bridge: %s\n", qPrintable(error));
        return 2;
    }

    StatusBridge bridge(config);
    if (!bridge.start(error)) {
        std::fprintf(stderr, "dral-status-bridge: %s\n", qPrintable(error));
        return 1;
    }
    SignalWatcher watcher;
    QObject::connect(&watcher, &SignalWatcher::terminationRequested, &app, [&](int sig) {
        qCInfo(lcBridge, "signal %d: shutting down", sig);
        bridge.stop();
        app.quit();
    });
    return app.exec();
}
