/*
 * Tests the write history file, one JSON entry per line, whose prev member holds the hash of the
 * previous raw line. Verify names the first line where that chain breaks, and read lists cut-short
 * or foreign lines as skipped instead of failing. Files that are not a history are refused and
 * left unchanged, and two forked processes appending 500 entries each must leave 1000 whole
 * entries in one intact chain. WriteRecord is also converted to JSON and back through the file.
 */
#include "writehistory.h"
#include "writerecord.h"

#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/wait.h>
#include <unistd.h>

// The write history's file: entries appended under a lock and chained by
// hashes, so that changes by hand are found; what a crash or another program
// leaves in it is named and skipped, never written over.
class TestWriteHistory : public QObject
{
    Q_OBJECT

private slots:
    void appendsAChain();
    void tamperingFound_data();
    void tamperingFound();
    void lineCutShortIsSkipped();
    void newerMembersKept();
    void notAHistory_data();
    void notAHistory();
    void unwritableSaysSo();
    void twoProcessesAtOnce();
    void recordRoundTrip();
};

namespace {

// Each entry is told apart by n, and n also sets the seconds of its time, padded to two digits.
QJsonObject entry(int n)
{
    return {{"time", QStringLiteral("2026-12-17T10:00:%1Z").arg(n, 2, 10, QLatin1Char('0'))},
            {"module", "127.0.0.1:1502"},
            {"outcome", "verified"},
            {"n", n}};
}

// Drops the empty piece after the final newline so that a trailing newline does not count as a
// line, while an unterminated last line is still kept.
QList<QByteArray> lines(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    QList<QByteArray> out = f.readAll().split('\n');
    if (!out.isEmpty() && out.last().isEmpty())
        out.removeLast();
    return out;
}

// Rewrites the whole file. With endWithNewline false, the last line is left unterminated as a
// cut-short write would leave it.
void writeLines(const QString& path, const QList<QByteArray>& content, bool endWithNewline = true)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(content.isEmpty() ? QByteArray()
                              : (QByteArrayList(content).join('\n') + (endWithNewline ? "\n" : "")));
}

} // namespace

void TestWriteHistory::appendsAChain()
{
    QTemporaryDir dir;
    const WriteHistory history(dir.filePath("writes.jsonl"));
    QString error;
    for (int n = 1; n <= 3; ++n)
        QVERIFY2(history.append(entry(n), error), qPrintable(error));
    WriteHistory::Reading reading;
    QVERIFY2(history.read(reading, error), qPrintable(error));
    QCOMPARE(reading.entries.size(), 3);
    QVERIFY(reading.skipped.isEmpty());
    // The first entry has an empty prev, and each later prev is the hash of the raw line before
    // it.
    QCOMPARE(reading.entries[0].entry.value("prev").toString(), QString());
    QCOMPARE(reading.entries[1].entry.value("prev").toString(),
             QString::fromLatin1(WriteHistory::hashOf(reading.entries[0].raw)));
    QCOMPARE(reading.entries[2].entry.value("n").toInt(), 3);
    // Append adds a v member holding WriteHistory::Version to each entry.
    QCOMPARE(reading.entries[2].entry.value("v").toInt(), WriteHistory::Version);
    QVERIFY(history.verify(reading).intact);
    QCOMPARE(lines(history.path()).size(), 3); // one line an entry, readable with grep
}

void TestWriteHistory::tamperingFound_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("brokenAt");
    QTest::newRow("an entry changed") << "edit 2" << 3;
    QTest::newRow("an entry deleted") << "delete 2" << 2;
    QTest::newRow("a copy of an entry inserted") << "insert 2" << 3;
    QTest::newRow("two entries swapped") << "swap 2" << 2;
    QTest::newRow("the first entries deleted") << "delete 1" << 1;
}

void TestWriteHistory::tamperingFound()
{
    QFETCH(QString, change);
    QFETCH(int, brokenAt);
    QTemporaryDir dir;
    const WriteHistory history(dir.filePath("writes.jsonl"));
    QString error;
    for (int n = 1; n <= 4; ++n)
        QVERIFY(history.append(entry(n), error));
    QList<QByteArray> content = lines(history.path());
    // The number after the space is one-based, so edit 2 changes content[1], the second line.
    const int at = change.section(' ', 1).toInt() - 1;
    if (change.startsWith("edit"))
        content[at].replace("verified", "refused!");
    else if (change.startsWith("delete"))
        content.removeAt(at);
    else if (change.startsWith("insert"))
        content.insert(at, content[at]); // a copy of a good entry, in the wrong place
    else
        content.swapItemsAt(at, at + 1);
    writeLines(history.path(), content);
    WriteHistory::Reading reading;
    QVERIFY2(history.read(reading, error), qPrintable(error));
    const WriteHistory::Verdict verdict = history.verify(reading);
    QVERIFY(!verdict.intact);
    QCOMPARE(verdict.brokenAt, brokenAt);
    QVERIFY2(verdict.message.startsWith(QStringLiteral("line %1").arg(brokenAt)),
             qPrintable(verdict.message));
}

