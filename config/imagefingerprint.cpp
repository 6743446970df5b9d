/*
 * Formats the CRC-32 of a whole image as eight upper-case hex digits, zero-padded, so 0x1A2B
 * becomes 00001A2B.
 */
#include "imagefingerprint.h"

#include "configrecordscan.h"

namespace ImageFingerprint {

QString of(const QByteArray& image)
{
    const quint32 crc =
        ConfigRecordScan::crc(reinterpret_cast<const quint8*>(image.constData()), image.size());
    return QStringLiteral("%1").arg(crc, 8, 16, QLatin1Char('0')).toUpper();
}

} // namespace ImageFingerprint
