/*
 * Exercises JournalStore, a journal kept in an SQLite file, and Journal, which turns node status
 * messages into change rows and writes them in batches. Each test gets a fresh temporary
 * directory. Tests append generated rows and read them back through JournalFilter queries, which
 * return newest first, and some open extra named QSqlDatabase connections to inspect or tamper
 * with the file. Two tests run a separate writer program, kill it or limit its file size, and then
 * check that the file is intact and holds exactly what the program reported as stored.
 */
#include "journal.h"
#include "journalfixture.h"
#include "journalstore.h"
#include "statusfixture.h"

#include <QBuffer>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

using namespace StatusFixture;

// The journal's file: kept across restarts, bounded, filtered, exported,
// and a broken file set aside; and the batching journal in front of it.
class TestJournalStore : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void survivesRestart();
    void boundDropsTheOldest();
    void filters_data();
    void filters();
    void csvExportOfAFilter();
    void brokenFileIsKept_data();
    void brokenFileIsKept();
    void journalWritesOffTheGuiThread();
    void floodIsBounded();
    void powerCutMidFlood();
    void fileSizeLimitLosesRowsThenRecovers();
    void failedBatchesAreCountedAndTold_data();
    void failedBatchesAreCountedAndTold();

private:
    // Rebuilt for every test, because init replaces m_dir before each one.
    QString path() const { return m_dir->filePath(QStringLiteral("journal.sqlite")); }
    static QVector<JournalEntry> rows(int count, qint64 firstTime = 0);

    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestJournalStore::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

// Builds count rows with times firstTime, firstTime+1 and so on. Node cycles 1..3, kind cycles
// through all kinds, and channel cycles 0..3. Item is -1 for kinds up to Channel and n % 8
// otherwise. Value is NaN for even n and 0.25*n for odd n, and type is 2 only for kinds from
// Failure to Danger. For example, n = 4 gives node 2, channel 0, item 4 and a NaN value.
QVector<JournalEntry> TestJournalStore::rows(int count, qint64 firstTime)
{
    QVector<JournalEntry> out;
    for (int n = 0; n < count; ++n) {
        JournalEntry e;
        e.timeMs = firstTime + n;
        e.node = 1 + n % 3;
        e.kind = JournalEntry::Kind(n % JournalEntry::KindCount);
        e.channel = n % 4;
        e.item = e.kind <= JournalEntry::Channel ? -1 : n % 8;
        e.oldState = 0;
        e.newState = 1;
        e.value = n % 2 ? 0.25 * n : qQNaN();
        e.type = e.kind >= JournalEntry::Failure && e.kind <= JournalEntry::Danger ? 2 : 0;
        out.append(e);
    }
    return out;
}

void TestJournalStore::survivesRestart()
{
    const QVector<JournalEntry> written = rows(10);
    {
        JournalStore store(path());
        store.open();
        QVERIFY(store.problem().isEmpty());
        store.append(written);
    }
    JournalStore again(path());
    QSignalSpy unclosed(&again, &JournalStore::previousRunUnclosed);
    again.open();
    QVERIFY(again.problem().isEmpty());
    QCOMPARE(unclosed.count(), 0); // the store above closed the journal
    QVector<JournalEntry> read = again.query(JournalFilter());
    std::reverse(read.begin(), read.end()); // newest first
    // Each run's start and end are recorded around its rows.
    QCOMPARE(read.size(), written.size() + 3);
    const auto session = [](const JournalEntry& e) {
        return e.kind == JournalEntry::Session ? e.newState : -1;
    };
    // After the reverse the list runs oldest first: the first run's start comes first, this run's
    // start is last, and the first run's Closed row comes just before it.
    QCOMPARE(session(read.takeFirst()), int(JournalEntry::Running));
    QCOMPARE(session(read.takeLast()), int(JournalEntry::Running));
    QCOMPARE(session(read.takeLast()), int(JournalEntry::Closed));
    QCOMPARE(read, written);
}

