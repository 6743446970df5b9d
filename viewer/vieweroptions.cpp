#include "vieweroptions.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

void ViewerOptions::setIdentity()
{
    QCoreApplication::setApplicationName(QStringLiteral("Dral_ICP View"));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.0.4"));
    QCoreApplication::setOrganizationName(QStringLiteral("Dral"));
    QCoreApplication::setOrganizationDomain(QStringLiteral("dral.local"));
}

QStringList ViewerOptions::catalogs()
{
    return {QStringLiteral("dral_rodUded")};
}

bool ViewerOptions::parse(const QStringList& arguments)
{
    QCommandLineParser parser;
    const QString description =
        QCoreApplication::translate("ViewerOptions", "Shows the live state of vibration-monitoring modules.");
    parser.setApplicationDescription(description);
    const QCommandLineOption helpOpt = parser.addHelpOption();
    const QCommandLineOption versionOpt = parser.addVersionOption();
    const QCommandLineOption portOpt(
        QStringLiteral("udp-port"),
        QCoreApplication::translate("ViewerOptions", "UDP port of the status datagrams."),
        QStringLiteral("N"), QString::number(DefaultUdpPort));
    parser.addOption(portOpt);

    QTextStream err(stderr);
    if (!parser.parse(arguments)) {
        err << parser.errorText() << '\n';
        m_exitCode = 2;
        return false;
    }
    if (parser.isSet(helpOpt)) {
        QTextStream(stdout) << parser.helpText();
        return false;
    }
    if (parser.isSet(versionOpt)) {
        QTextStream(stdout) << QCoreApplication::applicationName() << ' '
                            << QCoreApplication::applicationVersion() << '\n'
                            << description << '\n';
        return false;
    }
    bool ok = false;
    const uint port = parser.value(portOpt).toUInt(&ok);
    if (!ok || port == 0 || port > 65535) {
        err << QCoreApplication::translate("ViewerOptions", "Invalid port: %1").arg(parser.value(portOpt))
            << '\n';
        m_exitCode = 2;
        return false;
    }
    m_udpPort = quint16(port);
    return true;
}
