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
    int exitCode() const { return m_exitCode; }
    quint16 port() const { return m_port; }
    // --port was given: it presets the Open connection dialog's port.
    bool portGiven() const { return m_portGiven; }
    QString address() const { return m_address; }
    // The range the network search starts with instead of the local networks; empty when not given.
    QString scanRange() const { return m_scanRange; }

private:
    int m_exitCode = 0;
    quint16 m_port = 502;
    bool m_portGiven = false;
    QString m_address;
    QString m_scanRange;
};
