/*
 * Declares the bridge's long options once in definitions(), which add() hands to the parser and
 * readConfigFile() uses to know which keys a file may set. readConfigFile() turns "option = value"
 * lines into "--option value" arguments and records each line number, so main can put them ahead
 * of the command line and locate() can point a later error of read() back at the file. read() then
 * checks the options one by one in a fixed order, stops at the first bad one with a one-line
 * message and fills BridgeConfig as it goes.
 */
#include "bridgeoptions.h"

#include "bridgelog.h"

#include <QCommandLineParser>
#include <QFile>
#include <QFileInfo>
#include <QHostInfo>
#include <QRegularExpression>

namespace {

// The long option names, shared by definitions(), readConfigFile() and read(), so a key in a
// configuration file is spelled exactly as on the command line.
const QString kUdpPort = QStringLiteral("udp-port");
const QString kBroker = QStringLiteral("broker");
const QString kClientId = QStringLiteral("client-id");
const QString kKeepalive = QStringLiteral("keepalive");
const QString kUsername = QStringLiteral("username");
const QString kPasswordFile = QStringLiteral("password-file");
const QString kCaFile = QStringLiteral("cafile");
const QString kProfile = QStringLiteral("profile");
const QString kPrefix = QStringLiteral("prefix");
const QString kGroupId = QStringLiteral("group-id");
const QString kEdgeNodeId = QStringLiteral("edge-node-id");
const QString kPrimaryHost = QStringLiteral("primary-host");
const QString kDeadband = QStringLiteral("deadband");
const QString kMaxRate = QStringLiteral("max-rate");
const QString kBuffer = QStringLiteral("buffer");
const QString kConfig = QStringLiteral("config");

constexpr quint16 PlainPort = 1883;
constexpr quint16 TlsPort = 8883;
// Compared with the prefix's UTF-8 size, not its character count: 400 characters of three bytes
// each make 1200 bytes and are refused.
constexpr int MaxTopicBytes = 1024; // leaves room for the levels the bridge appends

// Accepts only 1..65535; "0", "65536", "x" or an empty string return false and leave port
// untouched, so the caller's earlier value survives a failure.
bool readPort(const QString& text, quint16& port)
{
    bool ok = false;
    const uint value = text.toUInt(&ok);
    if (!ok || value == 0 || value > 65535)
        return false;
    port = quint16(value);
    return true;
}

} // namespace

