/*
 * Writes the records of a firmware update to m_out as "stage:kind[:param...]" lines and returns an
 * exit code, with the mode deciding how the run goes wrong. run walks the stages in order and
 * fails through fail(), which writes an error record and passes on the exit code. writeFirmware
 * emits the progress records and, at the halfway step, brings in the error or misbehaving modes.
 * garbage() and the longline mode put malformed output on the stream. When an address is given,
 * BootloaderClient checks the module's mode over Modbus and restarts its application at the end.
 */
#include "standinupdate.h"

#include "bootloaderclient.h"

#include <QFile>
#include <QThread>

#include <csignal>

namespace {
constexpr int kProgressSteps = 10;
constexpr int kHangLimitMs = 10 * 60 * 1000; // a forgotten hang ends by itself

struct ModeName
{
    const char* name;
    StandInUpdate::Mode mode;
};

const ModeName kModes[] = {
    {"success", StandInUpdate::Mode::Success},   {"error", StandInUpdate::Mode::Error},
    {"exit", StandInUpdate::Mode::Exit},         {"crash", StandInUpdate::Mode::Crash},
    {"hang", StandInUpdate::Mode::Hang},         {"garbage", StandInUpdate::Mode::Garbage},
    {"longline", StandInUpdate::Mode::LongLine}, {"flood", StandInUpdate::Mode::Flood},
    {"endless", StandInUpdate::Mode::Endless},
};

// A value cannot hold the field separator.
QString fieldText(QString text)
{
    // An error text such as "a:b" becomes "a b", so it stays one field on one line.
    return text.replace(QLatin1Char(':'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
}
} // namespace

StandInUpdate::StandInUpdate(const FwtoolOptions& options, std::FILE* out) : m_options(options), m_out(out) {}

bool StandInUpdate::modeFromName(const QString& name, Mode& mode)
{
    // An unset DRAL_FWTOOL_MODE reads as an empty name and selects Success.
    if (name.isEmpty()) {
        mode = Mode::Success;
        return true;
    }
    for (const ModeName& m : kModes) {
        if (name == QLatin1String(m.name)) {
            mode = m.mode;
            return true;
        }
    }
    return false;
}

void StandInUpdate::raw(const QByteArray& bytes)
{
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), m_out);
    // Flushing after each write lets a reader see every record, and every partial line, as soon as
    // it is written.
    std::fflush(m_out);
}

void StandInUpdate::record(const char* stage, const char* kind, const QStringList& params)
{
    QStringList fields{QLatin1String(stage), QLatin1String(kind)};
    fields += params;
    raw(fields.join(QLatin1Char(':')).toUtf8() + '\n');
}

void StandInUpdate::pause(int ms) const
{
    if (ms > 0)
        QThread::msleep(ulong(ms));
}

void StandInUpdate::step(const char* stage)
{
    record(stage, "start");
    pause(m_stepMs);
    record(stage, "done");
}

int StandInUpdate::fail(const char* stage, const char* type, int code, const QString& text, int exitCode)
{
    record(stage, "error",
           {QStringLiteral("err_type=") + QLatin1String(type), QStringLiteral("err_code=%1").arg(code),
            QStringLiteral("err_str=") + fieldText(text)});
    return exitCode;
}

