#include "moduleaddress.h"

#include "moduleregisters.h"

#include <QStringList>

bool ModuleAddress::parseNumber(const QString& text, int digits, uint max, uint& value)
{
    // The digit limit keeps toUInt from overflowing, and an empty part such as the gap in
    // "10..0.5" fails here.
    if (text.isEmpty() || text.size() > digits)
        return false;
    for (const QChar c : text) {
        if (c < '0' || c > '9')
            return false;
    }
    value = text.toUInt();
    return value <= max;
}

bool ModuleAddress::parseIPv4(const QString& text, quint32& address)
{
    const QStringList octets = text.split('.');
    if (octets.size() != 4)
        return false;
    address = 0;
    for (const QString& octet : octets) {
        uint value = 0;
        if (!parseNumber(octet, 3, 255, value))
            return false;
        address = address << 8 | value;
    }
    return true;
}

bool ModuleAddress::isHostAddress(quint32 address)
{
    return address != 0 && address != 0xFFFFFFFFu;
}

QString ModuleAddress::ipv4Text(quint32 address)
{
    return QStringLiteral("%1.%2.%3.%4")
        .arg(address >> 24)
        .arg(address >> 16 & 0xFF)
        .arg(address >> 8 & 0xFF)
        .arg(address & 0xFF);
}

bool ModuleAddress::parse(const QString& text, quint16 defaultPort, ModuleAddress& out, QString& error)
{
    // More than one colon is rejected. Port 0 passes parseNumber but is refused just after it.
    const QStringList hostAndPort = text.split(':');
    uint port = defaultPort;
    if (hostAndPort.size() > 2 ||
        (hostAndPort.size() == 2 && (!parseNumber(hostAndPort.at(1), 5, 65535, port) || port == 0))) {
        error = QString("bad address \"%1\": expected an IPv4 address with an optional :port (1..65535)")
                    .arg(text);
        return false;
    }
    quint32 host = 0;
    if (!parseIPv4(hostAndPort.at(0), host)) {
        error = QString("bad address \"%1\": expected an IPv4 address such as 192.168.0.10").arg(text);
        return false;
    }
    if (!isHostAddress(host)) {
        error = QString("bad address \"%1\": 0.0.0.0 and 255.255.255.255 are no module's address").arg(text);
        return false;
    }
    out.host = ipv4Text(host);
    out.port = quint16(port);
    return true;
}

QString ModuleAddress::text() const
{
    return QString("%1:%2").arg(host).arg(port);
}

QString ModuleAddress::fileName(const QString& typeName) const
{
    const QString portPart = port == ModuleRegisters::DefaultPort ? QString() : QString("_%1").arg(port);
    return QString("%1%2-%3.vcfg").arg(host, portPart, typeName);
}
