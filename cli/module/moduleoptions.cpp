/*
 * Turns the dral-module argument list into ModuleOptions fields and refuses whatever a command
 * cannot use. parse runs QCommandLineParser over one fixed set of options and takes the first
 * positional argument as the command. It then checks every option that is set against
 * commandOptions, validates the numbers and the date, and reads the remaining positional arguments
 * in the way the command needs. scan returns early because its positional arguments are a range,
 * not addresses. The port is settled before any address is parsed, because each ADDR without :port
 * takes it. readList follows the same port rule and needs list and port set by parse.
 */
#include "moduleoptions.h"

#include "moduleregisters.h"

#include <QCommandLineParser>
#include <QDate>
#include <QFile>
#include <QTextStream>

namespace {
constexpr int MaxJobs = 64;
constexpr double MinTimeoutS = 0.1;
constexpr double MaxTimeoutS = 300;

// Which options each command takes besides --port and --timeout.
const QMap<QString, QStringList>& commandOptions()
{
    // The keys are also the set of known commands. --port, --timeout, --help and --version appear
    // nowhere here and are not checked against it, so every command takes them.
    static const QMap<QString, QStringList> options{{"info", {"json", "jobs"}},
                                                    {"read", {"output"}},
                                                    {"diff", {}},
                                                    {"write", {"yes", "restart", "reason", "history"}},
                                                    {"backup", {"to", "list", "jobs"}},
                                                    {"scan", {"json"}},
                                                    {"history", {"json", "since", "verify", "history"}}};
    return options;
}
} // namespace

// The exit codes listed at the end must stay in step with the numbers of ModuleExitCode::Code.
QString ModuleOptions::usage()
{
    return "usage: dral-module info ADDR... [--json] [-j N]\n"
           "       dral-module read ADDR -o FILE.vcfg\n"
           "       dral-module diff ADDR FILE.vcfg\n"
           "       dral-module write ADDR FILE.vcfg [--yes] [--restart]\n"
           "       dral-module backup --to DIR [-j N] ADDR... | --list FILE\n"
           "       dral-module scan RANGE [--json]\n"
           "       dral-module history [ADDR] [--since YYYY-MM-DD] [--json] | --verify\n"
           "ADDR is an IPv4 address with an optional :port.\n"
           "RANGE is a.b.c.d/n, a.b.c.d-e or one address, several separated by commas;\n"
           "      both ranges hold hosts only (never .0 or .255 of a /24); at most 4096\n"
           "      addresses, searched on --port or on the one :port the entries name.\n"
           "options: --port N        Modbus TCP port of addresses without one (default 502)\n"
           "         --timeout S     seconds to wait for a connection or an answer (default 5;\n"
           "                         scan: 1 for a connection, 2 for an answer)\n"
           "         -j, --jobs N    modules handled at the same time (default 8)\n"
           "         --reason TEXT   write: why, kept in the write history\n"
           "         --history FILE  the write history (default: write-history.jsonl in the\n"
           "                         user's data folder, dral-tools)\n"
           "         --help, --version\n"
           "exit codes: 0 done / no differences / modules found, 1 diff: differences, 2 usage error,\n"
           "            3 file error, 4 unreachable (scan: no module found), 5 not in work mode,\n"
           "            6 unsupported type, 7 type mismatch, 8 transfer failed, 9 verification failed,\n"
           "            10 write not confirmed\n";
}

