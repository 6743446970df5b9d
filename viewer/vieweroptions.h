#pragma once

#include <QStringList>

// The viewer's identity and command line.
class ViewerOptions
{
public:
    static constexpr quint16 DefaultUdpPort = 49153;

    static void setIdentity();
    // The viewer's own translation catalogs.
    static QStringList catalogs();

    // False when the program should exit at once (help, version or a bad option).
    bool parse(const QStringList& arguments);
    int exitCode() const { return m_exitCode; }
    quint16 udpPort() const { return m_udpPort; }

private:
    int m_exitCode = 0;
    quint16 m_udpPort = DefaultUdpPort;
};