void TestJournalStore::boundDropsTheOldest()
{
    // The second argument caps the table at 25 rows.
    JournalStore store(path(), 25);
    store.open(); // its start is the first row
    // 41 rows go in: the start row, times 0..19 and times 100..119. Keeping the 25 newest leaves
    // 100..119 plus 15..19, so the start row and times 0..14 are dropped.
    store.append(rows(20, 0));
    store.append(rows(20, 100));
    QCOMPARE(store.rowCount(), qint64(25));
    const QVector<JournalEntry> read = store.query(JournalFilter());
    QCOMPARE(read.first().timeMs, qint64(119));
    QCOMPARE(read.last().timeMs, qint64(15));
}

void TestJournalStore::filters_data()
{
    QTest::addColumn<int>("node");
    QTest::addColumn<int>("kind");
    QTest::addColumn<qint64>("from");
    QTest::addColumn<qint64>("to");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVector<qint64>>("times");

    const qint64 lo = std::numeric_limits<qint64>::min();
    const qint64 hi = std::numeric_limits<qint64>::max();
    // Node 0, kind -1 and an empty text select everything. The 0..100 time range still leaves out
    // this run's start row, whose time is the current clock.
    QTest::newRow("all") << 0 << -1 << qint64(0) << qint64(100) << QString()
                         << QVector<qint64>{8, 7, 6, 5, 4, 3, 2, 1, 0};
    // Node is 1 + n % 3, so node 2 comes from n = 1, 4 and 7.
    QTest::newRow("node 2") << 2 << -1 << lo << hi << QString() << QVector<qint64>{7, 4, 1};
    QTest::newRow("kind alert") << 0 << int(JournalEntry::Alert) << lo << hi << QString()
                                << QVector<qint64>{3};
    QTest::newRow("time 2..4") << 0 << -1 << qint64(2) << qint64(4) << QString() << QVector<qint64>{4, 3, 2};
    QTest::newRow("text relay fault")
        << 0 << -1 << lo << hi << QStringLiteral("relay fault") << QVector<qint64>{6};
    QTest::newRow("kind journal: this run's start")
        << 0 << int(JournalEntry::Session) << lo << hi << QStringLiteral("running") << QVector<qint64>{-1};
    // The subject is printed one-based: row 2 has channel 2 and item 2 and reads "3/3".
    QTest::newRow("text measurement 2/3")
        << 0 << -1 << lo << hi << QStringLiteral("3/3") << QVector<qint64>{2};
    // This text must match no row and must not be taken as part of the query.
    QTest::newRow("quote in text is data")
        << 0 << -1 << lo << hi << QStringLiteral("' OR 1=1 --") << QVector<qint64>{};
}

void TestJournalStore::filters()
{
    JournalStore store(path());
    store.open();
    store.append(rows(9));
    JournalFilter f;
    QFETCH(int, node);
    QFETCH(int, kind);
    f.node = node;
    f.kind = kind;
    QFETCH(qint64, from);
    QFETCH(qint64, to);
    f.fromMs = from;
    f.toMs = to;
    QFETCH(QString, text);
    f.text = text;
    QVector<qint64> times;
    for (const JournalEntry& e : store.query(f))
        times << (e.kind == JournalEntry::Session ? -1 : e.timeMs); // the start's time is now
    QTEST(times, "times");
}

