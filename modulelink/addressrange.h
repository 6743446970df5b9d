#pragma once

#include <QCoreApplication>
#include <QString>
#include <QVector>

// The IPv4 addresses a network search probes, as typed: "a.b.c.d/n" (the
// hosts of that network), "a.b.c.d-e" (the hosts of a.b.c.0/24 from d to e)
// or one address; several of them separated by commas. Both ranges hold hosts
// only: not a network's own address nor its broadcast address, nor 0.0.0.0.
// Refuses malformed text, empty entries, ranges without hosts and more than
// MaxCount addresses, saying why.
class AddressRange
{
    Q_DECLARE_TR_FUNCTIONS(AddressRange)

public:
    static constexpr int MaxCount = 4096;

    static bool parse(const QString& text, AddressRange& out, QString& error);

    int count() const { return m_addresses.size(); }
    bool isEmpty() const { return m_addresses.isEmpty(); }
    quint32 at(int i) const { return m_addresses.at(i); }
    QString textAt(int i) const;

    // The /24 network an address lies in, as a range text: "192.168.4.0/24".
    static QString network24(quint32 address);

private:
    static bool parsePart(const QString& part, QVector<quint32>& out, QString& error);
    static bool holdsHosts(const QString& part, const QVector<quint32>& hosts, QString& error);

    QVector<quint32> m_addresses;
};
