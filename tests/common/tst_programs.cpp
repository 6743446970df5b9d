/*
 * Starts the real viewer and configurator binaries in a throwaway home folder, stops them with a
 * signal, and checks what they leave behind. environmentIn points HOME and the XDG config and data
 * folders into that folder, so stoppedBySignal can find the settings file and the viewer's SQLite
 * journal there. Before any signal is sent, catches polls /proc until a SIGTERM handler is
 * installed, and journalRunning waits until the viewer has recorded its run as started. A clean
 * stop must exit with code 0, save the window size and close the journal; SIGKILL rows must show
 * the opposite. printsWithoutDisplay checks that --help and --version work with every display
 * variable removed.
 */
#include "journalstore.h"

#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUdpSocket>
#include <QtTest>

#include <csignal>

// The two window programs as their users start and stop them: a signal from
// the system ends them as closing the window does, and they print their
// usage and version without a display.
class TestPrograms : public QObject
{
    Q_OBJECT

private slots:
    void stoppedBySignal_data();
    void stoppedBySignal();
    void printsWithoutDisplay_data();
    void printsWithoutDisplay();
};

namespace {

// Compared with the program column to choose the viewer-only steps: the UDP port, the journal wait
// and the journal check.
const char kViewer[] = "viewer";

// The program's own files go to the folder given.
QProcessEnvironment environmentIn(const QString& home)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the windows open on a machine without a display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("HOME"), home);
    // The config and data subfolders are the roots that stoppedBySignal builds the .ini and
    // journal.sqlite paths from.
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
    return env;
}

// True once the process has a handler for signal: it is ready to be stopped by it.
bool catches(qint64 pid, int signal)
{
    // Works only on Linux, where /proc/<pid>/status lists the signals the process catches.
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("SigCgt:"))
            return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (signal - 1)) & 1;
    return false;
}

// The viewer's journal has recorded the start of its run.
bool journalRunning(const QString& path)
{
    if (!QFile::exists(path))
        return false;
    bool running = false;
    {
        // A connection named "peek" leaves the default connection alone. The inner block destroys
        // the db handle before removeDatabase, which Qt requires so that it does not warn that the
        // connection is still in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("peek"));
        db.setDatabaseName(path);
        // Opened read-only so that looking at the journal does not write to the file the running
        // viewer owns.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QSqlQuery q(db);
            // Counts the session entries whose new state is Running, which is how the viewer marks
            // the start of a run.
            running = q.exec(QStringLiteral("SELECT count(*) FROM journal WHERE kind = %1 AND new = %2")
                                 .arg(int(JournalEntry::Session))
                                 .arg(int(JournalEntry::Running))) &&
                      q.next() && q.value(0).toInt() > 0;
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("peek"));
    return running;
}

} // namespace

void TestPrograms::stoppedBySignal_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<int>("signal");
    QTest::addColumn<bool>("clean");

    QTest::newRow("viewer, SIGTERM") << kViewer << SIGTERM << true;
    QTest::newRow("viewer, SIGINT") << kViewer << SIGINT << true;
    QTest::newRow("viewer, SIGHUP") << kViewer << SIGHUP << true;
    // SIGKILL cannot be caught, so the program has no chance to save anything, and the row expects
    // the results of a crash.
    QTest::newRow("viewer, SIGKILL: a crash") << kViewer << SIGKILL << false;
    QTest::newRow("configurator, SIGTERM") << "configurator" << SIGTERM << true;
    QTest::newRow("configurator, SIGKILL: a crash") << "configurator" << SIGKILL << false;
}

