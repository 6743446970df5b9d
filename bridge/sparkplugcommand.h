#pragma once

#include <QByteArray>
#include <QStringList>

// What an NCMD payload asks of the edge node. The bridge takes a Rebirth
// request ("Node Control/Rebirth" = true) and nothing else; every other part
// of the payload is named so it can be logged.
namespace SparkplugCommand {

inline constexpr char RebirthMetric[] = "Node Control/Rebirth";

struct Reading
{
    bool rebirth = false;
    QStringList ignored; // what was not taken, one entry per part
};

Reading read(const QByteArray& payload);

} // namespace SparkplugCommand
