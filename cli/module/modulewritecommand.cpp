/*
 * Runs the write command from file to module. It loads the configuration file, opens the module at
 * the first address given, and stops before any transfer if the file does not suit the module's
 * type or if the user declines to write without a history entry. It then starts a WriteSequence
 * and runs a local event loop until the sequence hands back its result. The sequence calls back
 * with the differences, where the WriteRecord gathers the module's image and the changes and the
 * user is asked. It calls back after verification, where announceVerified decides whether to
 * restart, and it calls back at the end. After the loop, an outcome that reached the module is
 * added to the history, and report turns the result into console lines and an exit code.
 */
#include "modulewritecommand.h"

#include "moduleconfig.h"
#include "moduleexitcode.h"
#include "modulehistory.h"
#include "modulesession.h"
#include "settingcatalogue.h"
#include "settingscomparison.h"
#include "writebreak.h"
#include "writerecord.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSysInfo>

#include <pwd.h>
#include <unistd.h>

#include <algorithm>

namespace {
// Copies exactly t_dral_settings::Size bytes from the image's storage into a QByteArray, the form
// the sequence, the history and the catalogue code take.
QByteArray bytesOf(const t_dral_settings& image)
{
    return QByteArray(reinterpret_cast<const char*>(image.data()), t_dral_settings::Size);
}

// Renders a JSON value as text for the history. A string is used as it is, an array or object
// becomes compact JSON such as [1,2], and any other value goes through QVariant, so a number 5
// becomes "5" and a bool becomes "true".
QString valueText(const QJsonValue& v)
{
    if (v.isString())
        return v.toString();
    if (v.isArray() || v.isObject())
        return QString::fromUtf8(v.isArray() ? QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact)
                                             : QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact));
    return v.toVariant().toString();
}

// Takes the account name of the real user id from the password database, and falls back to the
// USER variable when that id has no entry.
QString loginName()
{
    if (const passwd* pw = getpwuid(getuid()))
        return QString::fromLocal8Bit(pw->pw_name);
    return qEnvironmentVariable("USER");
}

// What dral-module writes says of the outcome, as the history keeps it; empty
// when the write never reached the module.
QString outcomeText(const WriteSequence::Result& r)
{
    using Outcome = WriteSequence::Outcome;
    switch (r.outcome) {
    case Outcome::Verified:
        return QStringLiteral("verified");
    case Outcome::Restarted:
        return QStringLiteral("verified, restarted");
    case Outcome::RestartFailed:
        // The restart came after a good verification, so the text says both and adds the step's
        // message.
        return QStringLiteral("verified; the restart failed: ") + r.step.message;
    case Outcome::WriteFailed:
        return QStringLiteral("write failed: ") + r.step.message;
    case Outcome::ReadBackFailed:
        // Here the text is the fixed AfterCommit explanation rather than the step's message, the
        // same text that report prints for this outcome.
        return QStringLiteral("written, not read back: ") + WriteBreak::text(WriteBreak::AfterCommit);
    case Outcome::VerifyFailed:
        return QStringLiteral("verification failed");
    case Outcome::Cancelled:
    case Outcome::NothingToWrite:
    // These three outcomes give the empty text, and run takes empty to mean no history entry.
    case Outcome::ReadFailed:
        break;
    }
    return QString();
}
} // namespace

// Prints the module's address, the optional context and the result's message on one error line.
// The exit code comes from the result's kind, so a caller can write "return fail(...)".
int ModuleWriteCommand::fail(const ModuleSession& session, const ModuleResult& result, const QString& context)
{
    m_console.error(session.address().text() + ": " + context + result.message);
    return ModuleExitCode::of(result.kind);
}

// Only "y" or "yes" counts, after trimming and in any case. An empty line or the end of input
// means no, which matches the [y/N] default.
bool ModuleWriteCommand::confirmed()
{
    m_console.out << "Write these settings to the module? [y/N] ";
    m_console.out.flush();
    const QString answer = m_console.in.readLine().trimmed().toLower();
    return answer == "y" || answer == "yes";
}