void TestJournalStore::csvExportOfAFilter()
{
    JournalStore store(path());
    store.open();
    // The base time is large enough that times print as full UTC timestamps with milliseconds.
    QVector<JournalEntry> written = rows(9, 1700000000000);
    // The copy of row 3 is moved to node 2 and 5 ms later (ending .008), so the filter picks it up
    // while the original row 3, on node 1, stays out.
    JournalEntry alert = written[3];
    alert.node = 2;
    alert.timeMs += 5;
    alert.value = 72.25;
    JournalEntry ack;
    ack.timeMs = alert.timeMs + 1;
    ack.node = 2;
    ack.kind = JournalEntry::Acknowledge;
    ack.oldState = 3;
    ack.newState = 0;
    ack.user = QStringLiteral("Ivanov, \"shift 2\"");
    written << alert << ack;
    store.append(written);
    // exportCsv takes a connection rather than a store, so the test opens its own named connection
    // on the same file.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("export"));
    db.setDatabaseName(store.path());
    QVERIFY(db.open());
    JournalFilter f;
    f.node = 2;
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    QVERIFY(JournalStore::exportCsv(db, f, out));
    const QStringList lines = QString::fromUtf8(out.data()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The node 2 rows, newest first: the acknowledge, the moved alert, and rows 7, 4 and 1. A user
    // field containing a comma and quotes is wrapped in quotes with the inner quotes doubled. A
    // NaN value, as in row 4, prints as an empty field.
    QCOMPARE(lines, (QStringList{"time,node,kind,subject,old,new,value,unit,user",
                                 "2023-11-14T22:13:20.009Z,2,acknowledge,,3,0,,,\"Ivanov, \"\"shift 2\"\"\"",
                                 "2023-11-14T22:13:20.008Z,2,alert,4/4,false,true,72.25,mm/s,",
                                 "2023-11-14T22:13:20.007Z,2,relay physical,R8,off,on,1.75,,",
                                 "2023-11-14T22:13:20.004Z,2,danger,1/5,false,true,,,",
                                 "2023-11-14T22:13:20.001Z,2,channel,2,valid data,no valid data,0.25,,"}));
    // The handle is closed and cleared before removeDatabase, because Qt warns if a connection is
    // removed while a QSqlDatabase still refers to it.
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("export"));
}

void TestJournalStore::brokenFileIsKept_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("not a database") << QByteArray(8192, 'x');
    // This is the SQLite file header followed by bytes that cannot form valid pages, so the file
    // looks like a database but is damaged.
    QByteArray header("SQLite format 3");
    header.append('\0');
    header.append(QByteArray(4080, '\xff'));
    QTest::newRow("damaged database") << header;
}

void TestJournalStore::brokenFileIsKept()
{
    QFETCH(QByteArray, content);
    {
        QFile bad(path());
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write(content);
    }
    JournalStore store(path());
    QSignalSpy opened(&store, &JournalStore::opened);
    // Opening over a bad file must still end opened, with opened emitted once and a non-empty
    // problem.
    store.open();
    QCOMPARE(opened.count(), 1);
    QVERIFY(store.isOpen());
    QVERIFY(!store.problem().isEmpty());
    // The bad bytes are kept in a file of their own.
    const QStringList aside =
        QDir(m_dir->path()).entryList({QStringLiteral("journal.broken-*.sqlite")}, QDir::Files);
    QCOMPARE(aside.size(), 1);
    QFile kept(m_dir->filePath(aside.first()));
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), content);
    QVERIFY(store.problem().contains(aside.first()));
    // The replacement file starts empty apart from this run's start row, so three appended rows
    // give four in total.
    store.append(rows(3));
    QCOMPARE(store.rowCount(), qint64(3 + 1)); // and this run's start
}

void TestJournalStore::journalWritesOffTheGuiThread()
{
    {
        // Journal opens its store itself and signals ready, so the test waits for that before
        // recording.
        Journal journal(path(), 1000);
        QSignalSpy ready(&journal, &Journal::ready);
        QVERIFY(ready.wait());
        QVERIFY(journal.problem().isEmpty());
        NodeStatus msg = node(6);
        meas(channel(msg, 0), 0, 1, 0.5f, 0.25f, 0);
        // The first message for node 6 records it as appearing.
        journal.record(5, msg, QDateTime::currentMSecsSinceEpoch());
        // Status 0x10 sets the danger field, as the condition byte decodes in the channel state
        // tests, so this message records one Danger row.
        msg.channel_1.meas_1.status = 0x10;
        journal.record(5, msg, QDateTime::currentMSecsSinceEpoch());
        // An unchanged message must add no row; the query below expects exactly three.
        journal.record(5, msg, QDateTime::currentMSecsSinceEpoch());
        // The node is found by the first argument given to record, yet the silent row is written
        // under node 6, the node in the message.
        journal.nodeSilent(5);
        QSignalSpy written(&journal, &Journal::written);
        // flush hands the pending rows to the writer, and written signals that a batch has been
        // stored.
        journal.flush();
        QVERIFY(written.wait());
    } // and what was not yet written, at the end
    JournalStore store(path());
    store.open();
    JournalFilter nodes;
    nodes.node = 6;
    const QVector<JournalEntry> read = store.query(nodes);
    QCOMPARE(read.size(), 3);
    QCOMPARE(read[0].kind, JournalEntry::Node); // silent
    QCOMPARE(read[1].kind, JournalEntry::Danger);
    QCOMPARE(read[1].type, 1);
    QCOMPARE(read[2].kind, JournalEntry::Node); // appeared
}

