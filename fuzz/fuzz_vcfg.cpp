#include "vcfginfo.h"
#include "vcfgtool.h"

#include <QByteArray>
#include <QString>
#include <QTextStream>

#include <cstddef>
#include <cstdint>

// Any bytes as a configuration file: the record walk, the loader and the JSON dump.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // No copy: a read past the input is a read past libFuzzer's buffer.
    const QByteArray file = QByteArray::fromRawData(reinterpret_cast<const char*>(data), int(size));
    QString out, err;
    QTextStream outStream(&out), errStream(&err);
    VcfgTool(outStream, errStream).dumpBytes(file, QStringLiteral("input"));
    VcfgInfo::describe(file);
    return 0;
}
