#include "journal.h"
#include "journalstore.h"
#include "statusfixture.h"

#include <QBuffer>
#include <QDir>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QtTest>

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

private:
    QString path() const { return m_dir->filePath(QStringLiteral("journal.sqlite")); }
    static QVector<JournalEntry> rows(int count, qint64 firstTime = 0);

    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestJournalStore::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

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
    again.open();
    QVERIFY(again.problem().isEmpty());
    QVector<JournalEntry> read = again.query(JournalFilter());
    std::reverse(read.begin(), read.end()); // newest first
    QCOMPARE(read, written);
}

void TestJournalStore::boundDropsTheOldest()
{
    JournalStore store(path(), 25);
    store.open();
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
    QTest::newRow("all") << 0 << -1 << lo << hi << QString() << QVector<qint64>{8, 7, 6, 5, 4, 3, 2, 1, 0};
    QTest::newRow("node 2") << 2 << -1 << lo << hi << QString() << QVector<qint64>{7, 4, 1};
    QTest::newRow("kind alert") << 0 << int(JournalEntry::Alert) << lo << hi << QString()
                                << QVector<qint64>{3};
    QTest::newRow("time 2..4") << 0 << -1 << qint64(2) << qint64(4) << QString() << QVector<qint64>{4, 3, 2};
    QTest::newRow("text relay fault")
        << 0 << -1 << lo << hi << QStringLiteral("relay fault") << QVector<qint64>{6};
    QTest::newRow("text measurement 2/3")
        << 0 << -1 << lo << hi << QStringLiteral("3/3") << QVector<qint64>{2};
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
        times << e.timeMs;
    QTEST(times, "times");
}

void TestJournalStore::csvExportOfAFilter()
{
    JournalStore store(path());
    store.open();
    store.append(rows(9, 1700000000000));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("export"));
    db.setDatabaseName(store.path());
    QVERIFY(db.open());
    JournalFilter f;
    f.node = 2;
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    QVERIFY(JournalStore::exportCsv(db, f, out));
    const QStringList lines = QString::fromUtf8(out.data()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines, (QStringList{"time,node,kind,subject,old,new,value",
                                 "2023-11-14T22:13:20.007Z,2,relay physical,R8,off,on,1.75",
                                 "2023-11-14T22:13:20.004Z,2,danger,1/5,false,true,",
                                 "2023-11-14T22:13:20.001Z,2,channel,2,valid data,no valid data,0.25"}));
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("export"));
}

void TestJournalStore::brokenFileIsKept_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("not a database") << QByteArray(8192, 'x');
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
    store.append(rows(3));
    QCOMPARE(store.rowCount(), qint64(3));
}

void TestJournalStore::journalWritesOffTheGuiThread()
{
    {
        Journal journal(path(), 1000);
        QSignalSpy ready(&journal, &Journal::ready);
        QVERIFY(ready.wait());
        QVERIFY(journal.problem().isEmpty());
        NodeStatus msg = node(6);
        meas(channel(msg, 0), 0, 1, 0.5f, 0.25f, 0);
        journal.record(5, msg, QDateTime::currentMSecsSinceEpoch());
        msg.channel_1.meas_1.status = 0x10;
        journal.record(5, msg, QDateTime::currentMSecsSinceEpoch());
        journal.record(5, msg, QDateTime::currentMSecsSinceEpoch());
        journal.nodeSilent(5);
        QSignalSpy written(&journal, &Journal::written);
        QVERIFY(written.wait());
    }
    JournalStore store(path());
    store.open();
    const QVector<JournalEntry> read = store.query(JournalFilter());
    QCOMPARE(read.size(), 3);
    QCOMPARE(read[0].kind, JournalEntry::Node); // silent
    QCOMPARE(read[1].kind, JournalEntry::Danger);
    QCOMPARE(read[2].kind, JournalEntry::Node); // appeared
}

void TestJournalStore::floodIsBounded()
{
    Journal journal(path(), 1000);
    // Every datagram toggles every condition of 32 measurements and every relay bit:
    // 128 changes each, far more than one flush may hold.
    NodeStatus msg = node(1);
    for (int k = 0; k < 4; ++k)
        for (int m = 0; m < 8; ++m)
            meas(channel(msg, k), m, 1, 0.5f, 0.25f, 0);
    relays(msg, 0);
    const int datagrams = 2 * Journal::MaxPending / 128;
    for (int n = 0; n < datagrams; ++n) {
        const quint32 status = n % 2 ? 0x15 : 0;
        for (int k = 0; k < 4; ++k)
            for (int m = 0; m < 8; ++m)
                const_cast<MeasStatus*>(StatusProto::meas(*StatusProto::channel(msg, k), m))->status = status;
        msg.relays.bits = n % 2 ? 0xffffffffu : 0;
        journal.record(0, msg, QDateTime::currentMSecsSinceEpoch());
    }
    QVERIFY(journal.dropped() > 0);
    QSignalSpy written(&journal, &Journal::written);
    journal.flush();
    QVERIFY(written.wait());
    JournalStore store(path());
    store.open();
    QCOMPARE(store.rowCount(), qint64(1000)); // the store's own bound
}

QTEST_GUILESS_MAIN(TestJournalStore)
#include "tst_journalstore.moc"
