// A process that writes a journal for the tests that must stop or limit it
// from outside. Each line on standard output is flushed at once.
//   journalwriter flood PATH BATCH   stores batches of BATCH rows until killed,
//                                    "stored N" after each (N rows in all)
//   journalwriter limited PATH       records changes through the journal under
//                                    the file-size limit it was started with
//                                    until rows are lost, lifts the limit, goes
//                                    on until rows are stored again, closes;
//                                    "failing TEXT", "recovered TEXT", then
//                                    "produced N lost M dropped D"
#include "journal.h"
#include "journalfixture.h"
#include "journalstore.h"
#include "statusproto.h"

#include <QCoreApplication>
#include <QTimer>

#include <sys/resource.h>

#include <csignal>
#include <cstdio>

namespace {

void say(const QString& line)
{
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

int flood(const QString& path, int batch)
{
    JournalStore store(path);
    store.open();
    if (!store.isOpen())
        return 1;
    qint64 total = 0;
    for (;;) {
        QVector<JournalEntry> rows;
        for (int n = 0; n < batch; ++n)
            rows.append(JournalFixture::floodRow(total + n));
        if (!store.append(rows))
            return 1;
        total += batch;
        say(QStringLiteral("stored %1").arg(total));
    }
}

// Every measurement's alert toggles with each message: 32 changes a message.
NodeStatus toggling(bool alert)
{
    NodeStatus msg = NodeStatus_init_default;
    msg.aux_a = 1;
    msg.aux_b = 1;
    msg.node_id = 1;
    for (int k = 0; k < StatusProto::ChannelCount; ++k) {
        ChannelStatus& ch = StatusProto::setChannel(msg, k);
        ch.state = 0;
        for (int m = 0; m < StatusProto::MeasCount; ++m) {
            MeasStatus& s = StatusProto::setMeas(ch, m);
            s.type = 2;
            s.value = 1.0f;
            s.status = alert ? 0x04 : 0;
        }
    }
    return msg;
}

int limited(const QString& path)
{
    // Past the limit a write fails with EFBIG rather than ending the process.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    say(QStringLiteral("limit %1").arg(limit.rlim_cur == RLIM_INFINITY ? -1 : qint64(limit.rlim_cur)));
    auto* journal = new Journal(path, JournalStore::DefaultMaxRows);
    qint64 produced = 1; // the node's appearance
    int sent = 0;
    enum { Filling, Lifted, Done } phase = Filling;
    QTimer feed;
    QObject::connect(&feed, &QTimer::timeout, [&] {
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        journal->record(0, toggling(sent % 2 == 1), now);
        produced += sent++ > 0 ? 32 : 0;
    });
    QObject::connect(journal, &Journal::writeStatusChanged, [&](const QString& status) {
        if (phase == Filling && journal->isFailing() && journal->lostRows() > 1000) {
            say(QStringLiteral("failing ") + status);
            limit.rlim_cur = limit.rlim_max;
            setrlimit(RLIMIT_FSIZE, &limit);
            phase = Lifted;
        } else if (phase == Lifted && !journal->isFailing()) {
            say(QStringLiteral("recovered ") + status);
            phase = Done;
            feed.stop();
            journal->flush();
            QTimer::singleShot(1000, qApp, &QCoreApplication::quit); // the last batch is stored
        }
    });
    QTimer::singleShot(60000, qApp, [] { QCoreApplication::exit(3); }); // never hang a test
    feed.start(5);
    const int code = QCoreApplication::exec();
    const quint64 lost = journal->lostRows();
    const quint64 dropped = journal->dropped();
    delete journal; // closes the file
    say(QStringLiteral("produced %1 lost %2 dropped %3").arg(produced).arg(lost).arg(dropped));
    return code;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() >= 4 && args[1] == QLatin1String("flood"))
        return flood(args[2], args[3].toInt());
    if (args.size() >= 3 && args[1] == QLatin1String("limited"))
        return limited(args[2]);
    return 2;
}
