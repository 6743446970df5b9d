/*
 * Checks that FwtoolLineReader turns a byte stream into lines split at '\n'. The stream arrives in
 * arbitrary chunks through append() and is closed by finish(), and each line is capped at the
 * reader's limit. Each returned Line carries its kept text and cutBytes, the count of bytes
 * dropped past the limit. The data rows pair chunks with the expected texts and cuts, and split()
 * replays them. endlessLineStaysBounded checks that an unterminated line never holds more than the
 * limit pending.
 */
#include "fwtoollinereader.h"

#include <QtTest>

using Chunks = QList<QByteArray>;
using Texts = QList<QByteArray>;
using Cuts = QList<qint64>;
Q_DECLARE_METATYPE(Chunks)

class TestFwtoolLineReader : public QObject
{
    Q_OBJECT

private slots:
    void split_data();
    void split();
    void endlessLineStaysBounded();
};

void TestFwtoolLineReader::split_data()
{
    QTest::addColumn<int>("limit");
    QTest::addColumn<Chunks>("chunks");
    QTest::addColumn<Texts>("lines");
    QTest::addColumn<Cuts>("cuts");

    QTest::newRow("two lines in one chunk")
        << 16 << Chunks{"a:b\nc:d\n"} << Texts{"a:b", "c:d"} << Cuts{0, 0};
    QTest::newRow("line split over chunks")
        << 64 << Chunks{"write_fir", "mware:st", "art\n"} << Texts{"write_firmware:start"} << Cuts{0};
    QTest::newRow("empty lines kept") << 16 << Chunks{"\n\nx\n"} << Texts{"", "", "x"} << Cuts{0, 0, 0};
    QTest::newRow("rest without line end") << 16 << Chunks{"a\nrest"} << Texts{"a", "rest"} << Cuts{0, 0};
    QTest::newRow("exactly the limit") << 4 << Chunks{"abcd\n"} << Texts{"abcd"} << Cuts{0};
    QTest::newRow("one byte over") << 4 << Chunks{"abcde\n"} << Texts{"abcd"} << Cuts{1};
    // The line abcdefghij spans three chunks; with limit 4 only abcd is kept and the other 6 bytes
    // are counted as cut, while the next line k starts clean.
    QTest::newRow("overlong over chunks")
        << 4 << Chunks{"abc", "defgh", "ij\nk\n"} << Texts{"abcd", "k"} << Cuts{6, 0};
    QTest::newRow("overlong rest at the end") << 4 << Chunks{"abcdef"} << Texts{"abcd"} << Cuts{2};
    QTest::newRow("nul and carriage return kept")
        << 16 << Chunks{QByteArray("a\0b\r\n", 5)} << Texts{QByteArray("a\0b\r", 4)} << Cuts{0};
    // A 1048576-byte line under a limit of 16384 keeps 16384 bytes and reports 1032192 as cut.
    QTest::newRow("1 MB line") << 16 * 1024 << Chunks{QByteArray(1 << 20, 'x') + "\nok\n"}
                               << Texts{QByteArray(16 * 1024, 'x'), "ok"} << Cuts{(1 << 20) - 16 * 1024, 0};
}

void TestFwtoolLineReader::split()
{
    QFETCH(int, limit);
    QFETCH(Chunks, chunks);
    FwtoolLineReader reader(limit);
    QVector<FwtoolLineReader::Line> lines;
    for (const QByteArray& chunk : chunks)
        lines += reader.append(chunk);
    // finish() hands back an unterminated rest, so after it nothing may stay pending.
    lines += reader.finish();
    Texts texts;
    Cuts cuts;
    for (const FwtoolLineReader::Line& line : lines) {
        texts << line.text;
        cuts << line.cutBytes;
    }
    QTEST(texts, "lines");
    QTEST(cuts, "cuts");
    QCOMPARE(reader.pendingBytes(), 0);
}

void TestFwtoolLineReader::endlessLineStaysBounded()
{
    FwtoolLineReader reader(1024);
    const QByteArray chunk(64 * 1024, '7');
    for (int i = 0; i < 256; ++i) {
        QVERIFY(reader.append(chunk).isEmpty());
        QVERIFY(reader.pendingBytes() <= 1024);
    }
    const QVector<FwtoolLineReader::Line> lines = reader.append("\n");
    QCOMPARE(lines.size(), 1);
    QCOMPARE(lines[0].text.size(), 1024);
    // 256 chunks of 65536 bytes make 16777216 bytes, of which 1024 are kept and 16776192 are
    // reported as cut.
    QCOMPARE(lines[0].cutBytes, qint64(256) * chunk.size() - 1024);
}

QTEST_GUILESS_MAIN(TestFwtoolLineReader)
#include "tst_fwtoollinereader.moc"