int ModuleWriteCommand::run()
{
    ModuleConfig::FileContents file;
    QString error;
    // A file that cannot be loaded ends the command with FileError before any connection is
    // opened.
    if (!ModuleConfig::load(m_options.file, file, error)) {
        m_console.error(error);
        return ModuleExitCode::FileError;
    }

    // Only the first address is used.
    ModuleSession session(m_options.addresses.first(), m_options.timeoutMs);
    // A negative value keeps the session's own wait after a restart.
    if (m_console.restartWaitMs >= 0)
        session.setRestartWaitForTesting(m_console.restartWaitMs);
    // session.run drives the asynchronous open until it calls done, then returns its result.
    const ModuleResult opened = session.run([&](ModuleSession::Done done) { session.open(done); });
    if (!opened.ok())
        return fail(session, opened);
    const t_DRAL_Type type = session.moduleType();
    // An empty problem means the file holds an image this module type can take.
    const QString problem = file.typeProblem(type);
    if (!problem.isEmpty()) {
        // The article is chosen from the type, "an ICP" but "a REL", so the sentence reads right.
        m_console.error(QString("%1: the module is %2 %3 module, but %4; nothing written")
                            .arg(session.address().text(), type == DRAL_TYPE_ICP ? "an" : "a",
                                 ModuleConfig::typeName(type), problem));
        return ModuleExitCode::TypeMismatch;
    }

    // An engineer may need to write though the history cannot take the entry: asked, never silent.
    const QString historyPath = ModuleHistory::path(m_options);
    QString historyProblem;
    // The history is checked before the module is touched, so declining here leaves the module
    // unchanged. With --yes only the warning is printed and the write goes on.
    if (!ModuleHistory::writable(historyPath, historyProblem)) {
        m_console.error("warning: " + historyProblem);
        if (!m_options.yes) {
            m_console.out << "Write without keeping it in the history? [y/N] ";
            m_console.out.flush();
            const QString answer = m_console.in.readLine().trimmed().toLower();
            if (answer != "y" && answer != "yes") {
                m_console.error("not confirmed; nothing written");
                return ModuleExitCode::NotConfirmed;
            }
        }
    }

    // Takes the file's image for the module's type, the one typeProblem has just accepted.
    const t_dral_settings image = file.images.value(type);
    WriteSequence sequence(session);
    QEventLoop loop;
    WriteSequence::Result result;
    // The last callback sets finished and result. The loop below depends on both.
    bool finished = false;
    WriteRecord entry;
    entry.module = session.address().text(); // where it was written, whatever a restart changes
    // The first callback receives the differences between module and file. It records the before
    // image and each change, then passes confirm's answer back to the sequence.
    sequence.start(
        bytesOf(image),
        [&](const SettingsComparison& differences) {
            // The session's image at this point is what the module held before the write, so it
            // becomes the entry's before image.
            entry.before = WriteRecord::imageOf(bytesOf(*session.image()));
            // A row whose field is SettingId::Count covers reserved bytes that belong to no
            // setting, so it is named by its offset. Any other row is named by its catalogue path.
            // Each change carries the row's other value, then its mine value.
            for (const SettingDifference& row : differences.rows())
                entry.changes.append({row.field == SettingId::Count
                                          ? QString("reserved bytes from offset %1").arg(row.offset)
                                          : SettingCatalogue::path(row.instance()),
                                      valueText(row.other), valueText(row.mine)});
            return confirm(session, image);
        },
        [&](bool commChanged, const ModuleAddress& to) { return announceVerified(session, commChanged, to); },
        [&](const WriteSequence::Result& r) {
            // Copies the result before the callback's argument goes away, then stops the loop.
            result = r;
            finished = true;
            loop.quit();
        });
    // The loop is entered only while the result is still pending. If the sequence finished inside
    // start, quit() came before exec() and would not have stopped it, so exec is skipped.
    while (!finished)
        loop.exec();
    const QString outcome = outcomeText(result);
    // An empty outcome means the module was never written, so no history entry is made.
    if (!outcome.isEmpty()) {
        entry.time = QDateTime::currentDateTimeUtc();
        entry.user = loginName();
        entry.host = QSysInfo::machineHostName();
        entry.program = QStringLiteral("dral-module");
        entry.version = QCoreApplication::applicationVersion();
        entry.moduleType = ModuleConfig::typeName(type);
        entry.deviceName = session.deviceInfo();
        entry.firmware = session.firmwareVersion();
        entry.operation = m_options.restart ? QStringLiteral("write and restart") : QStringLiteral("write");
        // An after image exists only when the module was read back, which is not the case when the
        // write failed or the read-back failed.
        if (result.outcome != WriteSequence::Outcome::WriteFailed &&
            result.outcome != WriteSequence::Outcome::ReadBackFailed)
            entry.after = WriteRecord::imageOf(result.module);
        entry.sourceFile = QFileInfo(m_options.file).absoluteFilePath();
        // The hash covers the file as it is on disk now. If the file cannot be opened again,
        // sourceSha256 stays unset and the entry is still recorded.
        QFile source(m_options.file);
        if (source.open(QIODevice::ReadOnly))
            entry.sourceSha256 =
                QCryptographicHash::hash(source.readAll(), QCryptographicHash::Sha256).toHex();
        entry.reason = m_options.reason;
        entry.outcome = outcome;
        ModuleHistory(m_console, m_options).record(entry);
    }
    // The history is written first, so an entry exists even when the exit code reports a failure.
    return report(session, result);
}

