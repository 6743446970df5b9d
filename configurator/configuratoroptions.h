#pragma once

#include <QStringList>

// The configurator's identity and command line.
class ConfiguratorOptions
{
public:
    static void setIdentity();
    // The configurator's own translation catalogs.
    static QStringList catalogs();

    // False when the program should exit at once (help, version or a bad option).
    bool parse(const QStringList& arguments);
    // True when these arguments ask only for printing (help, version, a bad
    // value), before the application exists: such a run needs no display.
    static bool printsOnly(const QStringList& arguments);
    int exitCode() const { return m_exitCode; }
    quint16 port() const { return m_port; }
    // --port was given: it presets the Open connection dialog's port.
    bool portGiven() const { return m_portGiven; }
    QString address() const { return m_address; }
    // The range the network search starts with instead of the local networks; empty when not given.
    QString scanRange() const { return m_scanRange; }
    // --connect: the module to connect to at the start, empty when none; its port, 0 when not given.
    QString connectAddress() const { return m_connectAddress; }
    quint16 connectPort() const { return m_connectPort; }

private:
    int m_exitCode = 0;
    bool m_print = true;    // false: finding out only
    bool m_unknown = false; // an option the parser does not know
    quint16 m_port = 502;
    bool m_portGiven = false;
    QString m_address;
    QString m_scanRange;
    QString m_connectAddress;
    quint16 m_connectPort = 0;
};
