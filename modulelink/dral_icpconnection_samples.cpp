// Waveform and spectrum reading of the connection worker.
#include "dral_icpconnection.h"

#include "modulelinklog.h"
#include "moduleregisters.h"

#include <algorithm>

namespace MR = ModuleRegisters;

namespace {
// The four header registers are channel, selector, and the 32-bit sample offset split low then
// high, in the order built into `header` below.
constexpr int kHeaderCount = 4; // channel, id or type, offset low, offset high
constexpr int kCountOffset = 4; // byte offset of the sample count in the information block
} // namespace

// The two register windows of one kind of record: `request` takes the header and returns each
// chunk, and `info` holds the information block, which is read once before any chunk.
struct Dral_ICPConnection::SampleWindow
{
    unsigned request;
    unsigned info;
};

// Returns whether the request header was accepted; `complete` tells whether every sample arrived.
bool Dral_ICPConnection::readSamples(const SampleWindow& window, int ch, unsigned sel, SampleRecord& record,
                                     bool& complete)
{
    complete = false;
    // The first write carries offset 0. Only its acceptance decides the return value; every later
    // failure returns true with `complete` still false.
    quint16 header[kHeaderCount] = {quint16(ch), quint16(sel), 0, 0};
    if (!regsWrite(window.request, kHeaderCount, header))
        return false;

    quint16 info[MR::InfoCount];
    if (!regsRead(window.info, MR::InfoCount, info))
        return true;
    MR::unpackRegisters(info, MR::InfoCount, record.info.data());
    // The count sits in registers 2 and 3, low register first. For example, info[2] = 0x0010 and
    // info[3] = 0x0001 give 0x00010010, which is 65552 samples.
    const quint32 count = quint32(info[kCountOffset / 2]) | quint32(info[kCountOffset / 2 + 1]) << 16;
    if (count > MaxSampleCount) {
        qCWarning(lcModuleLink) << "module announced" << count << "samples, more than" << MaxSampleCount;
        return true;
    }
    // Sized before the loop so that each chunk can fill its slots by index; the samples stay zero
    // where no chunk arrived.
    record.samples.resize(int(count));

    quint16 reply[kHeaderCount + 2 * SamplesPerRequest];
    for (quint32 offset = 0; offset < count;) {
        // Each chunk asks for at most SamplesPerRequest samples, so the last chunk takes only what
        // remains.
        const int n = int(qMin<quint32>(count - offset, SamplesPerRequest));
        header[2] = quint16(offset & 0xFFFF);
        header[3] = quint16(offset >> 16);
        const int replyCount = kHeaderCount + 2 * n;
        // One combined write-and-read on the same window sends the header with this offset and
        // gets back the echoed header followed by two registers per sample.
        if (!regsRW(window.request, kHeaderCount, header, window.request, unsigned(replyCount), reply))
            return true;
        // The echo must repeat channel, selector and offset exactly, so that samples are never
        // stored at the wrong place.
        if (!std::equal(header, header + kHeaderCount, reply)) {
            qCDebug(lcModuleLink) << "sample chunk echo does not match its request at offset" << offset;
            return true;
        }
        for (int i = 0; i < n; ++i) {
            const quint16* sample = reply + kHeaderCount + 2 * i;
            // Each sample spans two registers, low word first.
            record.samples[int(offset) + i] = quint32(sample[0]) | quint32(sample[1]) << 16;
        }
        offset += quint32(n);
    }
    complete = true;
    return true;
}

bool Dral_ICPConnection::readWaveform(int ch, unsigned id)
{
    beginOp(ModuleOp::ReadWaveform);
    auto record = QSharedPointer<Waveform>::create();
    bool complete = false;
    const bool accepted = readSamples({MR::WaveformRequest, MR::WaveformInfo}, ch, id, *record, complete);
    // A partly read record is dropped; only a complete one reaches listeners.
    if (complete)
        emit waveformReceived(record);
    endOp(ModuleOp::ReadWaveform, accepted);
    // Emitted on every outcome, after the operation has ended.
    emit opWfReadFinish(opWaveformRead(), unsigned(ch));
    return accepted;
}

bool Dral_ICPConnection::readSpectr(int ch, unsigned type)
{
    beginOp(ModuleOp::ReadSpectrum);
    auto record = QSharedPointer<Spectr>::create();
    bool complete = false;
    const bool accepted = readSamples({MR::SpectrRequest, MR::SpectrInfo}, ch, type, *record, complete);
    if (complete)
        emit spectrReceived(record);
    endOp(ModuleOp::ReadSpectrum, accepted);
    emit opSpectrReadFinish(opSpectrRead(), unsigned(ch), type);
    return accepted;
}