// Lists the setting lines that differ, module first and file second. When the list is empty only
// reserved bytes differ, and a note says so rather than showing nothing. --yes accepts without
// asking.
bool ModuleWriteCommand::confirm(const ModuleSession& session, const t_dral_settings& image)
{
    const t_DRAL_Type type = session.moduleType();
    const QStringList lines = ModuleConfig::differences(*session.image(), image, type);
    m_console.out << "Changes on " << session.address().text() << " (" << ModuleConfig::typeName(type)
                  << "), module -> file:\n";
    for (const QString& line : lines)
        m_console.out << "  " << line << "\n";
    if (lines.isEmpty())
        m_console.out << "  (reserved bytes only)\n";
    return m_options.yes || confirmed();
}

// Its return value tells the sequence whether to restart the module: false when --restart was not
// given. A communication change is announced here because it only takes effect after a restart.
bool ModuleWriteCommand::announceVerified(const ModuleSession& session, bool commChanged,
                                          const ModuleAddress& restartAt)
{
    m_console.out << session.address().text() << ": written and verified\n";
    if (commChanged)
        m_console.out << session.address().text()
                      << ": the communication settings changed; they take effect after a restart\n";
    if (!m_options.restart)
        return false;
    m_console.out << session.address().text() << ": restarting";
    // A restart can leave the module answering at another address, for example after a new bus
    // address was written, and that address is printed.
    if (!(restartAt == session.address()))
        m_console.out << ", to answer at " << restartAt.text();
    m_console.out << "\n";
    m_console.out.flush();
    return true;
}

int ModuleWriteCommand::report(const ModuleSession& session, const WriteSequence::Result& result)
{
    using Outcome = WriteSequence::Outcome;
    const QString address = session.address().text();
    // Verified needs no line of its own because announceVerified already printed "written and
    // verified".
    switch (result.outcome) {
    case Outcome::Verified:
        return ModuleExitCode::Ok;
    case Outcome::Restarted:
        // The type and firmware are read from the session after the restart, which shows the
        // module answers again.
        m_console.out << address << ": answers after the restart ("
                      << ModuleConfig::typeName(session.moduleType()) << ", firmware \""
                      << session.firmwareVersion() << "\")\n";
        return ModuleExitCode::Ok;
    case Outcome::NothingToWrite:
        m_console.out << address << ": the module already holds this "
                      << ModuleConfig::typeName(session.moduleType()) << " configuration; nothing written\n";
        return ModuleExitCode::Ok;
    case Outcome::Cancelled:
        m_console.error("not confirmed; nothing written");
        return ModuleExitCode::NotConfirmed;
    case Outcome::ReadFailed:
    // A read or restart failure prints the step's own message with no context prefix.
    case Outcome::RestartFailed:
        return fail(session, result.step);
    case Outcome::WriteFailed:
        return fail(session, result.step, "write failed: ");
    case Outcome::ReadBackFailed:
        // The return value of fail is dropped so that the AfterCommit text follows, and the exit
        // code is VerifyFailed rather than the step's own code.
        fail(session, result.step, "written, but the image cannot be read back to verify it: ");
        m_console.error(address + ": " + WriteBreak::text(WriteBreak::AfterCommit));
        return ModuleExitCode::VerifyFailed;
    case Outcome::VerifyFailed: {
        t_dral_settings written, held;
        // Copies both byte arrays into images so that firstDifference can name the first setting
        // that differs. Each array must hold at least Size bytes.
        std::copy_n(result.written.constData(), t_dral_settings::Size, written.bytes.begin());
        std::copy_n(result.module.constData(), t_dral_settings::Size, held.bytes.begin());
        m_console.error(address + ": verify failed: the module holds " +
                        ModuleConfig::firstDifference(written, held, session.moduleType()));
        return ModuleExitCode::VerifyFailed;
    }
    }
    // Reached only for an outcome value that no case above names.
    return ModuleExitCode::TransferFailed;
}
