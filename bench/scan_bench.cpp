// The network search over a /24 of loopback addresses: with nothing there
// (every port refuses at once), with every address silent (connections never
// answered, so each probe waits out its connect timeout), and with 30
// simulated modules among the 254 addresses. Each simulated module takes a
// fixed time per answer, as a real module's processing does.
#include "addressrange.h"
#include "modulescanner.h"
#include "modulesimulator.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTextStream>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {
constexpr int kModules = 30;
constexpr int kRounds = 3;

struct Outcome
{
    double ms = -1;
    int found = 0;
};

Outcome scan(const QString& text, quint16 port)
{
    AddressRange range;
    QString error;
    if (!AddressRange::parse(text, range, error)) {
        QTextStream(stderr) << error << "\n";
        return {};
    }
    ModuleScanner scanner;
    scanner.setPort(port);
    QEventLoop loop;
    QObject::connect(&scanner, &ModuleScanner::finished, &loop, &QEventLoop::quit);
    QElapsedTimer clock;
    clock.start();
    scanner.start(range);
    if (scanner.isRunning())
        loop.exec();
    return {clock.nsecsElapsed() / 1e6, scanner.foundCount()};
}

Outcome bestOf(const QString& text, quint16 port, int rounds = kRounds)
{
    Outcome best;
    for (int round = 0; round < rounds; ++round) {
        const Outcome o = scan(text, port);
        if (best.ms < 0 || o.ms < best.ms)
            best = o;
    }
    return best;
}

// Listeners whose one-place queue is kept full: further connection attempts get
// no answer at all, as from an address where nothing is switched on.
class SilentAddresses
{
public:
    ~SilentAddresses()
    {
        for (int fd : m_fds)
            ::close(fd);
    }
    bool add(const QString& address, quint16 port)
    {
        const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
        m_fds.push_back(listener);
        sockaddr_in at{};
        at.sin_family = AF_INET;
        at.sin_port = htons(port);
        inet_pton(AF_INET, address.toLatin1().constData(), &at.sin_addr);
        if (::bind(listener, reinterpret_cast<sockaddr*>(&at), sizeof at) != 0 || ::listen(listener, 0) != 0)
            return false;
        // The queue holds backlog + 1 connections: one fills it.
        const int filler = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        m_fds.push_back(filler);
        ::connect(filler, reinterpret_cast<sockaddr*>(&at), sizeof at);
        return true;
    }

private:
    std::vector<int> m_fds;
};
} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int index = args.indexOf("--response-delay");
    const int responseMs = index > 0 ? args.value(index + 1).toInt() : 2;
    QTextStream out(stdout);

    // 30 modules spread over 127.0.9.0/24, all on one free port.
    std::vector<std::unique_ptr<ModuleSimulator>> sims;
    quint16 port = 0;
    for (int i = 0; i < kModules; ++i) {
        sims.push_back(std::make_unique<ModuleSimulator>(i % 4 == 3 ? DRAL_TYPE_REL : DRAL_TYPE_ICP));
        sims.back()->setResponseDelay(responseMs);
        if (!sims.back()->start(QString("127.0.9.%1").arg(1 + i * 8), port)) {
            QTextStream(stderr) << "cannot start a simulator: " << sims.back()->errorString() << "\n";
            return 1;
        }
        port = sims.back()->port();
    }

    // The modules first: the simulators watch their sockets with select(), which
    // takes only the lower file numbers that the silent listeners would use up.
    const Outcome full = bestOf(QStringLiteral("127.0.9.0/24"), port);
    const Outcome empty = bestOf(QStringLiteral("127.0.8.0/24"), port);
    SilentAddresses silent;
    for (int k = 1; k <= 254; ++k) {
        if (!silent.add(QString("127.0.10.%1").arg(k), port)) {
            QTextStream(stderr) << "cannot set up silent address 127.0.10." << k << "\n";
            return 1;
        }
    }
    const Outcome quiet = bestOf(QStringLiteral("127.0.10.0/24"), port, 1);
    if (full.ms < 0 || empty.ms < 0 || quiet.ms < 0)
        return 1;

    out << "empty /24 (every port refuses): scan254_empty_ms " << QString::number(empty.ms, 'f', 1)
        << " found " << empty.found << "\n";
    out << "silent /24 (no answer, connect timeout " << ModuleScanner::DefaultConnectMs
        << " ms): scan254_silent_ms " << QString::number(quiet.ms, 'f', 1) << " found " << quiet.found
        << "\n";
    out << kModules << " modules in 254 addresses, response delay " << responseMs
        << " ms per request, best of " << kRounds << " rounds\n";
    out << "scan254_ms " << QString::number(full.ms, 'f', 1) << " found " << full.found << "\n";
    return full.found == kModules ? 0 : 1;
}
