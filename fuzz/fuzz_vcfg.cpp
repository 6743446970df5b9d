#include "configfilerecord.h"
#include "configrecordscan.h"
#include "littleendian.h"
#include "vcfginfo.h"
#include "vcfgtool.h"

#include <QByteArray>
#include <QString>
#include <QTextStream>

#include <cstddef>
#include <cstdint>

namespace {
void dumpAndDescribe(const QByteArray& file)
{
    QString out, err;
    QTextStream outStream(&out), errStream(&err);
    VcfgTool(outStream, errStream).dumpBytes(file, QStringLiteral("input"));
    VcfgInfo::describe(file);
}

// The same bytes with the CRC of every whole record made good, so that
// mutations inside an image reach the settings getters instead of stopping
// at the CRC check. Empty when no CRC needed mending.
QByteArray withGoodCrcs(const QByteArray& file)
{
    QByteArray fixed;
    for (const ConfigRecordScan::Record& r : ConfigRecordScan::of(file).records) {
        if (!r.complete || r.crcGood)
            continue;
        if (fixed.isEmpty())
            fixed = QByteArray(file.constData(), file.size());
        auto* record = reinterpret_cast<quint8*>(fixed.data()) + r.offset;
        const int crcAt = int(r.size) - ConfigFileRecord::CrcSize;
        LittleEndian::setU32(record + crcAt, ConfigRecordScan::crc(record, crcAt));
    }
    return fixed;
}
} // namespace

// Any bytes as a configuration file: the record walk, the loader and the JSON dump.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // No copy: a read past the input is a read past libFuzzer's buffer.
    const QByteArray file = QByteArray::fromRawData(reinterpret_cast<const char*>(data), int(size));
    dumpAndDescribe(file);
    const QByteArray fixed = withGoodCrcs(file);
    if (!fixed.isEmpty())
        dumpAndDescribe(fixed);
    return 0;
}
