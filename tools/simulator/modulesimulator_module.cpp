// What the simulated module does with the requests it accepts: commands,
// image commit, restart and the waveform and spectrum windows.
#include "modulesimulator.h"

#include "interfacerecord.h"
#include "littleendian.h"
#include "moduleregisters.h"
#include "simwire.h"

#include <modbus.h>

#include <sys/socket.h>
#include <unistd.h>

namespace MR = ModuleRegisters;

namespace {
// Each register must equal two signature bytes, the first as the low byte. commandOf checks that
// regs holds exactly SignatureCount values before calling this.
bool isSignature(const QVector<quint16>& regs, const MR::Signature& signature)
{
    for (int k = 0; k < regs.size(); ++k) {
        if (regs[k] != quint16(signature[2 * k] | signature[2 * k + 1] << 8))
            return false;
    }
    return true;
}

QString ipText(const quint8* p)
{
    return QStringLiteral("%1.%2.%3.%4").arg(p[0]).arg(p[1]).arg(p[2]).arg(p[3]);
}
} // namespace

ModuleSimulator::Command ModuleSimulator::commandOf(const quint8* query, int length,
                                                    const SimRequest& req) const
{
    // Only a FnWriteRegisters request to Command or TestModeCommand is a command. Everything else
    // is None and gets the normal reply.
    if (req.function != MR::FnWriteRegisters || (req.reg != MR::Command && req.reg != MR::TestModeCommand))
        return Command::None;
    // A wrong count, or fewer data words than declared, is Refused, which answer turns into an
    // illegal-data-value exception.
    if (req.count != MR::SignatureCount)
        return Command::Refused;
    const QVector<quint16> regs = SimWire::writtenValues(query, length, req);
    if (regs.size() != int(MR::SignatureCount))
        return Command::Refused;
    // TestModeCommand accepts only its own signature, while Command accepts the restart, boot and
    // start-application signatures.
    if (req.reg == MR::TestModeCommand)
        return isSignature(regs, MR::TestModeSignature) ? Command::TestMode : Command::Refused;
    if (isSignature(regs, MR::RestartSignature))
        return Command::Restart;
    if (isSignature(regs, MR::BootSignature))
        return Command::Boot;
    if (isSignature(regs, MR::StartAppSignature))
        return Command::StartApp;
    return Command::Refused;
}

bool ModuleSimulator::isImageWrite(const SimRequest& req)
{
    // Only the start register is tested, so a write that begins inside the image area but runs
    // past its end still counts as an image write; afterWrite stops marking at the image end.
    return req.function == MR::FnWriteRegisters && req.reg >= MR::SettingsWrite &&
           req.reg < MR::SettingsWrite + t_dral_settings::RegisterCount;
}

void ModuleSimulator::afterWrite(const SimRequest& req)
{
    const unsigned imageEnd = MR::SettingsWrite + t_dral_settings::RegisterCount;
    if (isImageWrite(req)) {
        // The first chunk starts a new image: marks left by an earlier, unfinished one do not count.
        if (req.reg == MR::SettingsWrite)
            std::fill(m_staged.begin(), m_staged.end(), false);
        // Marks every register the write covers: 10 registers starting at SettingsWrite + 5 mark
        // flags 5 to 14.
        for (unsigned r = req.reg; r < req.reg + req.count && r < imageEnd; ++r)
            m_staged[r - MR::SettingsWrite] = true;
        return;
    }
    // Committing takes two writes: CommitWord1 arms, then CommitWord2 commits. Any other word, or
    // CommitWord2 when not armed, disarms.
    if (req.reg == MR::Commit && req.count == 2) {
        const quint16* words = m_map->tab_registers + MR::Commit - 1;
        // Low word first, as in the information blocks.
        const quint32 word = quint32(words[0]) | quint32(words[1]) << 16;
        if (word == MR::CommitWord1) {
            m_commitArmed = true;
        } else if (word == MR::CommitWord2 && m_commitArmed) {
            commit();
        } else {
            m_commitArmed = false;
        }
        return;
    }
    // Any other write of at least two registers to a request window remembers its channel and id
    // or type for the information blocks.
    const quint16* header = m_map->tab_registers + req.reg - 1;
    if (req.reg == MR::WaveformRequest && req.count >= 2)
        std::copy(header, header + 2, m_waveformSelect);
    else if (req.reg == MR::SpectrRequest && req.count >= 2)
        std::copy(header, header + 2, m_spectrumSelect);
}

