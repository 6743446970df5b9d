#pragma once

#include <QByteArray>
#include <QStringList>

// A readable account of the records of a configuration file.
namespace VcfgInfo {

struct Report
{
    QStringList lines;
    bool damaged = false; // a bad CRC, a cut record or a malformed header
};

Report describe(const QByteArray& file);

} // namespace VcfgInfo
