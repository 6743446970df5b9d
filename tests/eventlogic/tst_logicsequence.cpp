/*
 * Checks that a logic tree and its stored reverse-Polish sequence of elements convert into each
 * other. Fixed rows compare what encode produces and decode it back, while table rows check how
 * single stored elements are read. Malformed or random byte sequences must decode to a tree that
 * encodes again within PostfixCodec::MaxStored and decodes to itself. The store tests write
 * through EventSettings into a record and check that only the count and the element bytes change,
 * and that 32 elements are refused while 31 fit. Trees are built with the leaf, unary and binary
 * helpers and held as shared pointers so data table rows can copy them.
 */
#include "eventrecord.h"
#include "eventsettings.h"
#include "logicfixture.h"
#include "postfixcodec.h"

#include <QtTest>

#include <cstring>
#include <vector>

using namespace LogicFixture;

// Lets LogicElement and its vectors serve as QTest column types and be read back with QFETCH.
Q_DECLARE_METATYPE(LogicElement)
Q_DECLARE_METATYPE(QVector<LogicElement>)

// The stored reverse-Polish sequence of an event and the plain tree it means.
class TstLogicSequence : public QObject
{
    Q_OBJECT

private slots:
    void storedForms_data();
    void storedForms();
    void elementDecoding_data();
    void elementDecoding();
    void countsNotDecoded_data();
    void countsNotDecoded();
    void malformedSequences_data();
    void malformedSequences();
    void roundTripProperty();
    void randomRecordsStayStorable();
    void operatorsOnlyKeepWithinLimit();
    void storeIntoEvent();
    void storeRefusedAt32();

private:
    // A whole image's event area, so that writes outside the record show.
    std::vector<quint8> m_events = std::vector<quint8>(EventRecord::Size * EventRecord::Count, 0);
};

namespace {
// B uses the highest channel (3) and measurement (7) that decoding keeps, since elementDecoding
// folds channel 4 and measurement 8 to 0.
const LogicElement A = cond(LOGIC_ELEMENT_DANGER, 0, 1, LogicElementRecord::SourceSelf);
const LogicElement B = cond(LOGIC_ELEMENT_ALERT, 3, 7, 7);

std::unique_ptr<LogicNode> leaf(const LogicElement& e)
{
    return std::make_unique<LogicNode>(e);
}
std::unique_ptr<LogicNode> unary(quint8 code, std::unique_ptr<LogicNode> in)
{
    // An operator node starts with its inputs free, so a null input here stays a free slot.
    auto n = std::make_unique<LogicNode>(op(code));
    n->setInput(0, std::move(in));
    return n;
}
std::unique_ptr<LogicNode> binary(quint8 code, std::unique_ptr<LogicNode> a, std::unique_ptr<LogicNode> b)
{
    auto n = std::make_unique<LogicNode>(op(code));
    n->setInput(0, std::move(a));
    n->setInput(1, std::move(b));
    return n;
}

// A shared holder for a tree in a data table row.
using Tree = std::shared_ptr<LogicNode>;
// Moves ownership into a shared pointer, because data table rows are copied; a null unique_ptr
// gives an empty Tree, the same as Tree().
Tree share(std::unique_ptr<LogicNode> n)
{
    return Tree(n.release());
}
} // namespace

// Registered after the namespace, once the Tree alias exists, so that it can be used as a data
// table column.
Q_DECLARE_METATYPE(Tree)

void TstLogicSequence::storedForms_data()
{
    QTest::addColumn<Tree>("tree");
    QTest::addColumn<QVector<LogicElement>>("stored");
    // Operands come before their operator, first input first, so OR(NOT(A), B) is stored as A NOT
    // B OR, and each free input takes one none() element in its slot.
    QTest::newRow("bare root: one empty element") << Tree() << QVector<LogicElement>{none()};
    QTest::newRow("NOT(AND(A, B))") << share(unary(LOGIC_ELEMENT_NOT,
                                                   binary(LOGIC_ELEMENT_AND, leaf(A), leaf(B))))
                                    << QVector<LogicElement>{A, B, op(LOGIC_ELEMENT_AND),
                                                             op(LOGIC_ELEMENT_NOT)};
    QTest::newRow("AND(A, free)") << share(binary(LOGIC_ELEMENT_AND, leaf(A), nullptr))
                                  << QVector<LogicElement>{A, none(), op(LOGIC_ELEMENT_AND)};
    QTest::newRow("OR(NOT(A), B)") << share(binary(LOGIC_ELEMENT_OR, unary(LOGIC_ELEMENT_NOT, leaf(A)),
                                                   leaf(B)))
                                   << QVector<LogicElement>{A, op(LOGIC_ELEMENT_NOT), B,
                                                            op(LOGIC_ELEMENT_OR)};
    QTest::newRow("free NOT") << share(unary(LOGIC_ELEMENT_NOT, nullptr))
                              << QVector<LogicElement>{none(), op(LOGIC_ELEMENT_NOT)};
    QTest::newRow("single condition") << share(leaf(B)) << QVector<LogicElement>{B};
}

