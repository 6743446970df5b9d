/*
 * Hands back ImageFingerprint::of, the same mark that ReportIdentity::of stores.
 */
#include "reportfingerprint.h"

#include "imagefingerprint.h"

namespace ReportFingerprint {

QString of(const QByteArray& image)
{
    return ImageFingerprint::of(image);
}

} // namespace ReportFingerprint