namespace BridgeOptions {

namespace {

// Built anew on each call; the options given a fourth argument have a default, which the parser
// returns when the option is absent, so read() gets a value for them even when nothing was set.
QList<QCommandLineOption> definitions()
{
    return {
        {kUdpPort, QStringLiteral("UDP port of the status datagrams (default 49153)."),
         QStringLiteral("port"), QStringLiteral("49153")},
        {kBroker,
         QStringLiteral("MQTT brokers, HOST[:PORT] separated by commas, tried in turn (default localhost, "
                        "port 1883 or 8883 with --cafile)."),
         QStringLiteral("host[:port],..."), QStringLiteral("localhost")},
        {kClientId, QStringLiteral("MQTT client id (default dral-status-bridge-HOSTNAME)."),
         QStringLiteral("id")},
        {kKeepalive, QStringLiteral("MQTT keepalive in seconds (default 30)."), QStringLiteral("s"),
         QStringLiteral("30")},
        {kUsername, QStringLiteral("User name for the broker."), QStringLiteral("name")},
        {kPasswordFile, QStringLiteral("File whose first line is the broker password."),
         QStringLiteral("file")},
        {kCaFile, QStringLiteral("CA certificate file: connect with TLS and verify the broker."),
         QStringLiteral("file")},
        {kProfile, QStringLiteral("Topic and payload profile: plain or sparkplug (default plain)."),
         QStringLiteral("profile"), QStringLiteral("plain")},
        {kPrefix, QStringLiteral("Topic prefix of the plain profile (default dral)."),
         QStringLiteral("topic"), QStringLiteral("dral")},
        {kGroupId, QStringLiteral("Sparkplug group id (default dral)."), QStringLiteral("id"),
         QStringLiteral("dral")},
        {kEdgeNodeId, QStringLiteral("Sparkplug edge node id (default status-bridge)."), QStringLiteral("id"),
         QStringLiteral("status-bridge")},
        {kPrimaryHost,
         QStringLiteral("Sparkplug primary host application: publish only while its STATE says online."),
         QStringLiteral("id")},
        {kDeadband,
         QStringLiteral("Publish a value only when it moved this many percent of full scale (default 1)."),
         QStringLiteral("percent"), QStringLiteral("1")},
        {kMaxRate,
         QStringLiteral("At most this many value messages per measurement and second, 0 = no limit "
                        "(default 2)."),
         QStringLiteral("n"), QStringLiteral("2")},
        {kBuffer, QStringLiteral("State changes kept while the broker is unreachable (default 10000)."),
         QStringLiteral("n"), QStringLiteral("10000")},
        {kConfig,
         QStringLiteral("Read options from this file (\"option = value\" lines); the command line wins."),
         QStringLiteral("file")},
    };
}

} // namespace

// Must run before the parser parses, since the parser refuses options it was not given.
void add(QCommandLineParser& parser)
{
    parser.addOptions(definitions());
}

// Stops at the first bad line, leaving file holding what the lines before it set.
bool readConfigFile(const QString& path, ConfigFile& file, QString& error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        error = QStringLiteral("cannot read the configuration file %1: %2").arg(path, f.errorString());
        return false;
    }
    // What a file may set: every option of the bridge but the file itself.
    QStringList known;
    // Each option has a single name, so constLast() is its long name.
    for (const QCommandLineOption& o : definitions())
        if (o.names().constLast() != kConfig)
            known << o.names().constLast();
    // Counts every line read, blank and comment lines too, so "FILE:LINE" matches what an editor
    // shows.
    int number = 0;
    while (!f.atEnd()) {
        ++number;
        // readLine() keeps the line end; trimmed() drops it with the surrounding spaces, so "
        // broker = a  " is read as "broker = a".
        const QString line = QString::fromUtf8(f.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const auto at = [&](const QString& why) {
            error = QStringLiteral("%1:%2: %3").arg(path).arg(number).arg(why);
            return false;
        };
        // The first '=' splits the line, so a value may itself hold '=': "password-file = /x=y"
        // gives key "password-file" and value "/x=y".
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq < 0)
            return at(QStringLiteral("expected \"option = value\": %1").arg(line));
        const QString key = line.left(eq).trimmed();
        QString value = line.mid(eq + 1).trimmed();
        if (!known.contains(key))
            return at(QStringLiteral("unknown option \"%1\"").arg(key));
        // A second setting of a key is refused, naming both lines, instead of the later one
        // silently winning.
        if (file.lines.contains(key))
            return at(
                QStringLiteral("\"%1\" is set twice (line %2 too)").arg(key).arg(file.lines.value(key)));
        if (value.isEmpty())
            return at(QStringLiteral("\"%1\" has no value").arg(key));
        // A service reads its secrets from the credentials systemd hands it.
        if (key == kPasswordFile)
            value.replace(QLatin1String("${CREDENTIALS_DIRECTORY}"),
                          qEnvironmentVariable("CREDENTIALS_DIRECTORY"));
        // Each accepted line adds two arguments, e.g. "--broker" and "host:1883", so the parser
        // reads the file exactly as it reads the command line.
        file.lines.insert(key, number);
        file.arguments << QStringLiteral("--") + key << value;
    }
    return true;
}

QString locate(const QString& error, const QString& path, const ConfigFile& file)
{
    // The option the message names first is the one it is about.
    int first = -1;
    int line = 0;
    for (auto it = file.lines.constBegin(); it != file.lines.constEnd(); ++it) {
        const QRegularExpression option(QStringLiteral("--%1\\b").arg(QRegularExpression::escape(it.key())));
        const int at = int(error.indexOf(option));
        if (at >= 0 && (first < 0 || at < first)) {
            first = at;
            line = it.value();
        }
    }
    if (first < 0)
        return QStringLiteral("%1: %2").arg(path, error);
    return QStringLiteral("%1:%2: %3").arg(path).arg(line).arg(error);
}

bool parseBroker(const QString& text, QString& host, quint16& port)
{
    QString rest;
    if (text.startsWith(QLatin1Char('['))) {
        const int close = text.indexOf(QLatin1Char(']'));
        // A missing ']' gives -1 and "[]" gives 1; both fall below 2, so an empty bracketed host
        // is refused.
        if (close < 2)
            return false;
        host = text.mid(1, close - 1);
        rest = text.mid(close + 1);
        // After the bracket only nothing or ":port" may follow: "[::1]x" is refused.
        if (!rest.isEmpty() && !rest.startsWith(QLatin1Char(':')))
            return false;
    } else {
        // Without brackets the first colon splits, so a bare IPv6 address such as "::1" leaves an
        // empty host and is refused, and "h:1:2" fails in readPort("1:2").
        const int colon = text.indexOf(QLatin1Char(':'));
        host = colon < 0 ? text : text.left(colon);
        rest = colon < 0 ? QString() : text.mid(colon);
    }
    // An empty host also covers ":1883".
    if (host.isEmpty() || host.contains(QLatin1Char(' ')))
        return false;
    if (rest.isEmpty())
        return true;
    // rest starts with ':', which mid(1) drops; "h:" therefore passes "" to readPort and fails.
    return readPort(rest.mid(1), port);
}