bool ModuleOptions::parse(const QStringList& args, QString& error)
{
    QCommandLineParser parser;
    // In this mode a single-dash word such as -port is read as --port rather than as a cluster of
    // one-letter options.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption helpOpt({"h", "help"}, "");
    const QCommandLineOption versionOpt("version", "");
    const QCommandLineOption portOpt("port", "", "n");
    const QCommandLineOption timeoutOpt("timeout", "", "s");
    const QCommandLineOption jsonOpt("json", "");
    const QCommandLineOption outputOpt({"o", "output"}, "", "file");
    const QCommandLineOption yesOpt({"y", "yes"}, "");
    const QCommandLineOption restartOpt("restart", "");
    const QCommandLineOption toOpt("to", "", "dir");
    const QCommandLineOption listOpt("list", "", "file");
    const QCommandLineOption jobsOpt({"j", "jobs"}, "", "n");
    const QCommandLineOption reasonOpt("reason", "", "text");
    const QCommandLineOption historyOpt("history", "", "file");
    const QCommandLineOption sinceOpt("since", "", "date");
    const QCommandLineOption verifyOpt("verify", "");
    parser.addOptions({helpOpt, versionOpt, portOpt, timeoutOpt, jsonOpt, outputOpt, yesOpt, restartOpt,
                       toOpt, listOpt, jobsOpt, reasonOpt, historyOpt, sinceOpt, verifyOpt});
    // The parser expects a program name first, so one is put in front; it fails on an unknown
    // option or a missing value.
    if (!parser.parse(QStringList{"dral-module"} + args)) {
        error = parser.errorText();
        return false;
    }
    // Help and version return before any command check, so they work with or without a command,
    // and other arguments are ignored.
    if (parser.isSet(helpOpt) || parser.isSet(versionOpt)) {
        command = parser.isSet(helpOpt) ? "help" : "version";
        return true;
    }

    QStringList positional = parser.positionalArguments();
    command = positional.isEmpty() ? QString() : positional.takeFirst();
    if (!commandOptions().contains(command)) {
        error = command.isEmpty() ? "no command given" : QString("unknown command \"%1\"").arg(command);
        return false;
    }
    // Every option named here must be listed under the command; for example read --json fails with
    // "read takes no --json".
    for (const char* name :
         {"json", "output", "yes", "restart", "to", "list", "jobs", "reason", "history", "since", "verify"}) {
        if (parser.isSet(name) && !commandOptions().value(command).contains(name)) {
            error = QString("%1 takes no --%2").arg(command, name);
            return false;
        }
    }

    if (parser.isSet(portOpt)) {
        bool ok = false;
        // toUInt refuses text and signs, and 0 is refused explicitly. portGiven records that the
        // user chose the port, which the scan entries below check their :port against.
        const uint value = parser.value(portOpt).toUInt(&ok);
        if (!ok || value == 0 || value > 65535) {
            error = QString("bad --port \"%1\": expected 1..65535").arg(parser.value(portOpt));
            return false;
        }
        port = quint16(value);
        portGiven = true;
    }
    if (parser.isSet(timeoutOpt)) {
        bool ok = false;
        const double seconds = parser.value(timeoutOpt).toDouble(&ok);
        // Written so that NaN fails too: every comparison with it is false.
        if (!ok || !(seconds >= MinTimeoutS && seconds <= MaxTimeoutS)) {
            error = QString("bad --timeout \"%1\": expected seconds from %2 to %3")
                        .arg(parser.value(timeoutOpt))
                        .arg(MinTimeoutS)
                        .arg(MaxTimeoutS);
            return false;
        }
        // For example 2.5 s gives 2500 ms. timeoutGiven lets scan keep its own shorter waits when
        // no --timeout is given.
        timeoutMs = int(seconds * 1000);
        timeoutGiven = true;
    }
    if (parser.isSet(jobsOpt)) {
        bool ok = false;
        // jobs holds the bad value when the check fails, but parse then returns false.
        jobs = parser.value(jobsOpt).toInt(&ok);
        if (!ok || jobs < 1 || jobs > MaxJobs) {
            error = QString("bad -j \"%1\": expected 1..%2").arg(parser.value(jobsOpt)).arg(MaxJobs);
            return false;
        }
    }
    json = parser.isSet(jsonOpt);
    yes = parser.isSet(yesOpt);
    restart = parser.isSet(restartOpt);
    // An option that is not set yields an empty value, so folder, list and history stay empty
    // unless given.
    folder = parser.value(toOpt);
    list = parser.value(listOpt);
    // Trimming makes a reason of spaces only count as no reason.
    reason = parser.value(reasonOpt).trimmed();
    history = parser.value(historyOpt);
    verify = parser.isSet(verifyOpt);
    if (parser.isSet(sinceOpt)) {
        // Qt::ISODate accepts only YYYY-MM-DD, and an impossible day such as month 13 gives an
        // invalid date, which is refused.
        since = QDate::fromString(parser.value(sinceOpt), Qt::ISODate);
        if (!since.isValid()) {
            error = QString("bad --since \"%1\": expected a date as YYYY-MM-DD").arg(parser.value(sinceOpt));
            return false;
        }
    }

    // Positional arguments: addresses, then the file of diff and write.
    if (command == "diff" || command == "write") {
        // The file is the last positional argument; the one left is the address, parsed by the
        // loop at the end.
        if (positional.size() != 2) {
            error = QString("%1 needs ADDR FILE.vcfg").arg(command);
            return false;
        }
        file = positional.takeLast();
    } else if (command == "read") {
        // read names its file with -o instead of a positional argument.
        file = parser.value(outputOpt);
        if (positional.size() != 1 || file.isEmpty()) {
            error = "read needs one ADDR and -o FILE.vcfg";
            return false;
        }
    } else if (command == "backup") {
        if (folder.isEmpty()) {
            error = "backup needs --to DIR";
            return false;
        }
        // backup takes addresses, a list, or both; readList adds the list's addresses to these.
        if (positional.isEmpty() && list.isEmpty()) {
            error = "backup needs addresses or --list FILE";
            return false;
        }
    } else if (command == "scan") {
        if (positional.isEmpty()) {
            error = "scan needs a RANGE such as 192.168.0.0/24 or 192.168.0.1-254";
            return false;
        }
        // An entry may name its port as every ADDR does; one search probes one port.
        QStringList entries;
        bool scanPortGiven = false;
        for (const QString& entry : positional.join(',').split(',')) {
            const int colon = entry.indexOf(':');
            if (colon >= 0) {
                uint entryPort = 0;
                // A port of 0 is refused after parseNumber.
                if (!ModuleAddress::parseNumber(entry.mid(colon + 1).trimmed(), 5, 65535, entryPort) ||
                    entryPort == 0) {
                    error = QString("bad range \"%1\": the port after \":\" is a number from 1 to 65535")
                                .arg(entry.trimmed());
                    return false;
                }
                if ((portGiven || scanPortGiven) && entryPort != port) {
                    error = QString("bad range \"%1\": one search probes one port, and %2 is given already")
                                .arg(entry.trimmed())
                                .arg(port);
                    return false;
                }
                port = quint16(entryPort);
                scanPortGiven = true;
            }
            // The :port part is cut off, so AddressRange sees addresses only; range keeps this
            // form for the message shown when no module answers.
            entries << entry.left(colon >= 0 ? colon : entry.size());
        }
        range = entries.join(',');
        QString why;
        if (!AddressRange::parse(range, scanRange, why)) {
            error = "bad range: " + why;
            return false;
        }
        // scan returns here, so addresses stays empty for it.
        return true;
    } else if (command == "history") {
        // --verify checks the whole file, so it takes no address, --since or --json.
        if (positional.size() > 1 || (verify && (!positional.isEmpty() || since.isValid() || json))) {
            error = "history takes at most one ADDR, or --verify alone";
            return false;
        }
    } else if (positional.isEmpty()) {
        error = "info needs at least one ADDR";
        return false;
    }
    // Each ADDR without :port takes port, which is why --port was read before; the first bad
    // address fails with ModuleAddress's message in error.
    for (const QString& text : positional) {
        ModuleAddress address;
        if (!ModuleAddress::parse(text, port, address, error))
            return false;
        addresses << address;
    }
    return true;
}

bool ModuleOptions::readList(QString& error)
{
    QFile file(list);
    // Text mode turns CRLF line ends into plain ones before the lines are parsed.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        error = QString("cannot read %1: %2").arg(list, file.errorString());
        return false;
    }
    QTextStream in(&file);
    // Blank and comment lines are still counted, so the line numbers in errors match the file.
    for (int line = 1; !in.atEnd(); ++line) {
        const QString text = in.readLine().section('#', 0, 0).trimmed();
        if (text.isEmpty())
            continue;
        ModuleAddress address;
        if (!ModuleAddress::parse(text, port, address, error)) {
            // Addresses read before the bad line stay in addresses; error is rebuilt with the file
            // name and the line number in front.
            error = QString("%1 line %2: %3").arg(list).arg(line).arg(error);
            return false;
        }
        addresses << address;
    }
    return true;
}