void TestPrograms::stoppedBySignal()
{
    QFETCH(QString, program);
    QFETCH(int, signal);
    QFETCH(bool, clean);
    const bool viewer = program == QLatin1String(kViewer);
    QTemporaryDir home;
    QVERIFY(home.isValid());
    const QString appName = viewer ? QStringLiteral("Dral_ICP View") : QStringLiteral("Dral  Configurator");
    const QString journal = home.filePath(QStringLiteral("data/Dral/%1/journal.sqlite").arg(appName));

    QStringList args;
    if (viewer) {
        // Binding to port 0 lets the system pick a free port. The socket closes at the end of the
        // block, so the viewer can bind that port number itself.
        QUdpSocket free; // a port nobody else listens on
        QVERIFY(free.bind(QHostAddress(QHostAddress::LocalHost), 0));
        args << QStringLiteral("--udp-port") << QString::number(free.localPort());
    }
    QProcess process;
    process.setProcessEnvironment(environmentIn(home.path()));
    // The program's stderr goes straight to the test log, which keeps its diagnostics visible.
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(viewer ? QStringLiteral(DRAL_VIEWER) : QStringLiteral(DRAL_CONFIGURATOR), args);
    QVERIFY(process.waitForStarted());
    // A signal sent before the handler is installed would kill the program with the default action
    // and look like a crash. Every row waits for the SIGTERM handler, including the SIGINT and
    // SIGHUP rows.
    QTRY_VERIFY_WITH_TIMEOUT(catches(process.processId(), SIGTERM), 30000);
    if (viewer)
        QTRY_VERIFY_WITH_TIMEOUT(journalRunning(journal), 30000);

    QCOMPARE(::kill(pid_t(process.processId()), signal), 0);
    QVERIFY(process.waitForFinished(30000));
    // A clean stop means a normal exit with code 0. SIGKILL gives CrashExit, so the comparison
    // with false holds.
    QCOMPARE(process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0, clean);

    // Closed as a window is closed: its state saved, the journal's end recorded.
    const QSettings settings(home.filePath(QStringLiteral("config/Dral/%1.ini").arg(appName)),
                             QSettings::IniFormat);
    // MainWindow/size is written only on an orderly close, so its absence after SIGKILL shows that
    // no shutdown ran.
    QCOMPARE(settings.contains(QStringLiteral("MainWindow/size")), clean);
    if (!viewer)
        return;
    JournalStore store(journal);
    // The spy is connected before open() because open() is where the store reports a previous run
    // that never recorded its end. One emission is expected after SIGKILL and none after a clean
    // stop.
    QSignalSpy unclosed(&store, &JournalStore::previousRunUnclosed);
    store.open();
    QVERIFY(store.problem().isEmpty());
    QCOMPARE(unclosed.count(), clean ? 0 : 1);
}

void TestPrograms::printsWithoutDisplay_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("printed");

    // Each row needs only a marker in the output: an option name for --help, and the application
    // name with its version for --version.
    QTest::newRow("viewer --help") << DRAL_VIEWER << "--help"
                                   << "--udp-port";
    QTest::newRow("viewer --version") << DRAL_VIEWER << "--version"
                                      << "Dral_ICP View 1.0.4";
    QTest::newRow("configurator --help") << DRAL_CONFIGURATOR << "--help"
                                         << "--connect";
    QTest::newRow("configurator --version") << DRAL_CONFIGURATOR << "--version"
                                            << "Dral  Configurator 1.1.3";
}

void TestPrograms::printsWithoutDisplay()
{
    QFETCH(QString, program);
    QFETCH(QString, option);
    QTemporaryDir home;
    QProcessEnvironment env = environmentIn(home.path());
    // With no platform or display variables set, the program must print without starting a GUI.
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        env.remove(QLatin1String(name));
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(program, {option});
    QVERIFY(process.waitForFinished(30000));
    const QString out = QString::fromLocal8Bit(process.readAllStandardOutput());
    // On failure the program's stderr is shown as the message.
    QVERIFY2(process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0,
             qPrintable(QString::fromLocal8Bit(process.readAllStandardError())));
    QFETCH(QString, printed);
    QVERIFY2(out.contains(printed), qPrintable(out));
}

QTEST_GUILESS_MAIN(TestPrograms)
#include "tst_programs.moc"
