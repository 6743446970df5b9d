/*
 * Turns typed search text into a list of IPv4 host addresses. parse splits the text at commas and
 * hands each trimmed entry to parsePart, which expands a network with a prefix, a last-octet range
 * or a single address. parse then merges the results without duplicates, in the order they were
 * first met. holdsHosts refuses an entry that expands to nothing. Every refusal fills error with a
 * translated sentence and leaves out untouched.
 */
#include "addressrange.h"

#include "moduleaddress.h"

#include <QSet>
#include <QStringList>

QString AddressRange::textAt(int i) const
{
    return ModuleAddress::ipv4Text(m_addresses.at(i));
}

QString AddressRange::network24(quint32 address)
{
    return ModuleAddress::ipv4Text(address & 0xFFFFFF00u) + QStringLiteral("/24");
}

bool AddressRange::parse(const QString& text, AddressRange& out, QString& error)
{
    const QStringList parts = text.split(QLatin1Char(','));
    QVector<quint32> addresses;
    QSet<quint32> seen;
    for (const QString& raw : parts) {
        const QString part = raw.trimmed();
        // Only a text with no comma at all can be wholly blank; a blank entry among several gets
        // the second message.
        if (part.isEmpty() && parts.size() == 1) {
            error = tr("Type the addresses to search, like 192.168.0.0/24 or 192.168.0.1-254.");
            return false;
        }
        if (part.isEmpty()) {
            error = tr("Nothing between two commas or at an end: each entry is an address or a range, like "
                       "192.168.0.10, 192.168.1.1-20.");
            return false;
        }
        // Each entry expands into its own vector, so holdsHosts judges that entry alone.
        QVector<quint32> some;
        if (!parsePart(part, some, error))
            return false;
        for (quint32 address : qAsConst(some)) {
            if (!seen.contains(address)) {
                seen.insert(address);
                addresses.append(address);
            }
        }
        // Checked after every entry, so a long list is refused as soon as its total passes the
        // limit.
        if (addresses.size() > MaxCount) {
            error =
                tr("%1 addresses: at most %2 can be searched at once.").arg(addresses.size()).arg(MaxCount);
            return false;
        }
    }
    out.m_addresses = addresses;
    return true;
}

bool AddressRange::parsePart(const QString& part, QVector<quint32>& out, QString& error)
{
    const int slash = part.indexOf(QLatin1Char('/'));
    const int dash = part.indexOf(QLatin1Char('-'));
    // The address ends at the slash if there is one, else at the dash; when both are present the
    // slash wins.
    const QString addressText = part.left(slash >= 0 ? slash : dash >= 0 ? dash : part.size()).trimmed();
    quint32 address = 0;
    if (!ModuleAddress::parseIPv4(addressText, address)) {
        error = tr("\"%1\" is not an IPv4 address: four numbers from 0 to 255 separated by dots.")
                    .arg(addressText);
        return false;
    }
    // Only a bare address is checked here; the members of a range are filtered one by one below.
    if (slash < 0 && dash < 0 && !ModuleAddress::isHostAddress(address)) {
        error = tr("\"%1\" is no module's address: 0.0.0.0 stands for no address and 255.255.255.255 "
                   "for every host.")
                    .arg(addressText);
        return false;
    }
    if (slash >= 0) {
        uint prefix = 0;
        if (!ModuleAddress::parseNumber(part.mid(slash + 1).trimmed(), 3, 32, prefix)) {
            error = tr("\"%1\": the network's prefix length after \"/\" is a number from 0 to 32.").arg(part);
            return false;
        }
        // 64-bit so that /0 can shift by 32: /24 gives 256 and 254 hosts, /20 gives 4094 hosts,
        // and /19 gives 8190 hosts and is refused.
        const quint64 size = quint64(1) << (32 - prefix);
        // Without the network's own address and its broadcast address, where there are hosts between.
        const quint64 hosts = size > 2 ? size - 2 : size;
        if (hosts > quint64(MaxCount)) {
            error =
                tr("%1 holds %2 addresses: at most %3 can be searched at once (a prefix of /20 or longer).")
                    .arg(part)
                    .arg(hosts)
                    .arg(MaxCount);
            return false;
        }
        const quint32 network = prefix == 0 ? 0 : address & ~((quint32(1) << (32 - prefix)) - 1);
        const quint32 first = size > 2 ? network + 1 : network;
        for (quint64 k = 0; k < hosts; ++k)
            if (ModuleAddress::isHostAddress(quint32(first + k)))
                out.append(quint32(first + k));
        return holdsHosts(part, out, error);
    }
    if (dash >= 0) {
        uint last = 0;
        const uint firstPart = address & 0xFF;
        if (!ModuleAddress::parseNumber(part.mid(dash + 1).trimmed(), 3, 255, last) || last < firstPart) {
            error =
                tr("\"%1\": after \"-\" comes the last part of the last address, a number from %2 to 255.")
                    .arg(part)
                    .arg(firstPart);
            return false;
        }
        // The hosts of the /24 network, as "a.b.c.0/24" holds them: never .0 (the network) nor .255
        // (its broadcast).
        for (uint k = qMax(firstPart, 1u); k <= qMin(last, 254u); ++k)
            if (ModuleAddress::isHostAddress((address & 0xFFFFFF00u) | k))
                out.append((address & 0xFFFFFF00u) | k);
        return holdsHosts(part, out, error);
    }
    // A bare address is taken as it is, since it passed the host check above.
    out.append(address);
    return true;
}

bool AddressRange::holdsHosts(const QString& part, const QVector<quint32>& hosts, QString& error)
{
    if (!hosts.isEmpty())
        return true;
    error = tr("\"%1\" holds no host: a network's first address (.0) and its broadcast address (.255 in a "
               "/24) are never searched.")
                .arg(part);
    return false;
}
