/*
 * Parses the arguments and answers help. It then requires the dsv output format, configures a
 * StandInUpdate from environment variables and returns its exit code.
 */
#include "fwtooloptions.h"
#include "standinupdate.h"

#include <QString>
#include <QStringList>

#include <cstdio>

int main(int argc, char* argv[])
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    const FwtoolOptions options = FwtoolOptions::parse(args);
    // Help is answered before any check, even when the line holds other errors.
    if (options.help) {
        std::fputs(qPrintable(FwtoolOptions::usage()), stdout);
        return 0;
    }
    if (options.outputFormat != QLatin1String("dsv")) {
        std::fputs("fwtool: only --output-fmt=dsv is supported\n", stderr);
        return 16;
    }

    StandInUpdate update(options, stdout);
    StandInUpdate::Mode mode;
    if (!StandInUpdate::modeFromName(QString::fromLocal8Bit(qgetenv("DRAL_FWTOOL_MODE")), mode)) {
        std::fputs("fwtool: unknown DRAL_FWTOOL_MODE\n", stderr);
        return 2;
    }
    update.setMode(mode);
    bool ok = false;
    // A variable that is unset or not an integer leaves ok false, so the default stays in place.
    const int stepMs = qEnvironmentVariableIntValue("DRAL_FWTOOL_STEP_MS", &ok);
    if (ok)
        update.setStepMs(stepMs);
    const int port = qEnvironmentVariableIntValue("DRAL_FWTOOL_MODBUS_PORT", &ok);
    if (ok)
        update.setModbusPort(port);
    return update.run();
}
