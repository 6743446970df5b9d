#pragma once

#include <QByteArray>
#include <QString>

// The short mark by which a user tells settings images apart at a glance: the
// CRC-32 of the image as eight upper-case hexadecimal digits.
namespace ImageFingerprint {
QString of(const QByteArray& image);
} // namespace ImageFingerprint
