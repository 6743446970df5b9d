#pragma once

#include "statussender.h"

class QCommandLineParser;
class QString;

// The simulator's command-line options for status datagrams.
namespace StatusSenderOptions {

void add(QCommandLineParser& parser);
// False with a message when an option is malformed. Without --status-nodes
// the configuration has no nodes and nothing is to be sent.
bool read(const QCommandLineParser& parser, StatusSender::Config& config, QString& error);
// Node ids "1,2,5-8" (each 0..255).
bool parseNodes(const QString& text, QVector<int>& nodes);

} // namespace StatusSenderOptions
