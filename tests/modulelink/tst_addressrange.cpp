/*
 * Table-driven QtTest cases check how AddressRange::parse turns text into a set of host addresses.
 * The forms are a single address, a prefix block, a range over the last part, and comma lists of
 * these. Rows in accepted_data give the expected host count and the first and last host as text.
 * Rows in refused_data give a fragment that the error message must contain. Each test parses into
 * a fresh AddressRange; a refused parse must also leave the range empty.
 */
#include "addressrange.h"

#include <QtTest>

class TestAddressRange : public QObject
{
    Q_OBJECT

private slots:
    void accepted_data();
    void accepted();
    void refused_data();
    void refused();
};

void TestAddressRange::accepted_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");

    QTest::newRow("one address") << "127.0.0.7" << 1 << "127.0.0.7"
                                 << "127.0.0.7";
    // A /24 holds 256 addresses; dropping network .0 and broadcast .255 leaves 254, from .1 to
    // .254.
    QTest::newRow("/24 without network and broadcast") << "127.0.9.0/24" << 254 << "127.0.9.1"
                                                       << "127.0.9.254";
    QTest::newRow("/24 from a host address") << "192.168.4.17/24" << 254 << "192.168.4.1"
                                             << "192.168.4.254";
    QTest::newRow("/20, the widest") << "10.1.16.0/20" << 4094 << "10.1.16.1"
                                     << "10.1.31.254";
    QTest::newRow("/30 two hosts") << "127.0.0.8/30" << 2 << "127.0.0.9"
                                   << "127.0.0.10";
    // A /31 has no network or broadcast to drop, so both addresses count. A /32 keeps its single
    // address.
    QTest::newRow("/31 both addresses") << "127.0.0.8/31" << 2 << "127.0.0.8"
                                        << "127.0.0.9";
    QTest::newRow("/32 the address") << "127.0.0.8/32" << 1 << "127.0.0.8"
                                     << "127.0.0.8";
    QTest::newRow("last part range") << "127.0.0.20-29" << 10 << "127.0.0.20"
                                     << "127.0.0.29";
    QTest::newRow("range of one") << "127.0.0.5-5" << 1 << "127.0.0.5"
                                  << "127.0.0.5";
    // The two forms hold the same hosts: neither .0 nor .255 of the /24.
    QTest::newRow("range to 255 stops at 254") << "127.0.0.250-255" << 5 << "127.0.0.250"
                                               << "127.0.0.254";
    // The .0 at the start is dropped, so 0-3 yields .1, .2 and .3.
    QTest::newRow("range from 0 starts at 1") << "127.0.0.0-3" << 3 << "127.0.0.1"
                                              << "127.0.0.3";
    QTest::newRow("0-255 as /24") << "192.168.4.0-255" << 254 << "192.168.4.1"
                                  << "192.168.4.254";
    QTest::newRow("/31 of 0.0.0.0 without it") << "0.0.0.0/31" << 1 << "0.0.0.1"
                                               << "0.0.0.1";
    QTest::newRow("spaces around parts") << " 127.0.0.1 - 3 " << 3 << "127.0.0.1"
                                         << "127.0.0.3";
    QTest::newRow("list, overlap counted once") << "127.0.0.1-4, 127.0.0.3-6,127.0.1.1" << 7 << "127.0.0.1"
                                                << "127.0.1.1";
    // Leading zeros are read as decimal: 010 is 10 here, not octal 8.
    QTest::newRow("leading zeros") << "127.000.000.010-12" << 3 << "127.0.0.10"
                                   << "127.0.0.12";
    // Each /21 gives 2048 - 2 = 2046 hosts, so 4092 for both. The four hosts .1-4 bring the total
    // to exactly 4096.
    QTest::newRow("a list of exactly the limit")
        << "10.0.0.0/21, 10.0.8.0/21, 10.0.16.1-4" << 4096 << "10.0.0.1"
        << "10.0.16.4";
}

