#include "configuratoroptions.h"

#include "addressrange.h"
#include "openconnectiondialog.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

void ConfiguratorOptions::setIdentity()
{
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
    parser.addOptions({portOpt, addressOpt, scanOpt});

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
        err << QCoreApplication::translate("ConfiguratorOptions", "Invalid port: %1")
                   .arg(parser.value(portOpt))
            << '\n';
        m_exitCode = 2;
        return false;
    }
    m_port = quint16(port);
    m_portGiven = parser.isSet(portOpt);
    if (parser.isSet(addressOpt)) {
        const QString address = parser.value(addressOpt);
        if (!OpenConnectionDialog::isValidAddress(address)) {
            err << QCoreApplication::translate("ConfiguratorOptions", "Invalid IPv4 address: %1").arg(address)
                << '\n';
            m_exitCode = 2;
            return false;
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
            return false;
        }
        m_scanRange = parser.value(scanOpt);
    }
    return true;
}
