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
    QString address() const { return m_address; }

private:
    int m_exitCode = 0;
    quint16 m_port = 502;
    QString m_address;
};