void TestAddressRange::accepted()
{
    QFETCH(QString, text);
    QFETCH(int, count);
    QFETCH(QString, first);
    QFETCH(QString, last);

    AddressRange range;
    QString error;
    // On failure, QVERIFY2 prints the parser's own message.
    QVERIFY2(AddressRange::parse(text, range, error), qPrintable(error));
    QCOMPARE(range.count(), count);
    QCOMPARE(range.textAt(0), first);
    // Every accepted row has a count of at least 1, so count() - 1 is a valid index.
    QCOMPARE(range.textAt(range.count() - 1), last);
}

void TestAddressRange::refused_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("why"); // a part of the message

    QTest::newRow("empty") << ""
                           << "Type the addresses to search";
    // A /16 holds 65536 addresses, minus network and broadcast gives 65534.
    QTest::newRow("/16 too large") << "192.168.0.0/16"
                                   << "holds 65534 addresses: at most 4096";
    // 8192 - 2 = 8190 hosts, above the 4096 limit.
    QTest::newRow("/19 too large") << "10.0.0.0/19"
                                   << "holds 8190 addresses";
    // The limit applies to the whole list: a /20 gives 4094 hosts and a /29 gives 8 - 2 = 6, so
    // 4100.
    QTest::newRow("list too large") << "10.0.0.0/20, 10.0.16.0/29"
                                    << "4100 addresses: at most 4096";
    QTest::newRow("prefix 33") << "127.0.0.0/33"
                               << "prefix length";
    QTest::newRow("prefix missing") << "127.0.0.0/"
                                    << "prefix length";
    QTest::newRow("three parts") << "127.0.1/24"
                                 << "\"127.0.1\" is not an IPv4 address";
    QTest::newRow("part 256") << "127.0.0.256"
                              << "is not an IPv4 address";
    QTest::newRow("letters") << "modules"
                             << "is not an IPv4 address";
    QTest::newRow("range end 256") << "127.0.0.1-256"
                                   << "a number from 1 to 255";
    // The lower bound in the message follows the start part, here 9.
    QTest::newRow("range backwards") << "127.0.0.9-3"
                                     << "a number from 9 to 255";
    // After "-" only a last part is allowed, not a whole address.
    QTest::newRow("range end a whole address") << "127.0.0.1-127.0.0.9"
                                               << "after \"-\"";
    QTest::newRow("bad part in a list") << "127.0.0.1, 300.0.0.1"
                                        << "\"300.0.0.1\"";
    // An empty entry is refused wherever it stands: a lone comma, a doubled comma, or a trailing
    // comma.
    QTest::newRow("a comma alone") << ","
                                   << "Nothing between two commas";
    QTest::newRow("empty entry in a list") << "127.0.0.1,,127.0.0.2"
                                           << "Nothing between two commas";
    QTest::newRow("trailing comma") << "127.0.0.1,"
                                    << "Nothing between two commas";
    QTest::newRow("0.0.0.0") << "0.0.0.0"
                             << "\"0.0.0.0\" is no module's address";
    QTest::newRow("broadcast") << "255.255.255.255"
                               << "\"255.255.255.255\" is no module's address";
    // A range made only of a network or broadcast address is refused once that address is dropped.
    QTest::newRow("range of the broadcast only") << "127.0.0.255-255"
                                                 << "holds no host";
    QTest::newRow("range of the network only") << "127.0.0.0-0"
                                               << "holds no host";
    QTest::newRow("/32 of 0.0.0.0") << "0.0.0.0/32"
                                    << "holds no host";
}

void TestAddressRange::refused()
{
    QFETCH(QString, text);
    QFETCH(QString, why);

    AddressRange range;
    QString error;
    QVERIFY(!AddressRange::parse(text, range, error));
    QVERIFY2(error.contains(why), qPrintable(error));
    // A failed parse must not leave part of a list in the range.
    QCOMPARE(range.count(), 0);
}

QTEST_GUILESS_MAIN(TestAddressRange)
#include "tst_addressrange.moc"