void TestWriteHistory::lineCutShortIsSkipped()
{
    QTemporaryDir dir;
    const WriteHistory history(dir.filePath("writes.jsonl"));
    QString error;
    QVERIFY(history.append(entry(1), error));
    QVERIFY(history.append(entry(2), error));
    QList<QByteArray> content = lines(history.path());
    // Half of the second line is removed and no newline is written after it, as if the write had
    // stopped partway.
    content[1].chop(content[1].size() / 2); // the power went while the second was written
    writeLines(history.path(), content, false);

    WriteHistory::Reading reading;
    QVERIFY(history.read(reading, error));
    QCOMPARE(reading.entries.size(), 1);
    QCOMPARE(reading.skipped, QStringList{"line 2: incomplete (cut short), skipped"});
    QVERIFY(history.verify(reading).intact);

    // The next entry starts a line of its own and follows the last whole one.
    QVERIFY(history.append(entry(3), error));
    QVERIFY(history.read(reading, error));
    QCOMPARE(reading.entries.size(), 2);
    QCOMPARE(reading.entries[1].number, 3);
    QCOMPARE(reading.skipped.size(), 1);
    // Now that a newline follows the fragment, it is no longer read as cut short but as a line
    // that is not an entry, and it is still skipped.
    QVERIFY(reading.skipped.first().startsWith("line 2: not an entry"));
    QVERIFY(history.verify(reading).intact);
}

void TestWriteHistory::newerMembersKept()
{
    QTemporaryDir dir;
    const WriteHistory history(dir.filePath("writes.jsonl"));
    QString error;
    QJsonObject newer = entry(1);
    // A member that append does not know is stored, read back and covered by the chain, since the
    // next entry's prev hash must still match.
    newer.insert("signature", QJsonObject{{"alg", "ed25519"}, {"by", "a later version"}});
    QVERIFY(history.append(newer, error));
    QVERIFY(history.append(entry(2), error));
    WriteHistory::Reading reading;
    QVERIFY(history.read(reading, error));
    QCOMPARE(reading.entries[0].entry.value("signature").toObject().value("alg").toString(),
             QString("ed25519"));
    QVERIFY(history.verify(reading).intact);
}

void TestWriteHistory::notAHistory_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("error");
    // An ELF header, JSON lines from another program, and plain text, each with the fragment its
    // error must name.
    QTest::newRow("binary") << QByteArray("\x7f"
                                          "ELF\0\0\x01",
                                          7)
                            << "it holds binary data";
    QTest::newRow("another program's JSON lines")
        << QByteArray("{\"level\":\"info\",\"msg\":\"started\"}\n") << "no entry of a write history";
    QTest::newRow("text") << QByteArray("hello\nworld\n") << "not an entry";
}

void TestWriteHistory::notAHistory()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, error);
    QTemporaryDir dir;
    const QString path = dir.filePath("other.txt");
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
    f.close();
    const WriteHistory history(path);
    WriteHistory::Reading reading;
    QString why;
    QVERIFY(!history.read(reading, why));
    // The error names both the file and the reason, and the check after it shows that the failed
    // read left the file's bytes unchanged.
    QVERIFY2(why.contains(path) && why.contains(error), qPrintable(why));
    QFile same(path);
    QVERIFY(same.open(QIODevice::ReadOnly));
    QCOMPARE(same.readAll(), content); // untouched
}

void TestWriteHistory::unwritableSaysSo()
{
    QTemporaryDir dir;
    const WriteHistory history(dir.filePath("missing/folder/writes.jsonl"));
    QString error;
    // Append does not create missing folders: it fails, and the error names the path.
    QVERIFY(!history.append(entry(1), error));
    QVERIFY2(error.contains(history.path()), qPrintable(error));
}

