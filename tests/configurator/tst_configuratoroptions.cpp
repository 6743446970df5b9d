/*
 * Checks ConfiguratorOptions' command-line parsing without a GUI. Each test function makes a fresh
 * ConfiguratorOptions, parses a program name followed by the row's arguments, and compares the
 * returned run flag, exitCode() and the parsed values with its data row. Accepted input runs with
 * exit code 0, a refused value or unknown option gives exit code 2 and no run, and --help or
 * --version give exit code 0 without running. printsOnly() is a static check on the same kind of
 * argument list.
 */
#include "configuratoroptions.h"

#include <QtTest>

class TestConfiguratorOptions : public QObject
{
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
    void scanRange_data();
    void scanRange();
    void connect_data();
    void connect();
    void printsOnly_data();
    void printsOnly();
};

void TestConfiguratorOptions::parse_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("run");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("address");
    // With no options the port is 502 and the address empty.
    QTest::newRow("no options") << QStringList{} << true << 0 << 502 << "";
    QTest::newRow("port") << QStringList{"--port", "1502"} << true << 0 << 1502 << "";
    // Ports 0 and 65536 are refused, so only 1 to 65535 is accepted; a refused port leaves 502.
    QTest::newRow("port 0") << QStringList{"--port", "0"} << false << 2 << 502 << "";
    QTest::newRow("port too large") << QStringList{"--port", "65536"} << false << 2 << 502 << "";
    QTest::newRow("port not a number") << QStringList{"--port", "x"} << false << 2 << 502 << "";
    QTest::newRow("address") << QStringList{"--address", "127.0.0.1"} << true << 0 << 502 << "127.0.0.1";
    // Only IPv4 addresses are accepted; "::1" is refused.
    QTest::newRow("address not IPv4") << QStringList{"--address", "::1"} << false << 2 << 502 << "";
    QTest::newRow("unknown option") << QStringList{"--frobnicate"} << false << 2 << 502 << "";
    QTest::newRow("version") << QStringList{"--version"} << false << 0 << 502 << "";
    QTest::newRow("help") << QStringList{"--help"} << false << 0 << 502 << "";
}

void TestConfiguratorOptions::parse()
{
    QFETCH(QStringList, args);
    QFETCH(bool, run);
    QFETCH(int, exitCode);
    QFETCH(int, port);
    QFETCH(QString, address);
    ConfiguratorOptions options;
    // The program name comes first, as in argv, so only the following arguments are parsed as
    // options.
    QCOMPARE(options.parse(QStringList{"DRAL_Configurator"} + args), run);
    QCOMPARE(options.exitCode(), exitCode);
    // Values are compared only when the options say to run.
    if (run) {
        QCOMPARE(int(options.port()), port);
        // Only a port given presets the dialog; otherwise it starts with the one it remembers.
        QCOMPARE(options.portGiven(), args.contains("--port"));
        QCOMPARE(options.address(), address);
    }
}

void TestConfiguratorOptions::scanRange_data()
{
    QTest::addColumn<QString>("range");
    QTest::addColumn<bool>("run");
    QTest::newRow("loopback /24") << "127.0.0.0/24" << true;
    QTest::newRow("two ranges") << "127.0.0.1-9,127.0.1.1" << true;
    // A /24 range is accepted and a /16 refused as too large; scanRange() keeps an accepted range
    // verbatim and is empty after a refusal.
    QTest::newRow("too large") << "10.0.0.0/16" << false;
    QTest::newRow("malformed") << "127.0.0" << false;
}

void TestConfiguratorOptions::scanRange()
{
    QFETCH(QString, range);
    QFETCH(bool, run);
    ConfiguratorOptions options;
    QCOMPARE(options.parse({"DRAL_Configurator", "--scan-range", range}), run);
    QCOMPARE(options.exitCode(), run ? 0 : 2);
    QCOMPARE(options.scanRange(), run ? range : QString());
}

void TestConfiguratorOptions::connect_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("run");
    QTest::addColumn<QString>("address");
    QTest::addColumn<int>("port"); // 0: the dialog's own
    QTest::newRow("address") << "127.0.0.23" << true << "127.0.0.23" << 0;
    QTest::newRow("address and port") << "127.0.0.23:1502" << true << "127.0.0.23" << 1502;
    // 65535 is the highest port taken; 0, 65536, an empty port or a second colon refuse the whole
    // value.
    QTest::newRow("port 65535") << "127.0.0.23:65535" << true << "127.0.0.23" << 65535;
    QTest::newRow("port 0") << "127.0.0.23:0" << false << "" << 0;
    QTest::newRow("port 65536") << "127.0.0.23:65536" << false << "" << 0;
    QTest::newRow("empty port") << "127.0.0.23:" << false << "" << 0;
    QTest::newRow("two colons") << "127.0.0.23:1:2" << false << "" << 0;
    QTest::newRow("three parts") << "127.0.23" << false << "" << 0;
    QTest::newRow("part above 255") << "127.0.0.256" << false << "" << 0;
}

void TestConfiguratorOptions::connect()
{
    QFETCH(QString, value);
    QFETCH(bool, run);
    ConfiguratorOptions options;
    QCOMPARE(options.parse({"DRAL_Configurator", "--connect", value}), run);
    QCOMPARE(options.exitCode(), run ? 0 : 2);
    // QTEST compares with the data column of that name; a refused value leaves an empty address
    // and port 0.
    QTEST(options.connectAddress(), "address");
    QTEST(int(options.connectPort()), "port");
}

void TestConfiguratorOptions::printsOnly_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("printsOnly");
    QTest::newRow("help") << QStringList{"--help"} << true;
    QTest::newRow("version") << QStringList{"-v"} << true;
    // A refused value only prints its error, so it needs no window either.
    QTest::newRow("a bad value") << QStringList{"--connect", "1.2.3"} << true;
    QTest::newRow("a window to show") << QStringList{"--connect", "127.0.0.1"} << false;
    // Qt's own options are taken by the application, which needs the display.
    QTest::newRow("an option of Qt's") << QStringList{"-platform", "xcb"} << false;
}

void TestConfiguratorOptions::printsOnly()
{
    QFETCH(QStringList, args);
    QTEST(ConfiguratorOptions::printsOnly(QStringList{"DRAL_Configurator"} + args), "printsOnly");
}

QTEST_GUILESS_MAIN(TestConfiguratorOptions)
#include "tst_configuratoroptions.moc"
