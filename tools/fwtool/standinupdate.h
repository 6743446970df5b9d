#pragma once

#include "fwtooloptions.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdio>

// One run of the stand-in firmware tool: prints the records of an update in
// the "dsv" format and behaves as the selected mode says (success, errors,
// exit code, crash, hang, garbage or endless output).
class StandInUpdate
{
public:
    enum class Mode { Success, Error, Exit, Crash, Hang, Garbage, LongLine, Flood, Endless };

    StandInUpdate(const FwtoolOptions& options, std::FILE* out);

    void setMode(Mode mode) { m_mode = mode; }
    void setStepMs(int ms) { m_stepMs = ms; }
    void setModbusPort(int port) { m_modbusPort = port; }
    void setLongLineBytes(int bytes) { m_longLineBytes = bytes; }

    static bool modeFromName(const QString& name, Mode& mode);

    // Runs the update and returns the process exit code.
    int run();

private:
    void record(const char* stage, const char* kind, const QStringList& params = {});
    void step(const char* stage);
    int fail(const char* stage, const char* type, int code, const QString& text, int exitCode);
    void raw(const QByteArray& bytes);
    void pause(int ms) const;
    void garbage();
    int writeFirmware(qint64 size);
    [[noreturn]] void misbehave();

    FwtoolOptions m_options;
    std::FILE* m_out;
    Mode m_mode = Mode::Success;
    int m_stepMs = 100;
    int m_modbusPort = 502;
    int m_longLineBytes = 1024 * 1024;
};
