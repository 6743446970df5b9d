/*
 * Feeds arbitrary bytes to FwtoolLineReader piece by piece, checks every line it hands back and
 * the FwtoolOutRecord parsed from that line against fixed bounds, and traps on the first breach so
 * the fuzzer records the input.
 */
#include "fwtoollinereader.h"
#include "fwtooloutrecord.h"

#include <cstddef>
#include <cstdint>

namespace {

void check(bool ok)
{
    if (!ok)
        __builtin_trap();
}

// Each line is decoded as UTF-8 and trimmed before it is parsed. The bound to check against is
// passed in from the reader itself.
void checkLine(const FwtoolLineReader::Line& line, int maxLineBytes)
{
    check(line.text.size() <= maxLineBytes && line.cutBytes >= 0);
    const FwtoolOutRecord record(QString::fromUtf8(line.text.constData(), line.text.size()).trimmed());
    check(!record.stage().isEmpty() == !record.kind().isEmpty());
    check(!record.stage().isEmpty() || record.params().isEmpty());
    check(!record.stage().contains(QLatin1Char(':')) && !record.kind().contains(QLatin1Char(':')));
    const int progress = record.progressValue();
    check(progress == -1 || (progress >= 5 && progress <= 90));
    check(record.kind() == QLatin1String("error") || record.errorCode() == 0);
    // The three text accessors are called only to run them: nothing checks their results, so only
    // a crash or sanitizer report inside them shows here.
    record.stageText();
    record.errorTypeText();
    record.errorCodeText();
}

} // namespace

// Any bytes as the firmware tool's standard output, delivered in pieces whose
// sizes the first byte chooses: line splitting with its bound, and every
// record accessor the dialog uses.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    // Piece sizes run from 1 to 64. For example, a first byte of 70 gives 1 + 70 % 64 = 7, so the
    // rest arrives 7 bytes at a time, which splits lines across append() calls.
    const int piece = 1 + data[0] % 64;
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), int(size - 1));
    FwtoolLineReader reader(256);
    for (int pos = 0; pos < bytes.size(); pos += piece) {
        for (const FwtoolLineReader::Line& line : reader.append(bytes.mid(pos, piece)))
            checkLine(line, reader.maxLineBytes());
        // After each piece the reader may hold at most one line's bound, so a long run without a
        // newline cannot grow its buffer.
        check(reader.pendingBytes() <= reader.maxLineBytes());
    }
    for (const FwtoolLineReader::Line& line : reader.finish())
        checkLine(line, reader.maxLineBytes());
    // finish() must hand back everything still pending.
    check(reader.pendingBytes() == 0);
    return 0;
}
