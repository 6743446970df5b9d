#pragma once

#include <QByteArray>
#include <QString>

// The short mark that identifies one settings image in the report's pages and files.
namespace ReportFingerprint {

// CRC-32 of the image as eight upper-case hexadecimal digits.
QString of(const QByteArray& image);

} // namespace ReportFingerprint
