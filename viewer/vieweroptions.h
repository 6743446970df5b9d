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
    // True when these arguments ask only for printing (help, version, a bad
    // value), before the application exists: such a run needs no display.
    static bool printsOnly(const QStringList& arguments);
    int exitCode() const { return m_exitCode; }
    quint16 udpPort() const { return m_udpPort; }

private:
    int m_exitCode = 0;
    bool m_print = true;    // false: finding out only
    bool m_unknown = false; // an option the parser does not know
    quint16 m_udpPort = DefaultUdpPort;
};
