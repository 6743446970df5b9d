/*
 * Parses the viewer's command line with QCommandLineParser: help, version and the UDP port. parse
 * returns false when the run should end, and sets exit code 2 for a parse error or a bad port.
 * HeldOutput takes the printed text, and m_print is passed to it. printsOnly runs the same parse
 * without printing, before the application exists, to learn whether the run only prints.
 */
#include "vieweroptions.h"

#include "heldoutput.h"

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

bool ViewerOptions::printsOnly(const QStringList& arguments)
{
    ViewerOptions options;
    // A silent run: only the result and m_unknown matter here.
    options.m_print = false;
    // Options it does not know may be Qt's own (-platform, -style): those need the application.
    return !options.parse(arguments) && !options.m_unknown;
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

    HeldOutput held(m_print);
    QTextStream& err = held.err();
    QTextStream& out = held.out();
    const auto done = [&] {
        return held.release();
    };
    if (!parser.parse(arguments)) {
        err << parser.errorText() << '\n';
        m_exitCode = 2;
        // An unknown option may belong to Qt itself, so printsOnly must not treat this run as
        // print-only.
        m_unknown = true;
        return done();
    }
    if (parser.isSet(helpOpt)) {
        if (m_print) // the help text needs the application
            out << parser.helpText();
        return done();
    }
    if (parser.isSet(versionOpt)) {
        out << QCoreApplication::applicationName() << ' ' << QCoreApplication::applicationVersion() << '\n'
            << description << '\n';
        return done();
    }
    bool ok = false;
    const uint port = parser.value(portOpt).toUInt(&ok);
    // Only 1 to 65535 is accepted; for example 0, 70000 or "abc" give exit code 2.
    if (!ok || port == 0 || port > 65535) {
        err << QCoreApplication::translate("ViewerOptions", "Invalid port: %1").arg(parser.value(portOpt))
            << '\n';
        m_exitCode = 2;
        return done();
    }
    m_udpPort = quint16(port);
    return true;
}
