// Startup of the configurator and the status viewer against a bare main-window
// program, on a private Xvfb: from starting the program to its main window
// being viewable (mapped on the screen), median of alternating runs.
// Usage: startup_bench [--rounds N]; the three programs sit beside it.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include <poll.h>
#include <xcb/xcb.h>

namespace {

// How long runOnce waits for a program's top-level window to be mapped; a program that shows none
// in time makes main stop with an error.
constexpr int kMapTimeoutMs = 20000;
// After the close message, how long runOnce waits for the program to exit; if it has not exited by
// then, it is killed and waited for again with the same limit.
constexpr int kCloseTimeoutMs = 5000;

// Frees an event from xcb_poll_for_event when it leaves scope, so the skipped events in waitForMap
// are freed as well as the others.
struct XcbEvent
{
    explicit XcbEvent(xcb_generic_event_t* e) : event(e) {}
    ~XcbEvent() { std::free(event); }
    xcb_generic_event_t* event;
};

// A private X server and a connection to it that watches top-level windows appear.
class Screen
{
public:
    // The connection is closed before the server is stopped; the server gets a terminate and up to
    // 3 s to exit.
    ~Screen()
    {
        if (m_connection)
            xcb_disconnect(m_connection);
        if (m_server.state() != QProcess::NotRunning) {
            m_server.terminate();
            m_server.waitForFinished(3000);
        }
    }

    bool start()
    {
        // Tries display numbers 90 to 139 and skips any that has an X lock file in /tmp. If a
        // started server cannot be connected to within 10 s, it is killed and the next number is
        // tried.
        for (int number = 90; number < 140; ++number) {
            if (QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(number)))
                continue;
            m_name = QStringLiteral(":%1").arg(number);
            // One 1280x1024 screen at 24 bits, no TCP listener, and -noreset so the server does
            // not reset each time the last client, here each benchmarked program, disconnects.
            m_server.start(QStringLiteral("Xvfb"),
                           {m_name, QStringLiteral("-screen"), QStringLiteral("0"),
                            QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
                            QStringLiteral("tcp"), QStringLiteral("-noreset")});
            // A server that does not start at all ends the search instead of trying the next
            // number.
            if (!m_server.waitForStarted(3000))
                return false;
            QElapsedTimer clock;
            clock.start();
            // The server needs a moment before it accepts clients, so connecting is retried every
            // 20 ms while it runs.
            while (clock.elapsed() < 10000 && m_server.state() == QProcess::Running) {
                m_connection = xcb_connect(m_name.toLatin1().constData(), nullptr);
                // xcb_connect returns a connection object even on failure, so a failed one must
                // still be disconnected before the retry.
                if (!xcb_connection_has_error(m_connection))
                    return watchRoot();
                xcb_disconnect(m_connection);
                m_connection = nullptr;
                QThread::msleep(20);
            }
            m_server.kill();
            m_server.waitForFinished(3000);
        }
        return false;
    }

    QString name() const { return m_name; }

    // Sends pending requests and throws away queued events, so a map event left from an earlier
    // run is not taken for the next program's window.
    void drain()
    {
        xcb_flush(m_connection);
        while (xcb_generic_event_t* e = xcb_poll_for_event(m_connection))
            std::free(e);
    }

    // The next top-level window that is mapped; 0 when none comes in time.
    xcb_window_t waitForMap(int timeoutMs)
    {
        QElapsedTimer clock;
        clock.start();
        // Handles every queued event first, then sleeps in poll on the connection's socket for the
        // time left, at least 1 ms, and checks again.
        while (clock.elapsed() < timeoutMs) {
            while (xcb_generic_event_t* raw = xcb_poll_for_event(m_connection)) {
                XcbEvent e(raw);
                // Masking with 0x7f clears the bit that marks events sent by another client, so
                // those are matched too.
                if ((raw->response_type & 0x7f) != XCB_MAP_NOTIFY)
                    continue;
                const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(raw);
                // With substructure notify selected on the root, map events of its children, the
                // top-level windows, arrive here; override-redirect windows such as menus or
                // tooltips are skipped.
                if (map->event == m_root && !map->override_redirect)
                    return map->window;
            }
            pollfd fd{xcb_get_file_descriptor(m_connection), POLLIN, 0};
            poll(&fd, 1, int(qMax<qint64>(1, timeoutMs - clock.elapsed())));
        }
        return 0;
    }

    // Asks a window to close as a window manager would.
    void close(xcb_window_t window)
    {
        // A WM_PROTOCOLS client message carrying WM_DELETE_WINDOW, the request a window manager
        // sends when the user closes a window.
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = m_protocols;
        message.data.data32[0] = m_deleteWindow;
        message.data.data32[1] = XCB_CURRENT_TIME;
        // With no event mask, the X server delivers the event to the client that created the
        // window.
        xcb_send_event(m_connection, false, window, XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char*>(&message));
        xcb_flush(m_connection);
    }

private:
    // Selects substructure notify on the root window and interns the two atoms that close needs;
    // start fails if either atom is 0.
    bool watchRoot()
    {
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, &mask);
        m_protocols = atom("WM_PROTOCOLS");
        m_deleteWindow = atom("WM_DELETE_WINDOW");
        xcb_flush(m_connection);
        return m_protocols && m_deleteWindow;
    }

    // Waits for the server's reply; a failed request gives a null reply and so atom 0.
    xcb_atom_t atom(const char* name)
    {
        const xcb_intern_atom_cookie_t cookie =
            xcb_intern_atom(m_connection, 0, uint16_t(std::strlen(name)), name);
        std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
            xcb_intern_atom_reply(m_connection, cookie, nullptr), &std::free);
        return reply ? reply->atom : 0;
    }

    QProcess m_server;
    QString m_name;
    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_root = 0;
    xcb_atom_t m_protocols = 0;
    xcb_atom_t m_deleteWindow = 0;
};

