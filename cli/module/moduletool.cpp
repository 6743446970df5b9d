/*
 * Dispatches a parsed dral-module command; info, read and diff are carried out here, while scan,
 * write, history and backup go to their own command classes. open and readImage each run one
 * ModuleSession step to its end, print any failure with the address in front and return the exit
 * code of the result. read and diff therefore chain them with "if (const int code = ...)" and stop
 * at the first code that is not zero. info asks all addresses through ModuleBatch and keeps the
 * code of the first failure. diff compares the module's image with the file's record for the
 * module's own type.
 */
#include "moduletool.h"

#include "modulebackupcommand.h"
#include "modulebatch.h"
#include "moduleconfig.h"
#include "moduleexitcode.h"
#include "modulehistory.h"
#include "moduleregisters.h"
#include "modulescancommand.h"
#include "modulesession.h"
#include "modulewritecommand.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
QJsonObject infoJson(const ModuleBatch::Outcome& o, bool identified)
{
    QJsonObject json{{"address", o.address.text()}, {"ok", identified}};
    if (identified) {
        json["type"] = ModuleConfig::typeName(o.type);
        json["typeName"] = o.deviceName;
        json["device"] = o.deviceInfo;
        json["firmware"] = o.firmware;
        json["mode"] = o.mode;
        // workMode is true only for the one mode value ModuleRegisters::WorkMode.
        json["workMode"] = o.mode == ModuleRegisters::WorkMode;
    } else {
        json["error"] = o.result.message;
        // The code given here is the one the process would exit with for this failure alone.
        json["exitCode"] = ModuleExitCode::of(o.result.kind);
    }
    return json;
}
} // namespace

int ModuleTool::run(const QStringList& args)
{
    QString error;
    if (!m_options.parse(args, error)) {
        // Every parse failure exits with Usage, the hint appended to the message.
        m_console.error(error + " (dral-module --help shows the usage)");
        return ModuleExitCode::Usage;
    }
    if (m_options.command == "help") {
        m_console.out << ModuleOptions::usage();
        return ModuleExitCode::Ok;
    }
    if (m_options.command == "version") {
        m_console.out << "dral-module " << QCoreApplication::applicationVersion() << "\n";
        return ModuleExitCode::Ok;
    }
    if (m_options.command == "info")
        return info();
    if (m_options.command == "read")
        return read();
    if (m_options.command == "diff")
        return diff();
    if (m_options.command == "scan")
        return ModuleScanCommand(m_console, m_options).run();
    if (m_options.command == "write")
        return ModuleWriteCommand(m_console, m_options).run();
    if (m_options.command == "history")
        return ModuleHistory(m_console, m_options).run();
    // The only command left after parse's checks is backup.
    return ModuleBackupCommand(m_console, m_options).run();
}

int ModuleTool::open(ModuleSession& session)
{
    // session.run returns once the step has called done; the lambda holds session by reference,
    // which lives through the call.
    const ModuleResult result = session.run([&](ModuleSession::Done done) { session.open(done); });
    if (!result.ok())
        m_console.error(session.address().text() + ": " + result.message);
    // ModuleResult::Ok maps to 0, so a success returns 0 and the caller carries on.
    return ModuleExitCode::of(result.kind);
}

int ModuleTool::readImage(ModuleSession& session)
{
    const ModuleResult result = session.run([&](ModuleSession::Done done) { session.readImage(done); });
    if (!result.ok())
        m_console.error(session.address().text() + ": " + result.message);
    return ModuleExitCode::of(result.kind);
}

int ModuleTool::info()
{
    ModuleBatch batch(m_options.addresses, m_options.jobs, m_options.timeoutMs, false);
    const QVector<ModuleBatch::Outcome> outcomes = batch.run(nullptr);
    int exitCode = ModuleExitCode::Ok;
    QJsonArray json;
    for (const ModuleBatch::Outcome& o : outcomes) {
        // A module outside work mode is still identified: its mode is what info reports.
        const bool identified = o.result.ok() || o.result.kind == ModuleResult::NotInWorkMode;
        if (m_options.json)
            json.append(infoJson(o, identified));
        if (!identified) {
            m_console.error(o.address.text() + ": " + o.result.message);
            // Only the first failure's code is kept: a module that is unreachable and a later one
            // of an unsupported type give 4.
            if (exitCode == ModuleExitCode::Ok)
                exitCode = ModuleExitCode::of(o.result.kind);
            continue;
        }
        // Failures still go to stderr with --json; only the success lines are left out.
        if (!m_options.json)
            m_console.out << QString("%1 %2 device \"%3\" firmware \"%4\" %5\n")
                                 .arg(o.address.text(), ModuleConfig::typeName(o.type), o.deviceInfo,
                                      o.firmware, ModuleConfig::modeText(o.mode));
    }
    if (m_options.json)
        m_console.out << QJsonDocument(json).toJson(QJsonDocument::Indented);
    return exitCode;
}

int ModuleTool::read()
{
    // Checked first, so that a module is not read for nothing.
    const QFileInfo folder(QFileInfo(m_options.file).absolutePath());
    if (!folder.isDir() || !folder.isWritable()) {
        m_console.error(QString("cannot write %1: the folder %2 is missing or not writable")
                            .arg(m_options.file, folder.filePath()));
        return ModuleExitCode::FileError;
    }
    ModuleSession session(m_options.addresses.first(), m_options.timeoutMs);
    if (const int code = open(session))
        return code;
    if (const int code = readImage(session))
        return code;
    QString error;
    // The image is saved under the module's own type, with the defaults of the other types beside
    // it.
    if (!ModuleConfig::save(*session.image(), session.moduleType(), m_options.file, error)) {
        m_console.error(QString("cannot write %1: %2").arg(m_options.file, error));
        return ModuleExitCode::FileError;
    }
    m_console.out << QString("%1: %2 configuration saved to %3\n")
                         .arg(session.address().text(), ModuleConfig::typeName(session.moduleType()),
                              m_options.file);
    return ModuleExitCode::Ok;
}

int ModuleTool::diff()
{
    ModuleConfig::FileContents file;
    QString error;
    // The file is loaded before any connection, so a bad file fails without contacting the module.
    if (!ModuleConfig::load(m_options.file, file, error)) {
        m_console.error(error);
        return ModuleExitCode::FileError;
    }
    ModuleSession session(m_options.addresses.first(), m_options.timeoutMs);
    if (const int code = open(session))
        return code;
    if (const int code = readImage(session))
        return code;
    const t_DRAL_Type type = session.moduleType();
    // A missing or incomplete record for this type is only a warning; load put the type's defaults
    // into images, so the module is compared with those.
    const QString problem = file.typeProblem(type);
    if (!problem.isEmpty())
        m_console.error(
            QString("warning: %1; compared with the %2 defaults").arg(problem, ModuleConfig::typeName(type)));
    // The module's image is the "from" side, so each line reads "setting: module value -> file
    // value".
    const QStringList lines = ModuleConfig::differences(*session.image(), file.images.value(type), type);
    for (const QString& line : lines)
        m_console.out << line << "\n";
    // The whole image is compared as well, because differences names settings only: reserved bytes
    // can differ while lines is empty, and that still exits with Differ.
    const bool same = session.image()->bytes == file.images.value(type).bytes;
    if (lines.isEmpty())
        m_console.out << (same ? "no differences\n"
                               : "no differences in the settings; reserved bytes differ\n");
    return same ? ModuleExitCode::Ok : ModuleExitCode::Differ;
}