void TstLogicSequence::storedForms()
{
    QFETCH(Tree, tree);
    QFETCH(QVector<LogicElement>, stored);
    // Checks both directions: encode must give exactly the listed elements, and decoding their
    // bytes must give back the same tree, with none() slots turning into free inputs again.
    QCOMPARE(LogicSequence::encode(tree.get()), stored);
    // bytesOf gives the stored bytes, and decode is told the element count rather than a byte
    // count.
    const QByteArray bytes = bytesOf(stored);
    const auto decoded =
        LogicSequence::decode(reinterpret_cast<const quint8*>(bytes.constData()), stored.size());
    QVERIFY(LogicNode::sameTree(decoded.get(), tree.get()));
}

void TstLogicSequence::elementDecoding_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<LogicElement>("shown");
    // Every byte is first set to reserved, and then the four named fields are written over it, so
    // reserved shows only in the bytes that are not named.
    const auto raw = [](int code, int ch, int meas, int src, int reserved = 0) {
        QByteArray b(LogicElementRecord::Size, char(reserved));
        b[LogicElementRecord::Code] = char(code);
        b[LogicElementRecord::Channel] = char(ch);
        b[LogicElementRecord::Measurement] = char(meas);
        b[LogicElementRecord::Source] = char(src);
        return b;
    };
    // Sources 1 to 32 and 255 are kept, while 0, 33 and 254 fold to 255. Channels above 3 and
    // measurements above 7 fold to 0. An operator keeps only its code, and codes 0, 8 and 255 give
    // none().
    QTest::newRow("self condition") << raw(2, 1, 4, 255) << cond(2, 1, 4, 255);
    QTest::newRow("node 7") << raw(3, 0, 0, 7) << cond(3, 0, 0, 7);
    QTest::newRow("node 32") << raw(4, 3, 7, 32) << cond(4, 3, 7, 32);
    QTest::newRow("channel 4 -> 0") << raw(1, 4, 2, 255) << cond(1, 0, 2, 255);
    QTest::newRow("channel 255 -> 0") << raw(1, 255, 2, 3) << cond(1, 0, 2, 3);
    QTest::newRow("measurement 8 -> 0") << raw(2, 2, 8, 255) << cond(2, 2, 0, 255);
    QTest::newRow("source 0 -> self") << raw(2, 2, 2, 0) << cond(2, 2, 2, 255);
    QTest::newRow("source 33 -> self") << raw(2, 2, 2, 33) << cond(2, 2, 2, 255);
    QTest::newRow("source 254 -> self") << raw(2, 2, 2, 254) << cond(2, 2, 2, 255);
    QTest::newRow("AND ignores its parameter bytes") << raw(5, 3, 3, 9, 0xAA) << op(5);
    QTest::newRow("code 8 -> none") << raw(8, 1, 1, 1) << none();
    QTest::newRow("code 255 -> none") << raw(255, 1, 1, 1) << none();
    QTest::newRow("code 0 with bytes -> none") << raw(0, 1, 1, 1) << none();
}

void TstLogicSequence::elementDecoding()
{
    QFETCH(QByteArray, stored);
    QFETCH(LogicElement, shown);
    QCOMPARE(LogicElement::fromStored(reinterpret_cast<const quint8*>(stored.constData())), shown);
}

void TstLogicSequence::countsNotDecoded_data()
{
    QTest::addColumn<int>("count");
    QTest::newRow("0") << 0;
    QTest::newRow("32") << 32;
    QTest::newRow("45") << 45;
    QTest::newRow("65535") << 65535;
}