struct Program
{
    QString label;
    QString path;
    QStringList arguments;
    // Times of the measured rounds only; the warm-up start in main is not recorded.
    std::vector<double> ms;
    QStringList environment = {}; // NAME=value set for this program's runs only
};

// Milliseconds from the start of the program to its window on the screen; -1 on failure.
double runOnce(Screen& screen, const Program& program, const QProcessEnvironment& env)
{
    QProcess process;
    QProcessEnvironment own = env;
    for (const QString& setting : program.environment)
        own.insert(setting.section(QLatin1Char('='), 0, 0), setting.section(QLatin1Char('='), 1));
    process.setProcessEnvironment(own);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Standard output is discarded while errors still reach this program's stderr.
    process.setStandardOutputFile(QProcess::nullDevice());
    // Drained before the clock starts so the time covers only this program's start.
    screen.drain();
    QElapsedTimer clock;
    clock.start();
    process.start(program.path, program.arguments);
    const xcb_window_t window = screen.waitForMap(kMapTimeoutMs);
    const double ms = clock.nsecsElapsed() / 1e6;
    // The window is closed before waiting for the process to exit, so the program ends the way it
    // does when a user closes it.
    if (window)
        screen.close(window);
    if (!process.waitForFinished(kCloseTimeoutMs)) {
        process.kill();
        process.waitForFinished(kCloseTimeoutMs);
    }
    // A run without a window still waits for, or kills, its process before returning -1.
    return window ? ms : -1.0;
}

// Sorts a copy; an even count averages the middle two, so {4, 1, 3, 2} gives (2 + 3) / 2 = 2.5,
// and an empty list gives 0.
double median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    int rounds = 15;
    const QStringList args = app.arguments();
    const int at = args.indexOf(QStringLiteral("--rounds"));
    // A value after --rounds that is not a number converts to 0, and qMax raises it to 1; without
    // a value the default of 15 stays.
    if (at > 0 && at + 1 < args.size())
        rounds = qMax(1, args.at(at + 1).toInt());

    Screen screen;
    if (!screen.start()) {
        out << "startup_bench: cannot start Xvfb\n";
        return 1;
    }
    // The folder is deleted when main returns, so nothing from the runs remains.
    QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), screen.name());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // Settings, journal and caches of the runs stay in a folder of their own.
    for (const char* variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"})
        env.insert(QLatin1String(variable), home.path());
    // Removed so the programs do not reach a session manager of the desktop that started the
    // benchmark.
    env.remove(QStringLiteral("SESSION_MANAGER"));

    const QString dir = QCoreApplication::applicationDirPath();
    Program bare{QStringLiteral("bare"), dir + QStringLiteral("/startup_bare"), {}, {}};
    // The two programs leave the OpenGL driver unloaded; a bare window doing the same
    // shows what their own building costs.
    Program bareRaster{
        QStringLiteral("bare_raster"), bare.path, {}, {}, {QStringLiteral("QT_XCB_GL_INTEGRATION=none")}};
    Program configurator{QStringLiteral("configurator"), dir + QStringLiteral("/DRAL_Configurator"), {}, {}};
    Program viewer{QStringLiteral("viewer"),
                   dir + QStringLiteral("/DRAL_RODUded"),
                   {QStringLiteral("--udp-port"), QStringLiteral("49391")},
                   {}};

    // One start each first: caches filled, settings written, as at any later start.
    for (Program* p : {&bare, &bareRaster, &configurator, &viewer}) {
        if (runOnce(screen, *p, env) < 0) {
            out << "startup_bench: " << p->path << " showed no window\n";
            return 1;
        }
    }
    for (int round = 0; round < rounds; ++round) {
        // Each round alternates a bare program with a real one, so slow drift of the machine
        // affects all four alike.
        for (Program* p : {&bare, &configurator, &bareRaster, &viewer}) {
            const double ms = runOnce(screen, *p, env);
            if (ms < 0) {
                out << "startup_bench: " << p->path << " showed no window\n";
                return 1;
            }
            p->ms.push_back(ms);
        }
    }
    // The ratio against bare, which may load the OpenGL driver, is printed last, after the ratio
    // against bare_raster.
    const double bareMs = median(bare.ms);
    for (const Program* p : {&bare, &bareRaster, &configurator, &viewer})
        out << p->label << "_ms " << QString::number(median(p->ms), 'f', 1) << "\n";
    const double rasterMs = median(bareRaster.ms);
    out << "against bare_raster: configurator_ratio "
        << QString::number(median(configurator.ms) / rasterMs, 'f', 2) << " viewer_ratio "
        << QString::number(median(viewer.ms) / rasterMs, 'f', 2) << "\n";
    out << "configurator_ratio " << QString::number(median(configurator.ms) / bareMs, 'f', 2)
        << " viewer_ratio " << QString::number(median(viewer.ms) / bareMs, 'f', 2) << "\n";
    return 0;
}
