/*
 * Checks the bridge's option handling through BridgeOptions: first the broker, prefix and
 * Sparkplug id validators on their own, then whole command lines passed through the local parse
 * helper. Data-driven slots pair each input with its expected outcome, and an option error only
 * has to contain the expected fragment. Password and config files are written into a QTemporaryDir
 * first. A config file's lines become arguments placed before the command line's own, and a
 * failure is mapped back to its file line with BridgeOptions::locate.
 */
#include "bridgeoptions.h"

#include <QCommandLineParser>
#include <QTemporaryDir>
#include <QtTest>

// The bridge's command line: broker addresses, topic prefixes, Sparkplug ids,
// the password file and the checks that turn bad options into one-line errors.
class TestBridgeOptions : public QObject
{
    Q_OBJECT

private slots:
    void broker_data();
    void broker();
    void prefix_data();
    void prefix();
    void sparkplugId_data();
    void sparkplugId();
    void options_data();
    void options();
    void passwordFile();
    void noPasswordOption();
    void configFile_data();
    void configFile();
};

namespace {

// Prepends the program name because QCommandLineParser::parse takes the executable as its first
// element. Syntax errors such as an unknown option come back as the parser's error text. Otherwise
// BridgeOptions::read checks the values and fills config, and its verdict is returned.
bool parse(const QStringList& args, BridgeConfig& config, QString& error)
{
    QCommandLineParser parser;
    BridgeOptions::add(parser);
    if (!parser.parse(QStringList{"dral-status-bridge"} + args)) {
        error = parser.errorText();
        return false;
    }
    return BridgeOptions::read(parser, config, error);
}

} // namespace

// Host and port are compared only on success, so the failure rows carry empty placeholders. IPv6
// addresses must be bracketed and come back without brackets. Ports 0 and 65536 fail, as do a
// non-numeric port, an empty host and an unclosed bracket.
void TestBridgeOptions::broker_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    QTest::newRow("host only keeps the port") << "broker.plant" << true << "broker.plant" << 1883;
    QTest::newRow("host and port") << "10.0.0.5:1884" << true << "10.0.0.5" << 1884;
    QTest::newRow("IPv6 with port") << "[fd00::1]:8883" << true << "fd00::1" << 8883;
    QTest::newRow("IPv6 without port") << "[::1]" << true << "::1" << 1883;
    QTest::newRow("port 0") << "host:0" << false << "" << 0;
    QTest::newRow("port 65536") << "host:65536" << false << "" << 0;
    QTest::newRow("port not a number") << "host:mqtt" << false << "" << 0;
    QTest::newRow("empty host") << ":1883" << false << "" << 0;
    QTest::newRow("unclosed bracket") << "[::1:1883" << false << "" << 0;
}

void TestBridgeOptions::broker()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(QString, host);
    QFETCH(int, port);
    QString gotHost;
    // The port is preset to 1883, so rows without a port that expect 1883 show that parseBroker
    // leaves the port untouched when none is given.
    quint16 gotPort = 1883;
    QCOMPARE(BridgeOptions::parseBroker(text, gotHost, gotPort), ok);
    if (!ok)
        return;
    QCOMPARE(gotHost, host);
    QCOMPARE(int(gotPort), port);
}

// Spaces, dashes, several levels and non-ASCII text are accepted. Refused are the wildcards + and
// # even inside a level, NUL, a leading $, a slash at either end, the empty string, and 1025
// characters.
void TestBridgeOptions::prefix_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<bool>("ok");
    QTest::newRow("one level") << "dral" << true;
    QTest::newRow("several levels") << "plant/hall 2/rack-1" << true;
    QTest::newRow("non-ASCII") << QString::fromUtf8("завод/стойка1") << true;
    QTest::newRow("plus") << "plant/+" << false;
    QTest::newRow("plus inside a level") << "pl+ant" << false;
    QTest::newRow("hash") << "plant/#" << false;
    QTest::newRow("NUL") << QString("pl") + QChar(0) + "ant" << false;
    QTest::newRow("dollar first") << "$SYS" << false;
    QTest::newRow("leading slash") << "/plant" << false;
    QTest::newRow("trailing slash") << "plant/" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("too long") << QString(1025, 'a') << false;
}

void TestBridgeOptions::prefix()
{
    QFETCH(QString, prefix);
    QFETCH(bool, ok);
    QString why;
    QCOMPARE(BridgeOptions::validPrefix(prefix, why), ok);
    // A reason must be given exactly when the prefix is refused, and none when it is accepted.
    QCOMPARE(why.isEmpty(), ok);
}

// A Sparkplug id has to be a single topic level, so a slash is refused along with both wildcards.
void TestBridgeOptions::sparkplugId_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("ok");
    QTest::newRow("plain") << "rack1" << true;
    QTest::newRow("slash") << "hall/rack1" << false;
    QTest::newRow("plus") << "rack+" << false;
    QTest::newRow("hash") << "rack#" << false;
}