void TstLogicSequence::countsNotDecoded()
{
    QFETCH(int, count);
    // Every element slot holds a valid condition, so only the count can make decode refuse the
    // record.
    std::vector<quint8> record(EventRecord::Size, 0);
    for (int i = 0; i < EventRecord::ElementCapacity; ++i)
        record[size_t(LogicElementRecord::inEvent(i))] = LOGIC_ELEMENT_DANGER;
    // The count is two bytes, low byte first: 65535 is written as 0xff, 0xff and 45 as 0x2d, 0x00.
    record[EventRecord::LogicCount] = quint8(count & 0xff);
    record[EventRecord::LogicCount + 1] = quint8(count >> 8);
    EventSettings event(record.data(), 0, nullptr);
    QCOMPARE(event.logicCount(), count);
    // Decoding straight from the event must give an empty tree for each of these counts, even
    // though 32 and more valid elements lie in the record.
    QVERIFY(!LogicSequence::decode(event));
}

void TstLogicSequence::malformedSequences_data()
{
    QTest::addColumn<QVector<LogicElement>>("stored");
    QTest::addColumn<Tree>("shown");
    // A missing operand leaves the operator's first inputs free. A, AND gives AND(free, A), with
    // the one present operand in the last input.
    QTest::newRow("lone AND") << QVector<LogicElement>{op(LOGIC_ELEMENT_AND)}
                              << share(binary(LOGIC_ELEMENT_AND, nullptr, nullptr));
    QTest::newRow("AND short of one operand") << QVector<LogicElement>{A, op(LOGIC_ELEMENT_AND)}
                                              << share(binary(LOGIC_ELEMENT_AND, nullptr, leaf(A)));
    QTest::newRow("NOT of AND of one")
        << QVector<LogicElement>{B, op(LOGIC_ELEMENT_AND), op(LOGIC_ELEMENT_NOT)}
        << share(unary(LOGIC_ELEMENT_NOT, binary(LOGIC_ELEMENT_AND, nullptr, leaf(B))));
    // Only the last complete tree is kept: for A, B the result is B and A is dropped.
    QTest::newRow("extra leading operand dropped") << QVector<LogicElement>{A, B} << share(leaf(B));
    QTest::newRow("unknown code leaves the slot free")
        << QVector<LogicElement>{A, LogicElement::operation(9), op(LOGIC_ELEMENT_OR)}
        << share(binary(LOGIC_ELEMENT_OR, leaf(A), nullptr));
}

void TstLogicSequence::malformedSequences()
{
    QFETCH(QVector<LogicElement>, stored);
    QFETCH(Tree, shown);
    // An exact-size heap copy: a read past the last element is caught by the sanitizer build.
    const QByteArray bytes = bytesOf(stored);
    std::vector<quint8> exact(bytes.begin(), bytes.end());
    const auto decoded = LogicSequence::decode(exact.data(), stored.size());
    QVERIFY(LogicNode::sameTree(decoded.get(), shown.get()));
    // A repaired tree can grow when it is stored again. The lone AND becomes none, none, AND,
    // three elements from one, and this must stay within the limit.
    QVERIFY(LogicSequence::encode(decoded.get()).size() <= PostfixCodec::MaxStored);
}

void TstLogicSequence::roundTripProperty()
{
    // A fixed seed keeps every run the same, so a failing round number can be replayed.
    QRandomGenerator rng(20261216);
    // Filling with 0xEE makes any byte that store fails to write show up in what decodes.
    std::vector<quint8> record(EventRecord::Size, 0xEE);
    EventSettings event(record.data(), 0, nullptr);
    int nonTrivial = 0;
    for (int round = 0; round < 5000; ++round) {
        // The second argument is drawn from 1 to MaxStored inclusive, since bounded excludes its
        // upper end.
        const auto tree = randomTree(rng, rng.bounded(1, PostfixCodec::MaxStored + 1));
        const QVector<LogicElement> seq = LogicSequence::encode(tree.get());
        QVERIFY(seq.size() <= PostfixCodec::MaxStored);
        QVERIFY(LogicSequence::store(event, seq));
        // Store must set the record's count to the number of elements, and decode then reads the
        // elements back through the event.
        QCOMPARE(event.logicCount(), seq.size());
        const auto back = LogicSequence::decode(event);
        if (!LogicNode::sameTree(back.get(), tree.get()))
            QFAIL(qPrintable(
                QStringLiteral("round %1 (%2 elements) decodes to another tree").arg(round).arg(seq.size())));
        nonTrivial += seq.size() > 10 ? 1 : 0;
    }
    // More than 500 of the 5000 rounds must have over 10 elements, so that the round trip is not
    // passing on small trees alone.
    QVERIFY2(nonTrivial > 500, "the generator builds large trees too");
}

