#pragma once

#include <QString>

// A module's network address as given on the command line: an IPv4 address with
// an optional ":port", kept in canonical form so that it is safe in file names.
struct ModuleAddress
{
    QString host; // dotted IPv4, each octet in plain decimal
    quint16 port = 502;

    // Accepts "a.b.c.d" or "a.b.c.d:port"; anything else fails with a message.
    static bool parse(const QString& text, quint16 defaultPort, ModuleAddress& out, QString& error);

    // "a.b.c.d:port".
    QString text() const;

    // Plain decimal "a.b.c.d", each part 0..255 of at most three digits; nothing else.
    static bool parseIPv4(const QString& text, quint32& address);
    static QString ipv4Text(quint32 address);
    // Neither 0.0.0.0 (no address; a connection there reaches this computer) nor the broadcast
    // 255.255.255.255.
    static bool isHostAddress(quint32 address);
    // A decimal number of at most `digits` digits within 0..max; no signs, spaces or letters.
    static bool parseNumber(const QString& text, int digits, uint max, uint& value);
    // File name of this module's backup: the address, the port when it is not 502, the type.
    QString fileName(const QString& typeName) const;

    bool operator==(const ModuleAddress& o) const { return host == o.host && port == o.port; }
};