// brokers is cleared first, so after a failure it holds only the entries before the bad one; entry
// numbers in messages count from 1.
bool readBrokers(const QString& text, quint16 defaultPort, QVector<BrokerAddress>& brokers, QString& error)
{
    brokers.clear();
    const QStringList entries = text.split(QLatin1Char(','));
    for (int i = 0; i < entries.size(); ++i) {
        const QString entry = entries[i].trimmed();
        // Each entry starts from defaultPort, which parseBroker overwrites only when a port is
        // written.
        BrokerAddress b{QString(), defaultPort};
        if (entry.isEmpty()) {
            error = QStringLiteral("bad --broker: entry %1 of \"%2\" is empty").arg(i + 1).arg(text);
            return false;
        }
        if (!parseBroker(entry, b.host, b.port)) {
            error =
                QStringLiteral("bad --broker, expected HOST[:PORT] in a comma-separated list: %1").arg(entry);
            return false;
        }
        // Duplicates compare host and port after defaults are applied: with default 1883, "a" and
        // "a:1883" are the same broker, while "a:1883" and "a:8883" are two.
        if (brokers.contains(b)) {
            error = QStringLiteral("bad --broker: %1 is listed twice").arg(b.text());
            return false;
        }
        brokers.append(b);
    }
    return true;
}

// Checks in turn: empty, byte length, wildcard or NUL characters, a leading '$', then empty
// levels. The reason is phrased to follow "it" in read()'s messages, e.g. "it has an empty topic
// level".
bool validPrefix(const QString& prefix, QString& why)
{
    if (prefix.isEmpty()) {
        why = QStringLiteral("is empty");
        return false;
    }
    if (prefix.toUtf8().size() > MaxTopicBytes) {
        why = QStringLiteral("is longer than %1 bytes").arg(MaxTopicBytes);
        return false;
    }
    for (const QChar c : prefix) {
        if (c == QLatin1Char('+') || c == QLatin1Char('#')) {
            why = QStringLiteral("contains the MQTT wildcard '%1'").arg(c);
            return false;
        }
        if (c.unicode() == 0) {
            why = QStringLiteral("contains a NUL character");
            return false;
        }
    }
    if (prefix.startsWith(QLatin1Char('$'))) {
        why = QStringLiteral("starts with '$', which the broker keeps for itself");
        return false;
    }
    // Splitting on '/' yields an empty piece for a leading, trailing or doubled slash: "/a", "a/"
    // and "a//b" are all refused.
    if (prefix.split(QLatin1Char('/')).contains(QString())) {
        why = QStringLiteral("has an empty topic level");
        return false;
    }
    return true;
}

// The '/' check comes first, then every prefix rule, so an accepted id is exactly one non-empty
// topic level.
bool validSparkplugId(const QString& id, QString& why)
{
    if (id.contains(QLatin1Char('/'))) {
        why = QStringLiteral("contains '/'");
        return false;
    }
    return validPrefix(id, why);
}

bool readPasswordFile(const QString& path, QByteArray& password, QString& error, QString& warning)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("cannot read the password file %1: %2").arg(path, file.errorString());
        return false;
    }
    // Only the first line is read; an empty file gives an empty password and still returns true.
    password = file.readLine();
    // Strips LF and CR in any mix, so a file saved with "\r\n" line ends yields the same password.
    while (password.endsWith('\n') || password.endsWith('\r'))
        password.chop(1);
    // Readable by group or others gives a warning for the caller to log; reading still succeeds.
    if (file.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther))
        warning = QStringLiteral("the password file %1 can be read by other users").arg(path);
    return true;
}