void TestJournalStore::floodIsBounded()
{
    {
        Journal journal(path(), 1000);
        // Every datagram toggles every condition of 32 measurements and every relay bit:
        // 128 changes each, far more than one flush may hold.
        NodeStatus msg = node(1);
        for (int k = 0; k < 4; ++k)
            for (int m = 0; m < 8; ++m)
                meas(channel(msg, k), m, 1, 0.5f, 0.25f, 0);
        relays(msg, 0);
        // Each datagram produces 128 changes, so this many datagrams produce twice MaxPending rows
        // in total, more than the pending queue can hold.
        const int datagrams = 2 * Journal::MaxPending / 128;
        for (int n = 0; n < datagrams; ++n) {
            const quint32 status = n % 2 ? 0x15 : 0;
            for (int k = 0; k < 4; ++k)
                for (int m = 0; m < 8; ++m)
                    const_cast<MeasStatus*>(StatusProto::meas(*StatusProto::channel(msg, k), m))->status =
                        status;
            msg.relays.bits = n % 2 ? 0xffffffffu : 0;
            journal.record(0, msg, QDateTime::currentMSecsSinceEpoch());
        }
        QVERIFY(journal.dropped() > 0);
        // Rows dropped from the full queue are counted apart from rows lost on a failed write,
        // which must stay at zero here.
        QCOMPARE(journal.lostRows(), quint64(0));
    } // stores what waits
    JournalStore store(path(), 1000);
    store.open();
    QCOMPARE(store.rowCount(), qint64(1000)); // the store's own bound
}

void TestJournalStore::powerCutMidFlood()
{
    const int batch = 500;
    QProcess writer;
    // The writer program prints "stored N" after each committed batch of the given size.
    writer.start(QStringLiteral(DRAL_JOURNALWRITER),
                 {QStringLiteral("flood"), path(), QString::number(batch)});
    QVERIFY(writer.waitForStarted());
    qint64 reported = 0;
    const auto readReports = [&] {
        while (writer.canReadLine()) {
            const QByteArray line = writer.readLine().trimmed();
            if (line.startsWith("stored "))
                reported = line.mid(7).toLongLong();
        }
    };
    QElapsedTimer clock;
    clock.start();
    // The loop waits until at least 20 batches have been reported, or gives up after 60 seconds.
    while (reported < 20 * batch && clock.elapsed() < 60000) {
        writer.waitForReadyRead(1000);
        readReports();
    }
    QVERIFY2(reported >= 20 * batch, qPrintable(QString::number(reported)));
    // The power goes while the next batches are being written.
    ::kill(pid_t(writer.processId()), SIGKILL);
    QVERIFY(writer.waitForFinished());
    QCOMPARE(writer.exitStatus(), QProcess::CrashExit);
    readReports();

    qint64 stored = 0;
    {
        // The scope ends the query and the handle before removeDatabase is called below.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("powercut"));
        db.setDatabaseName(path());
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("PRAGMA integrity_check")) && q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("ok"));
        q.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("powercut"));
    JournalStore store(path());
    QSignalSpy unclosed(&store, &JournalStore::previousRunUnclosed);
    store.open();
    QVERIFY(store.problem().isEmpty());
    JournalFilter flood;
    flood.kind = JournalEntry::Alert;
    QVector<JournalEntry> read = store.query(flood);
    std::reverse(read.begin(), read.end());
    stored = read.size();
    // Every row reported stored is there, in order; of the batches after it,
    // each is there whole or not at all.
    QVERIFY2(stored >= reported, qPrintable(QStringLiteral("%1 of %2").arg(stored).arg(reported)));
    // Any rows beyond the last report must be whole batches, so the excess is a multiple of the
    // batch size.
    QCOMPARE((stored - reported) % batch, qint64(0));
    for (qint64 n = 0; n < stored; ++n)
        QCOMPARE(read[int(n)], JournalFixture::floodRow(n));
    // This run says when the killed one ended: its last stored row.
    QCOMPARE(unclosed.count(), 1);
    QCOMPARE(unclosed.first().first().toLongLong(), JournalFixture::floodRow(stored - 1).timeMs);
    JournalFilter journal;
    journal.kind = JournalEntry::Session;
    // With a limit of two, the newest two session rows are this run's Running row and the
    // EndedUnclosed row written for the killed run.
    const QVector<JournalEntry> sessions = store.query(journal, 2);
    QCOMPARE(sessions.size(), 2);
    QCOMPARE(sessions[0].newState, int(JournalEntry::Running));
    QCOMPARE(sessions[1].newState, int(JournalEntry::EndedUnclosed));
    QCOMPARE(sessions[1].timeMs, JournalFixture::floodRow(stored - 1).timeMs);
}