int StandInUpdate::run()
{
    // Command-line errors are reported before anything else and end the run with exit code 1.
    if (m_options.errorCode)
        return fail("check_params", "utility", m_options.errorCode, m_options.errorText, 1);
    step("check_params");

    QFile firmware(m_options.firmwareFile);
    if (!firmware.open(QIODevice::ReadOnly))
        return fail("check_params", "utility", -4, m_options.firmwareFile, 4);
    const qint64 size = firmware.size();
    if (size <= 0)
        return fail("check_params", "device", -1002, m_options.firmwareFile, 5);
    if (m_mode == Mode::Garbage)
        garbage();

    record("open_device", "start");
    BootloaderClient module;
    const bool remote = !m_options.httpAddress.isEmpty();
    if (remote && !module.open(m_options.httpAddress, m_modbusPort))
        return fail("open_device", "interface", -9, m_options.httpAddress, 9);
    // Exit mode returns 3 right after "open_device:start", with no done or error record to follow
    // it.
    if (m_mode == Mode::Exit)
        return 3;
    record("open_device", "done");
    step("check_info");

    record("get_devmode", "start");
    // Without a module address the mode check passes, since bootMode stays true.
    bool bootMode = true;
    if (remote && !module.inBootLoader(bootMode))
        return fail("get_devmode", "interface", -106, m_options.httpAddress, 10);
    record("get_devmode", "done");
    record("check_devmode", "start");
    if (!bootMode)
        return fail("check_devmode", "device", -13, m_options.httpAddress, 13);
    record("check_devmode", "done");
    step("get_bootver");
    step("check_bootver");
    if (m_mode == Mode::LongLine)
        raw(QByteArray(m_longLineBytes, 'x') + '\n');

    const int written = writeFirmware(size);
    // A non-zero value is already the exit code of a failure that has been reported.
    if (written)
        return written;
    step("write_sign");
    if (m_options.recovery)
        step("recovery");

    record("start_app", "start");
    if (remote && !module.startApplication())
        return fail("start_app", "interface", -107, m_options.httpAddress, 11);
    if (m_mode == Mode::Garbage)
        raw("start_app:done"); // the last record without its line end
    else
        record("start_app", "done");
    return 0;
}

int StandInUpdate::writeFirmware(qint64 size)
{
    record("write_firmware", "start");
    for (int k = 0; k <= kProgressSteps; ++k) {
        // Progress goes in tenths: for a 1005-byte file, k = 5 gives cpl_size 502 after integer
        // division, and k runs to 10 so the last record shows the full size.
        const qint64 done = size * k / kProgressSteps;
        record("write_firmware", "progress",
               {QStringLiteral("cpl_size=%1").arg(done), QStringLiteral("full_size=%1").arg(size)});
        pause(m_stepMs);
        // Faults are brought in only at the halfway record, k = 5, after its pause.
        if (k != kProgressSteps / 2)
            continue;
        if (m_mode == Mode::Error) {
            // The exit code of this first error is discarded; the run goes on to a failed recovery
            // and ends with 5.
            fail("write_firmware", "device", -1005, QStringLiteral("flash sector %1").arg(k), 0);
            record("recovery", "start");
            return fail("recovery", "device", -1234, QStringLiteral("Reserve copy damaged"), 5);
        }
        if (m_mode == Mode::Crash || m_mode == Mode::Hang || m_mode == Mode::Flood || m_mode == Mode::Endless)
            misbehave();
    }
    record("write_firmware", "done");
    return 0;
}

// Output that ends the run the hard way; a closed pipe ends the endless ones.
void StandInUpdate::misbehave()
{
    switch (m_mode) {
    case Mode::Crash:
        // SIGKILL cannot be caught, so the process ends here.
        std::raise(SIGKILL);
        break;
    case Mode::Flood:
        for (;;)
            raw("write_firmware:progress:cpl_size=1:full_size=2\nflood \x01\x02\xff line\n");
    case Mode::Endless:
        raw("write_firmware:progress:cpl_size=");
        for (;;)
            raw(QByteArray(4096, '7'));
    default:
        break;
    }
    // Hang reaches this point through default and sleeps up to ten minutes; std::_Exit then ends
    // the process without running exit handlers or flushing streams.
    pause(kHangLimitMs);
    std::_Exit(1);
}

void StandInUpdate::garbage()
{
    raw(QByteArray("\x01\x02\xff\xfe binary\n", 12));
    raw("::::\n");
    raw("   \n");
    raw("stage_only\n");
    // The explicit length keeps the embedded NUL byte, where the C-string constructor would stop.
    raw(QByteArray("nul\0inside:start\n", 17));
    raw("\xc3\x28 not utf-8:start\n");
    raw("write_firmware:progress:cpl_size=abc:full_size=100\n");
    raw("write_firmware:progress:cpl_size=5:full_size=0\n");
    raw("open_device:error:err_type=alien:err_code=-77777:err_str=made up\n");
    // One record in two pieces, with a Windows line end.
    raw("check_info:st");
    // The pause makes a reader receive the record in two pieces.
    pause(m_stepMs);
    raw("art\r\n");
}