// Stops at the first failing option, leaving config partly filled. Every message names the option
// as "--name", which is what locate() searches for.
bool read(const QCommandLineParser& parser, BridgeConfig& config, QString& error)
{
    if (!readPort(parser.value(kUdpPort), config.udpPort)) {
        error = QStringLiteral("bad --udp-port: %1").arg(parser.value(kUdpPort));
        return false;
    }

    // The CA file is read before the brokers because it picks their default port: with --cafile,
    // "--broker a" becomes a:8883, while "a:1883" keeps 1883.
    config.caFile = parser.value(kCaFile);
    if (!config.caFile.isEmpty() && !QFileInfo(config.caFile).isReadable()) {
        error = QStringLiteral("cannot read the CA file %1").arg(config.caFile);
        return false;
    }
    if (!readBrokers(parser.value(kBroker), config.caFile.isEmpty() ? PlainPort : TlsPort, config.brokers,
                     error))
        return false;
    // isSet() is needed because client-id has no default; without the option the id is
    // "dral-status-bridge-" followed by the local host name.
    config.clientId = parser.isSet(kClientId)
                          ? parser.value(kClientId)
                          : QStringLiteral("dral-status-bridge-") + QHostInfo::localHostName();
    // An empty id can only come from an explicit empty value; 65535 bytes is the most an MQTT
    // string's 16-bit length can state.
    if (config.clientId.isEmpty() || config.clientId.toUtf8().size() > 65535) {
        error = QStringLiteral("bad --client-id");
        return false;
    }
    bool ok = false;
    config.keepaliveS = parser.value(kKeepalive).toInt(&ok);
    // The upper bound is the largest value of MQTT's 16-bit keepalive field.
    if (!ok || config.keepaliveS < 5 || config.keepaliveS > 65535) {
        error = QStringLiteral("bad --keepalive (5..65535 s): %1").arg(parser.value(kKeepalive));
        return false;
    }

    config.username = parser.value(kUsername);
    // A user name alone is allowed; a password file without one is refused.
    if (parser.isSet(kPasswordFile)) {
        if (config.username.isEmpty()) {
            error = QStringLiteral("--password-file needs --username");
            return false;
        }
        QString warning;
        if (!readPasswordFile(parser.value(kPasswordFile), config.password, error, warning))
            return false;
        if (!warning.isEmpty())
            qCWarning(lcBridge, "%s", qPrintable(warning));
    }

    const QString profile = parser.value(kProfile);
    if (profile == QLatin1String("plain")) {
        config.profile = BridgeConfig::Profile::Plain;
    } else if (profile == QLatin1String("sparkplug")) {
        config.profile = BridgeConfig::Profile::Sparkplug;
    } else {
        error = QStringLiteral("bad --profile, expected plain or sparkplug: %1").arg(profile);
        return false;
    }

    // Reused by every validator below, each of which overwrites it on failure.
    QString why;
    config.prefix = parser.value(kPrefix);
    if (!validPrefix(config.prefix, why)) {
        error = QStringLiteral("refused --prefix \"%1\": it %2").arg(config.prefix, why);
        return false;
    }
    // Both ids are checked whatever the profile, since both always have a value through their
    // defaults.
    config.groupId = parser.value(kGroupId);
    config.edgeNodeId = parser.value(kEdgeNodeId);
    if (!validSparkplugId(config.groupId, why)) {
        error = QStringLiteral("refused --group-id \"%1\": it %2").arg(config.groupId, why);
        return false;
    }
    if (!validSparkplugId(config.edgeNodeId, why)) {
        error = QStringLiteral("refused --edge-node-id \"%1\": it %2").arg(config.edgeNodeId, why);
        return false;
    }
    // The primary host is optional, checked only when given and only allowed with the sparkplug
    // profile.
    if (parser.isSet(kPrimaryHost)) {
        if (config.profile != BridgeConfig::Profile::Sparkplug) {
            error = QStringLiteral("--primary-host needs --profile sparkplug");
            return false;
        }
        config.primaryHost = parser.value(kPrimaryHost);
        if (!validSparkplugId(config.primaryHost, why)) {
            error = QStringLiteral("refused --primary-host \"%1\": it %2").arg(config.primaryHost, why);
            return false;
        }
    }

    config.deadbandPercent = parser.value(kDeadband).toDouble(&ok);
    // Written as a negated range so that NaN, whose comparisons are all false, is refused as well.
    if (!ok || !(config.deadbandPercent >= 0 && config.deadbandPercent <= 100)) {
        error = QStringLiteral("bad --deadband (0..100 percent): %1").arg(parser.value(kDeadband));
        return false;
    }
    // 0 is accepted and means no limit.
    config.maxRate = parser.value(kMaxRate).toDouble(&ok);
    if (!ok || !(config.maxRate >= 0 && config.maxRate <= 100000)) {
        error = QStringLiteral("bad --max-rate: %1").arg(parser.value(kMaxRate));
        return false;
    }
    // At least one state change must fit in the buffer; the ceiling is 1000000.
    config.bufferSize = parser.value(kBuffer).toInt(&ok);
    if (!ok || config.bufferSize < 1 || config.bufferSize > 1000000) {
        error = QStringLiteral("bad --buffer (1..1000000): %1").arg(parser.value(kBuffer));
        return false;
    }
    return true;
}

} // namespace BridgeOptions
