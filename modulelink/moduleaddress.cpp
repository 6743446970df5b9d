#include "moduleaddress.h"

#include "moduleregisters.h"

#include <QStringList>

namespace {
// A decimal number of at most `digits` digits within 0..max; no signs, spaces or letters.
bool number(const QString& text, int digits, uint max, uint& value)
{
    if (text.isEmpty() || text.size() > digits)
        return false;
    for (const QChar c : text) {
        if (c < '0' || c > '9')
            return false;
    }
    value = text.toUInt();
    return value <= max;
}
} // namespace

bool ModuleAddress::parse(const QString& text, quint16 defaultPort, ModuleAddress& out, QString& error)
{
    const QStringList hostAndPort = text.split(':');
    uint port = defaultPort;
    if (hostAndPort.size() > 2 ||
        (hostAndPort.size() == 2 && (!number(hostAndPort.at(1), 5, 65535, port) || port == 0))) {
        error = QString("bad address \"%1\": expected an IPv4 address with an optional :port (1..65535)")
                    .arg(text);
        return false;
    }
    const QStringList octets = hostAndPort.at(0).split('.');
    QStringList canonical;
    for (const QString& octet : octets) {
        uint value = 0;
        if (!number(octet, 3, 255, value))
            break;
        canonical << QString::number(value);
    }
    if (octets.size() != 4 || canonical.size() != 4) {
        error = QString("bad address \"%1\": expected an IPv4 address such as 192.168.0.10").arg(text);
        return false;
    }
    out.host = canonical.join('.');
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