void TestWriteHistory::twoProcessesAtOnce()
{
    QTemporaryDir dir;
    const WriteHistory history(dir.filePath("writes.jsonl"));
    constexpr int PerProcess = 500;
    pid_t children[2];
    for (int c = 0; c < 2; ++c) {
        // Each child appends its own 500 entries; n is offset by 10000 per child so that the two
        // sets never share a value.
        children[c] = fork();
        QVERIFY(children[c] >= 0);
        if (children[c] == 0) {
            QString error;
            for (int n = 0; n < PerProcess; ++n)
                if (!history.append(entry(c * 10000 + n), error))
                    _exit(1);
            _exit(0);
        }
    }
    for (const pid_t child : children) {
        int status = 0;
        // The parent waits for both children and requires a normal exit with status 0 before
        // reading the file.
        QCOMPARE(waitpid(child, &status, 0), child);
        QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    WriteHistory::Reading reading;
    QString error;
    QVERIFY(history.read(reading, error));
    // All 1000 entries must read as whole lines with none skipped, and the chain must verify, so
    // appends from the two processes never interleave or break prev.
    QCOMPARE(reading.entries.size(), 2 * PerProcess);
    QVERIFY(reading.skipped.isEmpty());
    QVERIFY(history.verify(reading).intact);
}

void TestWriteHistory::recordRoundTrip()
{
    WriteRecord r;
    r.time = QDateTime(QDate(2026, 12, 17), QTime(10, 0, 1, 250), Qt::UTC);
    r.user = "ivanova";
    r.host = "eng-laptop";
    r.program = "dral-module";
    r.version = "1.1.3";
    r.module = "127.0.0.1:1502";
    r.moduleType = "ICP";
    r.deviceName = "Pump 3";
    r.nodeId = 5;
    r.firmware = "2.14";
    r.operation = "write";
    r.before = WriteRecord::imageOf("123456789");
    // The standard CRC-32 check value of the nine digits; the next line is their SHA-256 as
    // lowercase hex.
    QCOMPARE(r.before.crc32, 0xCBF43926u);
    QCOMPARE(r.before.sha256, QByteArray("15e2b0d3c33891ebb0f1ef609ec419420c20e320ce94c65fbc8c3312448eb225"));
    r.after = WriteRecord::imageOf("12345678X");
    r.changes = {{"Channels[1] / Measurements[2] / High Pass / On", "Off", "On"}};
    r.sourceFile = "/plant/baseline/10.1.4.17-ICP.vcfg";
    r.sourceSha256 = QByteArray(64, 'a');
    r.reason = "bearing replaced";
    r.outcome = "verified";
    r.rest.insert("signature", "from a later version");

    QTemporaryDir dir;
    const WriteHistory history(dir.filePath("writes.jsonl"));
    QString error;
    QVERIFY(history.append(r.toJson(), error));
    // The second entry has no source file, reason or after image and must still be appended; its
    // raw line is checked for the source text written for it.
    WriteRecord edited = r;
    edited.sourceFile.clear();
    edited.reason.clear();
    edited.after = {};
    edited.outcome = "broken off before the commit, module unchanged";
    QVERIFY(history.append(edited.toJson(), error));
    WriteHistory::Reading reading;
    QVERIFY(history.read(reading, error));
    QCOMPARE(reading.entries.size(), 2);
    QVERIFY(reading.entries[1].raw.contains("\"source\":\"edited in the window\""));

    // The first entry is rebuilt from its parsed JSON, and the fields compared below must survive
    // the file unchanged.
    const WriteRecord back = WriteRecord::fromJson(reading.entries[0].entry);
    QCOMPARE(back.time, r.time);
    QCOMPARE(back.user, r.user);
    QCOMPARE(back.module, r.module);
    QCOMPARE(back.nodeId, 5);
    QCOMPARE(back.before.crc32, r.before.crc32);
    QCOMPARE(back.after.sha256, r.after.sha256);
    QCOMPARE(back.changes.size(), 1);
    QCOMPARE(back.changes[0].after, QString("On"));
    QCOMPARE(back.sourceFile, r.sourceFile);
    QCOMPARE(back.reason, r.reason);
    QCOMPARE(back.rest, r.rest); // kept, and nothing of the history's own
    const WriteRecord second = WriteRecord::fromJson(reading.entries[1].entry);
    // Cleared fields read back as empty, and a default after image gives an empty SHA-256.
    QVERIFY(second.sourceFile.isEmpty());
    QVERIFY(second.after.sha256.isEmpty());
    QCOMPARE(second.outcome, edited.outcome);
}

QTEST_GUILESS_MAIN(TestWriteHistory)
#include "tst_writehistory.moc"
