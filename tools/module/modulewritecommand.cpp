/*
 * Writes a configuration file to one module and proves the write. It loads the file, opens a
 * session at the first address given, and refuses a file that does not fit the module's type. It
 * reads the module's image and exits early when the bytes already match. Otherwise it lists the
 * changes, asks unless told yes, writes, reads the image back to verify it, and restarts the
 * module if asked. Each step is a blocking ModuleSession::run, and any failed result ends the
 * command through fail, whose exit code comes from the result's kind.
 */
#include "modulewritecommand.h"

#include "interfacerecord.h"
#include "littleendian.h"
#include "moduleconfig.h"
#include "moduleexitcode.h"
#include "modulesession.h"
#include "writebreak.h"

namespace {
QString ipText(const quint8* p)
{
    return QString("%1.%2.%3.%4").arg(p[0]).arg(p[1]).arg(p[2]).arg(p[3]);
}
} // namespace

// The context only prefixes the message; the exit code depends on the result's kind alone.
int ModuleWriteCommand::fail(const ModuleSession& session, const ModuleResult& result, const QString& context)
{
    m_console.error(session.address().text() + ": " + context + result.message);
    return ModuleExitCode::of(result.kind);
}

bool ModuleWriteCommand::confirmed()
{
    m_console.out << "Write these settings to the module? [y/N] ";
    m_console.out.flush();
    // Case and surrounding spaces are ignored, and only "y" or "yes" counts, so an empty line or
    // the end of input means no.
    const QString answer = m_console.in.readLine().trimmed().toLower();
    return answer == "y" || answer == "yes";
}

int ModuleWriteCommand::run()
{
    ModuleConfig::FileContents file;
    QString error;
    if (!ModuleConfig::load(m_options.file, file, error)) {
        m_console.error(error);
        return ModuleExitCode::FileError;
    }

    // Only the first address is used, even when several are given.
    ModuleSession session(m_options.addresses.first(), m_options.timeoutMs);
    // A negative wait keeps the session's own restart wait.
    if (m_console.restartWaitMs >= 0)
        session.setRestartWaitForTesting(m_console.restartWaitMs);
    ModuleResult result = session.run([&](ModuleSession::Done done) { session.open(done); });
    if (!result.ok())
        return fail(session, result);
    // The type is checked before anything is read, so a mismatched file is never compared or
    // written.
    const t_DRAL_Type type = session.moduleType();
    const QString typeName = ModuleConfig::typeName(type);
    const QString problem = file.typeProblem(type);
    if (!problem.isEmpty()) {
        m_console.error(
            QString("%1: the module is %2 %3 module, but %4; nothing written")
                .arg(session.address().text(), type == DRAL_TYPE_ICP ? "an" : "a", typeName, problem));
        return ModuleExitCode::TypeMismatch;
    }
    result = session.run([&](ModuleSession::Done done) { session.readImage(done); });
    if (!result.ok())
        return fail(session, result);

    // The file's image for this type is copied into a shared pointer, which writeImage needs to
    // hand the image to the worker thread.
    const auto image = QSharedPointer<t_dral_settings>::create(file.images.value(type));
    // The comparison covers every byte, reserved ones included; on a match the command returns Ok
    // without restarting, even when a restart was asked for.
    if (session.image()->bytes == image->bytes) {
        m_console.out << session.address().text() << ": the module already holds this " << typeName
                      << " configuration; nothing written\n";
        return ModuleExitCode::Ok;
    }
    const QStringList lines = ModuleConfig::differences(*session.image(), *image, type);
    m_console.out << "Changes on " << session.address().text() << " (" << typeName << "), module -> file:\n";
    for (const QString& line : lines)
        m_console.out << "  " << line << "\n";
    // The bytes differ but no named field does, so only bytes that differences leaves out have
    // changed.
    if (lines.isEmpty())
        m_console.out << "  (reserved bytes only)\n";
    if (!m_options.yes && !confirmed()) {
        m_console.error("not confirmed; nothing written");
        return ModuleExitCode::NotConfirmed;
    }

    result = session.run([&](ModuleSession::Done done) { session.writeImage(image, done); });
    if (!result.ok())
        return fail(session, result, "write failed: ");
    // The flag is taken right after the write, ahead of the read-back operation.
    const bool commChanged = session.commSettingsChanged();
    result = session.run([&](ModuleSession::Done done) { session.readImage(done); });
    if (!result.ok()) {
        // The exit code from fail is dropped here: a failed read-back always gives VerifyFailed,
        // whatever the result's kind.
        fail(session, result, "written, but the image cannot be read back to verify it: ");
        m_console.error(session.address().text() + ": " + WriteBreak::text(WriteBreak::AfterCommit));
        return ModuleExitCode::VerifyFailed;
    }
    const QString difference = ModuleConfig::firstDifference(*image, *session.image(), type);
    if (!difference.isEmpty()) {
        m_console.error(session.address().text() + ": verify failed: the module holds " + difference);
        return ModuleExitCode::VerifyFailed;
    }
    m_console.out << session.address().text() << ": written and verified\n";
    if (commChanged)
        m_console.out << session.address().text()
                      << ": the communication settings changed; they take effect after a restart\n";
    // The restart runs only when the options ask for it, and only after a successful verify.
    return m_options.restart ? restart(session, *image) : ModuleExitCode::Ok;
}

int ModuleWriteCommand::restart(ModuleSession& session, const t_dral_settings& written)
{
    // The session's current address is kept unless the write changed the communication settings.
    // In that case host and port come from the written image, the port as little-endian, so bytes
    // 0xF6 0x01 give 502.
    ModuleAddress to = session.address();
    if (session.commSettingsChanged()) {
        to.host = ipText(written.data() + InterfaceRecord::IpAddress);
        to.port = LittleEndian::u16(written.data() + InterfaceRecord::Port);
    }
    m_console.out << session.address().text() << ": restarting";
    // The target is named only when it differs from the current address.
    if (!(to == session.address()))
        m_console.out << ", to answer at " << to.text();
    m_console.out << "\n";
    // The flush makes the line show before the blocking restart begins.
    m_console.out.flush();
    const ModuleResult result = session.run([&](ModuleSession::Done done) { session.restart(to, done); });
    if (!result.ok())
        return fail(session, result);
    // The type and firmware are those the module reports when the session reconnects at the target
    // address.
    m_console.out << to.text() << ": answers after the restart ("
                  << ModuleConfig::typeName(session.moduleType()) << ", firmware \""
                  << session.firmwareVersion() << "\")\n";
    return ModuleExitCode::Ok;
}
