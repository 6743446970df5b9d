/*
 * Parses the firmware tool's command line into FwtoolOptions in a single pass. Flags and prefixed
 * options are matched argument by argument, any other argument starting with a dash is refused,
 * and the rest are collected as positional arguments. Afterwards, one or two positionals give an
 * optional interface and the firmware file. Errors never stop the parse; only the first one is
 * kept as errorCode and errorText.
 */
#include "fwtooloptions.h"

namespace {
// Codes of the tool's own error table.
constexpr int kInvalidParameter = -1;
constexpr int kInsufficientArguments = -2;
constexpr int kInvalidInterface = -3;
constexpr int kInvalidHostAddress = -205;

// Returns true whenever arg starts with name, so the caller's branch is taken even for a bad
// value; ok then tells whether the remainder was a decimal integer above zero, so "--http-port=0"
// sets ok to false.
bool numberOption(const QString& arg, const QString& name, int& value, bool& ok)
{
    if (!arg.startsWith(name))
        return false;
    value = arg.mid(name.size()).toInt(&ok, 10);
    ok = ok && value > 0;
    return true;
}

bool isIpv4(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() != 4)
        return false;
    for (const QString& part : parts) {
        bool ok = false;
        const int n = part.toInt(&ok, 10);
        if (!ok || part.isEmpty() || part.size() > 3 || n < 0 || n > 255)
            return false;
    }
    return true;
}
} // namespace

FwtoolOptions FwtoolOptions::parse(const QStringList& args)
{
    FwtoolOptions o;
    QStringList positional;
    // Only the first refusal is kept, so the reported error is the earliest bad argument.
    const auto refuse = [&o](int code, const QString& text) {
        if (!o.errorCode) {
            o.errorCode = code;
            o.errorText = text;
        }
    };
    for (const QString& arg : args) {
        bool ok = true;
        if (arg == QLatin1String("-h") || arg == QLatin1String("--help")) {
            o.help = true;
        } else if (arg.startsWith(QLatin1String("--output-fmt="))) {
            // The 13 here and the 15 below are the lengths of the option prefixes.
            o.outputFormat = arg.mid(13);
        } else if (arg == QLatin1String("-v")) {
            o.verbose = true;
        } else if (arg == QLatin1String("-r")) {
            o.reboot = true;
        } else if (arg == QLatin1String("--recovery")) {
            o.recovery = true;
        } else if (numberOption(arg, QStringLiteral("--http-transfer-tout="), o.transferTimeoutMs, ok) ||
                   numberOption(arg, QStringLiteral("--http-port="), o.httpPort, ok)) {
            if (!ok || o.httpPort > 65535)
                refuse(kInvalidParameter, arg);
        } else if (arg.startsWith(QLatin1String("--http-ip-addr="))) {
            o.httpAddress = arg.mid(15);
            if (!isIpv4(o.httpAddress))
                refuse(kInvalidHostAddress, arg);
        } else if (arg.startsWith(QLatin1Char('-')) && arg.size() > 1) {
            refuse(kInvalidParameter, arg);
        } else {
            positional << arg;
        }
    }
    // Three or more positionals refuse the last one; with two, the first is the interface, which
    // must be "http".
    if (positional.size() > 2) {
        refuse(kInvalidParameter, positional.last());
    } else if (positional.size() == 2) {
        o.interface = positional.first();
        if (o.interface != QLatin1String("http"))
            refuse(kInvalidInterface, o.interface);
    }
    // The firmware file is always the last positional; without one, only help avoids the refusal.
    if (!positional.isEmpty())
        o.firmwareFile = positional.last();
    else if (!o.help)
        refuse(kInsufficientArguments, QStringLiteral("firmware file"));
    return o;
}

QString FwtoolOptions::usage()
{
    return QStringLiteral(
        "Usage: fwtool [--output-fmt=dsv] [-v] [-r] [--recovery] [--http-transfer-tout=MS]\n"
        "              [--http-port=N] [--http-ip-addr=IP http] FIRMWARE_FILE\n"
        "Stand-in for the module firmware tool: prints the update's records, one per line.\n"
        "DRAL_FWTOOL_MODE selects what happens: success (default), error, exit, crash, hang,\n"
        "garbage, longline, flood, endless. DRAL_FWTOOL_STEP_MS sets the pause between\n"
        "records (default 100). With --http-ip-addr the module (or simulator) is reached\n"
        "over Modbus TCP on DRAL_FWTOOL_MODBUS_PORT (default 502): it must be in its boot\n"
        "loader, and is switched back to work mode at the end.\n");
}