void TestJournalStore::fileSizeLimitLosesRowsThenRecovers()
{
    // ulimit -f stands in for a full disk; the writer lifts it itself later.
    QProcess writer;
    // The shell sets a soft file size limit of 2048 blocks and then execs the writer in "limited"
    // mode, with $0 and $1 taken from the following arguments. Because the limit is soft, the
    // writer can raise it again itself.
    writer.start(QStringLiteral("/bin/sh"),
                 {QStringLiteral("-c"), QStringLiteral("ulimit -S -f 2048 && exec \"$0\" limited \"$1\""),
                  QStringLiteral(DRAL_JOURNALWRITER), path()});
    QVERIFY(writer.waitForFinished(90000));
    const QString output = QString::fromUtf8(writer.readAllStandardOutput());
    QVERIFY2(writer.exitStatus() == QProcess::NormalExit && writer.exitCode() == 0, qPrintable(output));
    const QStringList lines = output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The writer prints four lines: its limit, the failing report, the recovered report, and its
    // totals.
    QCOMPARE(lines.size(), 4);
    QVERIFY2(lines[0] != QLatin1String("limit -1"), qPrintable(lines[0]));
    // While failing, the rows not stored are counted; once writing again, said so.
    const QRegularExpressionMatch failing =
        QRegularExpression(
            QStringLiteral("^failing The journal cannot store rows since .*; rows not stored: (\\d+)\\.$"))
            .match(lines[1]);
    QVERIFY2(failing.hasMatch(), qPrintable(lines[1]));
    QVERIFY(failing.captured(1).toInt() > 1000);
    QVERIFY2(lines[2].startsWith(QStringLiteral("recovered The journal stores rows again since ")),
             qPrintable(lines[2]));
    const QRegularExpressionMatch totals =
        QRegularExpression(QStringLiteral("^produced (\\d+) lost (\\d+) dropped (\\d+)$")).match(lines[3]);
    QVERIFY2(totals.hasMatch(), qPrintable(lines[3]));
    const qint64 produced = totals.captured(1).toLongLong();
    const qint64 lost = totals.captured(2).toLongLong();
    const qint64 dropped = totals.captured(3).toLongLong();
    // Rows kept failing after the failing report was printed, so the final lost total can only be
    // larger or equal.
    QVERIFY(lost >= failing.captured(1).toLongLong());
    QVERIFY2(lines[2].contains(QStringLiteral("; rows not stored: ")), qPrintable(lines[2]));

    // What was told stored is what the file holds, and the file is sound.
    JournalStore store(path());
    QSignalSpy unclosed(&store, &JournalStore::previousRunUnclosed);
    store.open();
    QVERIFY(store.problem().isEmpty());
    // The writer exits normally, so no unclosed run is reported.
    QCOMPARE(unclosed.count(), 0); // closed cleanly
    JournalFilter node;
    node.node = 1;
    // Every row the writer made is for node 1, so the stored count must equal what was produced
    // minus what was lost or dropped.
    QCOMPARE(qint64(store.query(node).size()), produced - lost - dropped);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("limited"));
    db.setDatabaseName(path());
    QVERIFY(db.open());
    {
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("PRAGMA integrity_check")) && q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("ok"));
    }
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("limited"));
}