void TestBridgeOptions::sparkplugId()
{
    QFETCH(QString, id);
    QFETCH(bool, ok);
    QString why;
    QCOMPARE(BridgeOptions::validSparkplugId(id, why), ok);
}

// Each row is a complete command line, and error is a fragment the message must contain, so an
// empty fragment means the line is accepted. Broker entries are counted from 1, so "a.plant,"
// fails at entry 2. "a.plant:1883, a.plant" counts as one broker listed twice: the default port
// fills the gap and the space after the comma does not matter. --primary-host is only valid with
// the sparkplug profile and may not be empty.
void TestBridgeOptions::options_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("error"); // empty: accepted
    QTest::newRow("defaults") << QStringList{} << "";
    QTest::newRow("sparkplug") << QStringList{"--profile", "sparkplug", "--group-id", "g"} << "";
    QTest::newRow("unknown profile") << QStringList{"--profile", "json"} << "bad --profile";
    QTest::newRow("udp port 0") << QStringList{"--udp-port", "0"} << "bad --udp-port";
    QTest::newRow("keepalive too short") << QStringList{"--keepalive", "1"} << "bad --keepalive";
    QTest::newRow("deadband negative") << QStringList{"--deadband", "-1"} << "bad --deadband";
    QTest::newRow("deadband not a number") << QStringList{"--deadband", "nan"} << "bad --deadband";
    QTest::newRow("max rate negative") << QStringList{"--max-rate", "-2"} << "bad --max-rate";
    QTest::newRow("buffer 0") << QStringList{"--buffer", "0"} << "bad --buffer";
    QTest::newRow("two brokers") << QStringList{"--broker", "a.plant,b.plant:1884"} << "";
    QTest::newRow("broker list with an empty entry")
        << QStringList{"--broker", "a.plant,,b.plant"}
        << "bad --broker: entry 2 of \"a.plant,,b.plant\" is empty";
    QTest::newRow("broker list ending in a comma") << QStringList{"--broker", "a.plant,"} << "entry 2";
    QTest::newRow("broker list with a bad port")
        << QStringList{"--broker", "a.plant,b.plant:99999"} << "bad --broker, expected HOST[:PORT]";
    QTest::newRow("broker listed twice, once with the default port")
        << QStringList{"--broker", "a.plant:1883, a.plant"} << "bad --broker: a.plant:1883 is listed twice";
    QTest::newRow("prefix with wildcard") << QStringList{"--prefix", "a/#"} << "refused --prefix";
    QTest::newRow("edge node with slash") << QStringList{"--edge-node-id", "a/b"} << "refused --edge-node-id";
    QTest::newRow("primary host") << QStringList{"--profile", "sparkplug", "--primary-host", "scada"} << "";
    QTest::newRow("primary host with the plain profile")
        << QStringList{"--primary-host", "scada"} << "--primary-host needs --profile sparkplug";
    QTest::newRow("primary host with wildcard")
        << QStringList{"--profile", "sparkplug", "--primary-host", "sca+da"} << "refused --primary-host";
    QTest::newRow("primary host empty")
        << QStringList{"--profile", "sparkplug", "--primary-host", ""} << "refused --primary-host";
    QTest::newRow("missing CA file") << QStringList{"--cafile", "/nonexistent/ca.crt"}
                                     << "cannot read the CA file";
    QTest::newRow("password file without user")
        << QStringList{"--password-file", "/nonexistent"} << "--password-file needs --username";
    QTest::newRow("missing password file")
        << QStringList{"--username", "u", "--password-file", "/nonexistent"}
        << "cannot read the password file";
}

void TestBridgeOptions::options()
{
    QFETCH(QStringList, args);
    QFETCH(QString, error);
    BridgeConfig config;
    QString got;
    // The verdict must match whether an error was expected. contains("") is always true, so
    // accepted rows pass the next check as well.
    QCOMPARE(parse(args, config, got), error.isEmpty());
    QVERIFY2(got.contains(error), qPrintable(got));
    QVERIFY(!got.contains('\n'));
}

