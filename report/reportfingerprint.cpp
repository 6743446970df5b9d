#include "reportfingerprint.h"

#include <zlib.h>

namespace ReportFingerprint {

QString of(const QByteArray& image)
{
    const auto data = reinterpret_cast<const Bytef*>(image.constData());
    const quint32 crc = quint32(crc32(crc32(0L, Z_NULL, 0), data, uInt(image.size())));
    return QString("%1").arg(crc, 8, 16, QLatin1Char('0')).toUpper();
}

} // namespace ReportFingerprint