// Takes over the written image, but only a whole one.
void ModuleSimulator::commit()
{
    m_commitArmed = false;
    // If any register is still unwritten, the commit is dropped. The armed flag is cleared, but
    // the staged marks stay.
    if (std::find(m_staged.begin(), m_staged.end(), false) != m_staged.end())
        return;
    std::fill(m_staged.begin(), m_staged.end(), false);

    t_dral_settings next;
    next.fromRegisters(m_map->tab_registers + MR::SettingsWrite - 1);
    // The communication bytes are 8 bytes starting at IpAddress plus the 2 port bytes. Any
    // difference sets m_commChanged.
    const auto commBytes = [](const t_dral_settings& image) {
        return QByteArray(reinterpret_cast<const char*>(image.data() + InterfaceRecord::IpAddress), 8) +
               QByteArray(reinterpret_cast<const char*>(image.data() + InterfaceRecord::Port), 2);
    };
    m_commChanged = commBytes(next) != commBytes(m_image) ? 1 : 0;
    if (m_commChanged) {
        const QString address = ipText(next.data() + InterfaceRecord::IpAddress);
        // An address outside 127.x leaves m_nextAddress empty, so after the restart the simulator
        // keeps listening where it was.
        m_nextAddress = address.startsWith(QLatin1String("127.")) ? address : QString();
        // A zero port here is skipped by finishRestart, which then keeps the current port.
        m_nextPort = LittleEndian::u16(next.data() + InterfaceRecord::Port);
    }
    m_image = next;
    ++m_commits;
}

void ModuleSimulator::beginRestart()
{
    // Runs on the server thread, which owns the sockets, so they are closed before the mutex is
    // taken.
    for (int fd : m_clients)
        ::close(fd);
    m_clients.clear();
    m_open = 0;
    closeListener();
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_restarts;
    m_restarting = true;
    // serve compares this deadline against the clock on each pass and finishes the restart once it
    // has passed.
    m_restartUntil = std::chrono::steady_clock::now() + std::chrono::milliseconds(m_restartDelayMs);
}

void ModuleSimulator::finishRestart()
{
    // Back in work mode with the commit disarmed; the address and port committed before the
    // restart take effect when serve next calls listen.
    m_restarting = false;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_mode = MR::WorkMode;
    m_commitArmed = false;
    if (!m_nextAddress.isEmpty())
        m_address = m_nextAddress;
    if (m_nextPort)
        m_port = m_nextPort;
    m_nextAddress.clear();
    m_nextPort = 0;
}

// Function 23 on a sample window: echo the header, then the requested samples.
void ModuleSimulator::sendSampleChunk(int fd, const quint8* query, int length, const SimRequest& req,
                                      bool wrongEcho)
{
    // Larger reads are refused with an exception before any header is parsed.
    if (req.count > MR::MaxReadCount) {
        modbus_reply_exception(m_ctx, query, MODBUS_EXCEPTION_ILLEGAL_DATA_VALUE);
        return;
    }
    QVector<quint16> header = SimWire::writtenValues(query, length, req);
    // Padding with zeros gives every header its four words, even when fewer were written.
    header.resize(4);
    const bool waveform = req.writeReg == MR::WaveformRequest;
    const int ch = header[0];
    const unsigned select = header[1];
    // Low word first: header words 5 and 1 give offset 65541.
    const quint32 offset = quint32(header[2]) | quint32(header[3]) << 16;
    const quint32 count = waveform ? m_samples.waveformCount(ch) : m_samples.spectrumCount(ch);
    if (wrongEcho)
        header[2] = quint16(header[2] + 1);

    QByteArray pdu;
    pdu.append(char(req.function));
    pdu.append(char(2 * req.count));
    const auto put = [&pdu](quint16 v) {
        pdu.append(char(v >> 8)).append(char(v & 0xFF));
    };
    // The first four registers echo the header. Each sample after them fills two registers, low
    // word first. Example: offset 100 and 10 registers give samples 100, 101 and 102 in registers
    // 4 to 9; indexes at or past the channel's count read as 0.
    for (unsigned k = 0; k < req.count; ++k) {
        if (k < 4) {
            put(header[int(k)]);
            continue;
        }
        const quint32 index = offset + (k - 4) / 2;
        quint32 sample = 0;
        if (index < count)
            sample = waveform ? m_samples.waveformSample(ch, select, index)
                              : m_samples.spectrumSample(ch, select, index);
        put((k - 4) % 2 == 0 ? quint16(sample & 0xFFFF) : quint16(sample >> 16));
    }
    SimWire::sendPdu(fd, query, pdu);
}
