/*
 * Sets the application's identity and parses the command line into the options the main window
 * starts with. parse returns whether the program goes on. It leaves exit code 2 for a bad option
 * or value and 0 for help or version. Values are checked in order, and the first bad one stops
 * parsing, so options after it keep their defaults. printsOnly runs the same parse on a throwaway
 * object with m_print off, to learn before the application exists whether the run only prints.
 */
#include "configuratoroptions.h"

#include "addressrange.h"
#include "heldoutput.h"
#include "openconnectiondialog.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

void ConfiguratorOptions::setIdentity()
{
    // The name and version set here are the ones --version prints.
    QCoreApplication::setApplicationName(QStringLiteral("Dral  Configurator"));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.1.3"));
    QCoreApplication::setOrganizationName(QStringLiteral("Dral"));
    QCoreApplication::setOrganizationDomain(QStringLiteral("dral.local"));
}

QStringList ConfiguratorOptions::catalogs()
{
    return {QStringLiteral("DRAL_configurator"), QStringLiteral("qtfwtooldialog"),
            QStringLiteral("qtgridkit"), QStringLiteral("dral_icpcon")};
}

bool ConfiguratorOptions::printsOnly(const QStringList& arguments)
{
    ConfiguratorOptions options;
    // printsOnly returns true when parse stops the run for any reason other than a parser-level
    // failure, such as help, version or a bad value.
    options.m_print = false;
    // Options it does not know may be Qt's own (-platform, -style): those need the application.
    return !options.parse(arguments) && !options.m_unknown;
}

bool ConfiguratorOptions::parse(const QStringList& arguments)
{
    QCommandLineParser parser;
    const QString description = QCoreApplication::translate(
        "ConfiguratorOptions", "Configures a vibration-monitoring module over Modbus TCP.");
    parser.setApplicationDescription(description);
    const QCommandLineOption helpOpt = parser.addHelpOption();
    const QCommandLineOption versionOpt = parser.addVersionOption();
    const QCommandLineOption portOpt(
        QStringLiteral("port"),
        QCoreApplication::translate("ConfiguratorOptions",
                                    "Modbus TCP port the Open connection dialog starts with."),
        QStringLiteral("N"), QStringLiteral("502"));
    const QCommandLineOption addressOpt(
        QStringLiteral("address"),
        QCoreApplication::translate("ConfiguratorOptions",
                                    "Module address the Open connection dialog starts with."),
        QStringLiteral("IP"));
    const QCommandLineOption scanOpt(
        QStringLiteral("scan-range"),
        QCoreApplication::translate("ConfiguratorOptions",
                                    "Addresses the network search starts with, like 192.168.0.0/24."),
        QStringLiteral("RANGE"));
    const QCommandLineOption connectOpt(
        QStringLiteral("connect"),
        QCoreApplication::translate("ConfiguratorOptions",
                                    "Connects at the start, as Open connection and OK would, to this "
                                    "module address and port (the dialog's port when none is given)."),
        QStringLiteral("ADDR[:PORT]"));
    parser.addOptions({portOpt, addressOpt, scanOpt, connectOpt});

    HeldOutput held(m_print);
    QTextStream& err = held.err();
    QTextStream& out = held.out();
    // Each early exit returns through release(), and parse hands back its result.
    const auto done = [&] {
        return held.release();
    };
    if (!parser.parse(arguments)) {
        err << parser.errorText() << '\n';
        m_exitCode = 2;
        // m_unknown is set only when the parser itself fails, for example on an unknown option or
        // a missing value; printsOnly then assumes the application may be needed.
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
    // toUInt rejects non-digits. "70000" parses but is over the limit, and "0" is refused too.
    const uint port = parser.value(portOpt).toUInt(&ok);
    if (!ok || port == 0 || port > 65535) {
        err << QCoreApplication::translate("ConfiguratorOptions", "Invalid port: %1")
                   .arg(parser.value(portOpt))
            << '\n';
        m_exitCode = 2;
        return done();
    }
    m_port = quint16(port);
    // m_port is always set, to 502 by default; m_portGiven records whether the user chose it.
    m_portGiven = parser.isSet(portOpt);
    if (parser.isSet(addressOpt)) {
        const QString address = parser.value(addressOpt);
        if (!OpenConnectionDialog::isValidAddress(address)) {
            err << QCoreApplication::translate("ConfiguratorOptions", "Invalid IPv4 address: %1").arg(address)
                << '\n';
            m_exitCode = 2;
            return done();
        }
        m_address = address;
    }
    if (parser.isSet(scanOpt)) {
        AddressRange range;
        QString why;
        if (!AddressRange::parse(parser.value(scanOpt), range, why)) {
            err << QCoreApplication::translate("ConfiguratorOptions", "Invalid --scan-range: %1").arg(why)
                << '\n';
            m_exitCode = 2;
            return done();
        }
        // The raw text is kept. The parsed range here serves only to validate it.
        m_scanRange = parser.value(scanOpt);
    }
    if (parser.isSet(connectOpt)) {
        const QString value = parser.value(connectOpt);
        const QString address = value.section(QLatin1Char(':'), 0, 0);
        const QString portText = value.section(QLatin1Char(':'), 1);
        const uint connectPort = portText.toUInt(&ok);
        if (!OpenConnectionDialog::isValidAddress(address) || value.count(QLatin1Char(':')) > 1 ||
            (value.contains(QLatin1Char(':')) && (!ok || connectPort == 0 || connectPort > 65535))) {
            err << QCoreApplication::translate("ConfiguratorOptions",
                                               "Invalid --connect: %1 (an IPv4 address, optionally :port)")
                       .arg(value)
                << '\n';
            m_exitCode = 2;
            return done();
        }
        m_connectAddress = address;
        m_connectPort = value.contains(QLatin1Char(':')) ? quint16(connectPort) : 0;
    }
    // This is reached only when every option given has passed its check.
    return true;
}