void TestBridgeOptions::passwordFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("pw");
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // Two lines with CRLF endings: only the first line becomes the password, with its line ending
    // removed and its inner space kept.
    f.write("s3cret pass\r\nsecond line\n");
    f.close();
    // The file is made readable by its owner only, so the first read must not warn.
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    QByteArray password;
    QString error, warning;
    QVERIFY(BridgeOptions::readPasswordFile(path, password, error, warning));
    QCOMPARE(password, QByteArray("s3cret pass"));
    QVERIFY(warning.isEmpty());

    // A file that other users can read is still accepted, but the warning says so without quoting
    // the password.
    f.setPermissions(f.permissions() | QFileDevice::ReadOther);
    QVERIFY(BridgeOptions::readPasswordFile(path, password, error, warning));
    QVERIFY(warning.contains("can be read by other users"));
    QVERIFY(!warning.contains("s3cret"));

    BridgeConfig config;
    // On the full option path the same warning goes out through Qt's warning log, and
    // ignoreMessage expects it there. The same file is also given as --cafile, which passes the CA
    // readability check and makes the broker without a port get 8883 instead of 1883.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("can be read by other users"));
    QVERIFY(parse({"--username", "u", "--password-file", path, "--cafile", path}, config, error));
    QCOMPARE(config.password, QByteArray("s3cret pass"));
    QCOMPARE(config.brokers.first().port, quint16(8883)); // TLS default
}

void TestBridgeOptions::noPasswordOption()
{
    BridgeConfig config;
    QString error;
    QVERIFY(!parse({"--password", "x"}, config, error)); // only ever from a file
    QVERIFY(error.contains("password"));
}

// Each row is config file text plus an extra command line. In error, F: stands for the file's
// path, and the message only has to start with it. keepalive is compared only on success. The rows
// show that # comments and blank lines are skipped and spaces around keys and values are trimmed.
// Line numbers count blank lines too. A clash between two options is reported at the first of
// them.
void TestBridgeOptions::configFile_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("commandLine");
    QTest::addColumn<QString>("error"); // empty: accepted
    QTest::addColumn<int>("keepalive");
    QTest::newRow("comments, blanks and spaces")
        << QByteArray("# the plant's broker\n\n  broker =  10.0.0.5:1884 \nkeepalive=20\n") << QStringList{}
        << "" << 20;
    QTest::newRow("the command line wins")
        << QByteArray("keepalive = 20\n") << QStringList{"--keepalive", "40"} << "" << 40;
    QTest::newRow("unknown option") << QByteArray("broker = a\nkeepalive = 20\nbrokers = b\n")
                                    << QStringList{} << "F:3: unknown option \"brokers\"" << 0;
    QTest::newRow("the file cannot name itself")
        << QByteArray("config = other.conf\n") << QStringList{} << "F:1: unknown option \"config\"" << 0;
    QTest::newRow("no equals sign") << QByteArray("broker 10.0.0.5\n") << QStringList{}
                                    << "F:1: expected \"option = value\"" << 0;
    QTest::newRow("empty value") << QByteArray("broker =\n") << QStringList{}
                                 << "F:1: \"broker\" has no value" << 0;
    QTest::newRow("set twice") << QByteArray("keepalive = 20\nkeepalive = 30\n") << QStringList{}
                               << "F:2: \"keepalive\" is set twice (line 1 too)" << 0;
    QTest::newRow("bad value, named by its line")
        << QByteArray("broker = a\n\nkeepalive = 3\n") << QStringList{} << "F:3: bad --keepalive" << 0;
    QTest::newRow("two options at odds: the first named")
        << QByteArray("primary-host = scada\nprofile = plain\n") << QStringList{}
        << "F:1: --primary-host needs --profile sparkplug" << 0;
    QTest::newRow("refused prefix") << QByteArray("prefix = a/#\n") << QStringList{}
                                    << "F:1: refused --prefix" << 0;
}

void TestBridgeOptions::configFile()
{
    QFETCH(QByteArray, text);
    QFETCH(QStringList, commandLine);
    QFETCH(QString, error);
    QTemporaryDir dir;
    const QString path = dir.filePath("bridge.conf");
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text);
    f.close();
    // Puts the real path in place of F:, so "F:3: bad --keepalive" becomes the temporary path
    // followed by ":3: bad --keepalive".
    const QString expected = QString(error).replace(QLatin1String("F:"), path + QLatin1Char(':'));

    BridgeOptions::ConfigFile file;
    QString why;
    // Errors in the file's own form are caught here, before any option parsing: no equals sign, an
    // empty value, a key set twice, or an unknown key, including config.
    if (!BridgeOptions::readConfigFile(path, file, why)) {
        QVERIFY2(!error.isEmpty(), qPrintable(why));
        QVERIFY2(why.startsWith(expected), qPrintable(why));
        return;
    }
    BridgeConfig config;
    // The file's arguments go first, so a value given again on the command line wins, as
    // --keepalive 40 does over the file's 20.
    const bool ok = parse(file.arguments + commandLine, config, why);
    if (!ok)
        why = BridgeOptions::locate(why, path, file);
    QCOMPARE(ok, error.isEmpty());
    if (!ok) {
        QVERIFY2(why.startsWith(expected), qPrintable(why));
        return;
    }
    QTEST(config.keepaliveS, "keepalive");
}

QTEST_GUILESS_MAIN(TestBridgeOptions)
#include "tst_bridgeoptions.moc"