// Any bytes: what decodes is stored again within the limit and decodes to itself.
void TstLogicSequence::randomRecordsStayStorable()
{
    QRandomGenerator rng(7);
    for (int round = 0; round < 3000; ++round) {
        const int count = rng.bounded(1, PostfixCodec::MaxStored + 1);
        std::vector<quint8> exact(size_t(count * LogicElementRecord::Size));
        for (quint8& b : exact)
            b = quint8(rng.bounded(round % 2 ? 256 : 9)); // half of them mostly valid codes
        const auto tree = LogicSequence::decode(exact.data(), count);
        // A decoded tree never has more nodes than elements were read.
        QVERIFY(!tree || tree->size() <= count);
        const QVector<LogicElement> seq = LogicSequence::encode(tree.get());
        QVERIFY2(seq.size() <= PostfixCodec::MaxStored, qPrintable(QString::number(round)));
        const QByteArray again = bytesOf(seq);
        const auto back =
            LogicSequence::decode(reinterpret_cast<const quint8*>(again.constData()), seq.size());
        // Re-encoding may add none() slots for free inputs, but the result must decode to the same
        // tree, so a second pass is stable.
        QVERIFY(LogicNode::sameTree(back.get(), tree.get()));
    }
}

void TstLogicSequence::operatorsOnlyKeepWithinLimit()
{
    const QVector<LogicElement> ands(PostfixCodec::MaxStored, op(LOGIC_ELEMENT_AND));
    const QByteArray bytes = bytesOf(ands);
    const auto tree = LogicSequence::decode(reinterpret_cast<const quint8*>(bytes.constData()), ands.size());
    // A chain down the last inputs: each AND adds one free input to the stored form.
    QCOMPARE(tree->size(), (PostfixCodec::MaxStored - 1) / 2);
    QCOMPARE(LogicSequence::encode(tree.get()).size(), PostfixCodec::MaxStored);
}

void TstLogicSequence::storeIntoEvent()
{
    // The whole area is filled with 0x5A so that any write outside record 2's count and elements
    // breaks the comparison below.
    std::fill(m_events.begin(), m_events.end(), 0x5A);
    const std::vector<quint8> before = m_events;
    quint8* record = m_events.data() + EventRecord::Size * 2;
    EventSettings event(record, 2, nullptr);
    const QVector<LogicElement> seq{A, B, op(LOGIC_ELEMENT_AND), op(LOGIC_ELEMENT_NOT)};
    QVERIFY(LogicSequence::store(event, seq));

    const int first = EventRecord::Size * 2 + EventRecord::LogicCount;
    // inEvent(4) is the offset where a fifth element would start, so the range checked as changed
    // ends just after the last stored element.
    const int end = EventRecord::Size * 2 + LogicElementRecord::inEvent(seq.size());
    for (int i = 0; i < int(m_events.size()); ++i) {
        if (i < first || i >= end)
            QCOMPARE(m_events[size_t(i)], before[size_t(i)]);
    }
    // The count, 4 with its low byte first, is followed by the four elements in stored order: A,
    // B, AND, NOT.
    const QByteArray expected = QByteArray::fromHex("0400"
                                                    "030000 01ff00"
                                                    "020003 070700"
                                                    "050000 000000"
                                                    "070000 000000");
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(record + EventRecord::LogicCount), expected.size()),
             expected);
}

void TstLogicSequence::storeRefusedAt32()
{
    std::vector<quint8> record(EventRecord::Size, 0x33);
    const std::vector<quint8> before = record;
    EventSettings event(record.data(), 0, nullptr);
    // A refused store must leave every byte of the record as it was, count included.
    QVERIFY(!LogicSequence::store(event, QVector<LogicElement>(32, A)));
    QVERIFY(record == before);
    QVERIFY(LogicSequence::store(event, QVector<LogicElement>(31, A)));
    QCOMPARE(event.logicCount(), 31);
}

QTEST_GUILESS_MAIN(TstLogicSequence)
#include "tst_logicsequence.moc"