void TestJournalStore::failedBatchesAreCountedAndTold_data()
{
    QTest::addColumn<bool>("unopenable"); // after the first failed batch the file cannot be opened again

    QTest::newRow("inserts refused") << false;
    QTest::newRow("file cannot be reopened after a failed write") << true;
}

void TestJournalStore::failedBatchesAreCountedAndTold()
{
    QFETCH(bool, unopenable);
    JournalStore store(path());
    QSignalSpy lost(&store, &JournalStore::lost);
    QSignalSpy stored(&store, &JournalStore::stored);
    store.open();
    QVERIFY(store.append(rows(3)));
    // Another connection makes every insert fail, as a full disk would.
    const auto sql = [this](const QString& statement) {
        bool ok = false;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
            db.setDatabaseName(path());
            ok = db.open() && QSqlQuery(db).exec(statement);
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("other"));
        return ok;
    };
    // The trigger lives in the file itself, so it also makes the store's own connection fail on
    // every insert.
    QVERIFY(sql(QStringLiteral(
        "CREATE TRIGGER refuse BEFORE INSERT ON journal BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    QVERIFY(!store.append(rows(2)));
    QCOMPARE(store.lostRows(), quint64(2));
    QCOMPARE(lost.count(), 1);
    QVERIFY2(store.writeError().contains(QStringLiteral("refused")), qPrintable(store.writeError()));

    // The next batch goes to a fresh connection; when there is none to be had,
    // its rows are lost as well, counted and told with the reason.
    const QString aside = path() + QStringLiteral(".aside");
    if (unopenable) {
        // Moving the file aside and putting a directory at its path means no fresh connection can
        // open the journal.
        QVERIFY(QFile::rename(path(), aside));
        QVERIFY(QDir().mkdir(path()));
    }
    QVERIFY(!store.append(rows(4)));
    QCOMPARE(store.lostRows(), quint64(6));
    QCOMPARE(lost.count(), 2);
    // The lost signal carries the number of rows in the failed batch and a non-empty reason.
    QCOMPARE(lost.last().at(0).toInt(), 4);
    QVERIFY(!store.writeError().isEmpty());
    QVERIFY(!lost.last().at(1).toString().isEmpty());

    // Writable again: the next batch is stored, and only it.
    if (unopenable) {
        // The directory is removed and the original file put back before the trigger is dropped
        // through a new connection.
        QVERIFY(QDir().rmdir(path()));
        QVERIFY(QFile::rename(aside, path()));
    }
    QVERIFY(sql(QStringLiteral("DROP TRIGGER refuse")));
    const int storedBefore = stored.count();
    QVERIFY(store.append(rows(1, 500)));
    QCOMPARE(stored.count(), storedBefore + 1);
    QCOMPARE(store.lostRows(), quint64(6));
    // A successful batch clears the last write error, but the count of lost rows is kept.
    QVERIFY(store.writeError().isEmpty());
    JournalFilter all;
    all.kind = JournalEntry::Node;
    QCOMPARE(store.query(all).size(), 2); // of the first batch and of the last, nothing between
}

QTEST_GUILESS_MAIN(TestJournalStore)
#include "tst_journalstore.moc"
