/*
 * Runs the scan command: it drives a ModuleScanner through a local event loop and collects each
 * module the moduleFound signal reports. Text output is written at once, in the order in which
 * modules answer. With --json nothing is printed until the scan has finished; the results are then
 * sorted by IPv4 address and printed as one array. Progress goes to stderr only on a terminal, as
 * one line rewritten with carriage returns, which the found handler clears before it prints a
 * result.
 */
#include "modulescancommand.h"

#include "moduleconfig.h"
#include "moduleexitcode.h"
#include "modulescanner.h"

#include <QEventLoop>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace {
QJsonObject toJson(const ModuleScanResult& m)
{
    return QJsonObject{{"address", m.address},
                       {"port", m.port},
                       {"type", ModuleConfig::typeName(m.type)},
                       {"typeName", m.typeName},
                       {"firmware", m.firmware},
                       {"nodeId", m.nodeId < 0 ? QJsonValue() : QJsonValue(m.nodeId)},
                       {"deviceName", m.deviceName},
                       {"mode", m.deviceMode},
                       {"workMode", m.inWorkMode()}};
}
} // namespace

QString ModuleScanCommand::line(const ModuleScanResult& m)
{
    // A negative nodeId is shown as "?" in the text line.
    const QString node = m.nodeId < 0 ? QStringLiteral("?") : QString::number(m.nodeId);
    return QString("%1:%2 %3 node %4 name \"%5\" firmware \"%6\" %7")
        .arg(m.address)
        .arg(m.port)
        .arg(ModuleConfig::typeName(m.type), node, m.deviceName, m.firmware,
             ModuleConfig::modeText(m.deviceMode));
}

int ModuleScanCommand::run()
{
    ModuleScanner scanner;
    scanner.setPort(m_options.port);
    // Without --timeout the scanner keeps its own waits, so the 5 s default of timeoutMs is never
    // applied to scan.
    if (m_options.timeoutGiven) {
        scanner.setConnectTimeout(m_options.timeoutMs);
        scanner.setResponseTimeout(m_options.timeoutMs);
    }
    QEventLoop loop;
    // The loop is the connection's context, so the handler is disconnected when the loop goes out
    // of scope.
    QObject::connect(&scanner, &ModuleScanner::moduleFound, &loop, [this](const ModuleScanResult& m) {
        m_found << m;
        if (m_options.json)
            return;
        // "\r\033[K" goes back to the start of the progress line and clears it, so the result does
        // not run into it.
        if (m_console.terminal)
            m_console.err << "\r\033[K";
        m_console.out << line(m) << "\n";
        m_console.out.flush();
    });
    QObject::connect(&scanner, &ModuleScanner::progress, &loop,
                     [this](int done, int total) { progress(done, total); });
    QObject::connect(&scanner, &ModuleScanner::finished, &loop, &QEventLoop::quit);
    scanner.start(m_options.scanRange);
    // The loop is entered only while the scanner runs, so a start that ends at once does not leave
    // it waiting.
    if (scanner.isRunning())
        loop.exec();
    // Ends the last progress line so that the shell prompt starts on a new line.
    if (m_console.terminal)
        m_console.err << "\n";

    if (m_options.json) {
        std::sort(m_found.begin(), m_found.end(), [](const ModuleScanResult& a, const ModuleScanResult& b) {
            return QHostAddress(a.address).toIPv4Address() < QHostAddress(b.address).toIPv4Address();
        });
        QJsonArray modules;
        for (const ModuleScanResult& m : qAsConst(m_found))
            modules.append(toJson(m));
        m_console.out << QJsonDocument(modules).toJson(QJsonDocument::Indented);
    }
    // With --json the empty array is printed first and the message follows; the exit code is
    // Unreachable in both forms.
    if (m_found.isEmpty()) {
        m_console.error(QString("no module answered at the %1 addresses of %2 (port %3)")
                            .arg(scanner.total())
                            .arg(m_options.range)
                            .arg(m_options.port));
        return ModuleExitCode::Unreachable;
    }
    return ModuleExitCode::Ok;
}

void ModuleScanCommand::progress(int done, int total)
{
    if (!m_console.terminal)
        return;
    // The count comes from m_found, which the found handler updates, so it includes every module
    // reported so far.
    m_console.err << QString("\r%1 of %2 addresses searched, %3 modules found")
                         .arg(done)
                         .arg(total)
                         .arg(m_found.size());
    m_console.err.flush();
}
