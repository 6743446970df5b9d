#pragma once

#include "bridgeconfig.h"

#include <QHash>
#include <QStringList>

class QCommandLineParser;

// The bridge's command line: declares the options and turns them into a
// checked BridgeConfig with one-line errors.
namespace BridgeOptions {

void add(QCommandLineParser& parser);

// A configuration file: "option = value" lines named as the long options
// ("broker = host:1883"), "#" comments.
struct ConfigFile
{
    QStringList arguments;     // as on the command line, before it
    QHash<QString, int> lines; // option -> the line that set it
};
// False with "FILE:LINE: why" for an unknown option, a missing value or an unreadable file.
bool readConfigFile(const QString& path, ConfigFile& file, QString& error);
// Names the file's line when an error of read() is about an option the file set.
QString locate(const QString& error, const QString& path, const ConfigFile& file);
// False with a one-line message when an option is malformed or a file cannot be read.
bool read(const QCommandLineParser& parser, BridgeConfig& config, QString& error);

// "host", "host:port", "[v6]" or "[v6]:port"; the port is left alone when absent.
bool parseBroker(const QString& text, QString& host, quint16& port);
// A comma-separated list of those; empty entries and duplicates are refused.
bool readBrokers(const QString& text, quint16 defaultPort, QVector<BrokerAddress>& brokers, QString& error);
// A topic prefix MQTT can publish under: no wildcards, no NUL, no empty level,
// not one of the broker's own "$" topics.
bool validPrefix(const QString& prefix, QString& why);
// A Sparkplug group or edge node id: one topic level without wildcards.
bool validSparkplugId(const QString& id, QString& why);
// The first line of the file; a warning (not an error) when others may read it.
bool readPasswordFile(const QString& path, QByteArray& password, QString& error, QString& warning);

} // namespace BridgeOptions
