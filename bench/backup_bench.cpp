// dral-module backup of 32 simulated modules on loopback, one module at a time
// and eight at a time, run in-process as the program runs it. Each simulated
// module takes a fixed time per answer, as a real module's processing does;
// without it loopback has no waiting and the figure would only measure the CPU.
#include "modulesimulator.h"
#include "moduletool.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <memory>
#include <vector>

namespace {
constexpr int kModules = 32;
constexpr int kRounds = 3;

// Milliseconds one backup of every simulator takes with `jobs` at a time; -1 on failure.
double backup(const std::vector<std::unique_ptr<ModuleSimulator>>& sims, int jobs)
{
    QTemporaryDir dir;
    QStringList args{"backup", "--to", dir.path(), "-j", QString::number(jobs)};
    for (const auto& sim : sims)
        args << QString("127.0.0.1:%1").arg(sim->port());
    QString in, out, err;
    QTextStream inStream(&in), outStream(&out), errStream(&err);
    ModuleConsole console{inStream, outStream, errStream};
    QElapsedTimer clock;
    clock.start();
    const int code = ModuleTool(console).run(args);
    const double ms = clock.nsecsElapsed() / 1e6;
    if (code != 0 || QDir(dir.path()).entryList(QDir::Files).size() != kModules) {
        errStream.flush();
        QTextStream(stderr) << "backup failed: " << err << "\n";
        return -1;
    }
    return ms;
}

double bestOf(const std::vector<std::unique_ptr<ModuleSimulator>>& sims, int jobs)
{
    double best = -1;
    for (int round = 0; round < kRounds; ++round) {
        const double ms = backup(sims, jobs);
        if (ms < 0)
            return -1;
        best = best < 0 ? ms : std::min(best, ms);
    }
    return best;
}
} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Per-answer time of a simulated module; 2 ms is a quick module on a quiet network.
    const int index = args.indexOf("--response-delay");
    const int responseMs = index > 0 ? args.value(index + 1).toInt() : 2;

    std::vector<std::unique_ptr<ModuleSimulator>> sims;
    for (int i = 0; i < kModules; ++i) {
        sims.push_back(std::make_unique<ModuleSimulator>(i % 4 == 3 ? DRAL_TYPE_REL : DRAL_TYPE_ICP));
        sims.back()->setResponseDelay(responseMs);
        if (!sims.back()->start()) {
            QTextStream(stderr) << "cannot start a simulator: " << sims.back()->errorString() << "\n";
            return 1;
        }
    }
    QTextStream out(stdout);
    if (responseMs > 0) {
        // For comparison: bare loopback, where the backup is all computing.
        for (const auto& sim : sims)
            sim->setResponseDelay(0);
        out << "without response delay: serial_ms " << QString::number(bestOf(sims, 1), 'f', 1)
            << " parallel_ms " << QString::number(bestOf(sims, 8), 'f', 1) << "\n";
        for (const auto& sim : sims)
            sim->setResponseDelay(responseMs);
    }
    const double serial = bestOf(sims, 1);
    const double parallel = bestOf(sims, 8);
    if (serial < 0 || parallel < 0)
        return 1;
    out << "modules " << kModules << ", response delay " << responseMs << " ms per request, best of "
        << kRounds << " rounds\n";
    out << "backup32 serial_ms " << QString::number(serial, 'f', 1) << " parallel_ms "
        << QString::number(parallel, 'f', 1) << " speedup " << QString::number(serial / parallel, 'f', 2)
        << "\n";
    return 0;
}
