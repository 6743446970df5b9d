/*
 * Tests the three-valued logic evaluator, the truth table built on it, and the k-of-n voting gate
 * builder. Logic is written as sequences of elements, operands before their operator. treeOf
 * encodes a sequence to bytes and decodes it into a LogicNode tree. The evaluator takes that tree
 * and numbers each distinct condition as an input, in order of first appearance. valuesOf and
 * depsText translate between the data-table letters and evaluator values or input indexes, so rows
 * read as strings like "TU" and "AB". LogicTruthTable reads the evaluator, and VotingGate builds
 * trees that are checked against both.
 */
#include "eventrecord.h"
#include "logicevaluator.h"
#include "logicfixture.h"
#include "logictruthtable.h"
#include "votinggate.h"

#include <QtTest>

using namespace LogicFixture;

// Lets QVector<LogicElement> be a QTest data column.
Q_DECLARE_METATYPE(QVector<LogicElement>)

namespace {

// A is a condition on this module's own source; B and C use numbered sources.
const LogicElement A = cond(LOGIC_ELEMENT_ALERT, 0, 0, LogicElementRecord::SourceSelf);
const LogicElement B = cond(LOGIC_ELEMENT_DANGER, 1, 4, 7);
const LogicElement C = cond(LOGIC_ELEMENT_FAILURE, 3, 7, 32);
const LogicElement And = op(LOGIC_ELEMENT_AND);
const LogicElement Or = op(LOGIC_ELEMENT_OR);
const LogicElement Not = op(LOGIC_ELEMENT_NOT);

std::unique_ptr<LogicNode> treeOf(const QVector<LogicElement>& seq)
{
    // The byte array must stay alive while decode reads from it; decode is told the element count,
    // not the byte count.
    const QByteArray bytes = bytesOf(seq);
    return LogicSequence::decode(reinterpret_cast<const quint8*>(bytes.constData()), seq.size());
}

QVector<LogicEvaluator::Value> valuesOf(const QString& text)
{
    QVector<LogicEvaluator::Value> out;
    for (QChar c : text)
        out.append(c == 'T'   ? LogicEvaluator::True
                   : c == 'F' ? LogicEvaluator::False
                              : LogicEvaluator::Unknown);
    return out;
}

QString depsText(const QVector<int>& deps)
{
    // Input index 0 becomes A, 1 becomes B, and so on.
    QString out;
    for (int i : deps)
        out += QChar('A' + i);
    return out;
}

} // namespace

// The three-valued evaluator, the truth table with its CSV and the k-of-n voting gate.
class TstLogicEvaluator : public QObject
{
    Q_OBJECT

private slots:
    void evaluates_data();
    void evaluates();
    void inputsAreDistinctConditions();
    void elementValuesFollowTheTree();
    void truthTable_data();
    void truthTable();
    void csvExport();
    void minimalTripSetsAboveTableSize();
    void votingGateEqualsKOfN();
    void votingGateCostAndRefusals_data();
    void votingGateCostAndRefusals();
    void votingCheckRejectsOtherLogic();
};

void TstLogicEvaluator::evaluates_data()
{
    // values: one letter per input in order of first appearance (T, F, U);
    // deps: the inputs that decide the result, as letters A, B, C.
    QTest::addColumn<QVector<LogicElement>>("seq");
    QTest::addColumn<QString>("values");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("deps");

    const QVector<LogicElement> notAnd{A, B, And, Not};
    // TT: the AND is TRUE, so the NOT is FALSE, and both inputs are needed for that.
    QTest::newRow("NOT(A AND B) TT") << notAnd << "TT"
                                     << "F"
                                     << "AB";
    // TF: B alone makes the AND FALSE, so the NOT is TRUE and only B decides.
    QTest::newRow("NOT(A AND B) TF") << notAnd << "TF"
                                     << "T"
                                     << "B";
    QTest::newRow("NOT(A AND B) FU") << notAnd << "FU"
                                     << "T"
                                     << "A";
    // TU: the AND cannot be settled while B is unknown, so the result is UNKNOWN and depends on B.
    QTest::newRow("NOT(A AND B) TU") << notAnd << "TU"
                                     << "U"
                                     << "B";
    QTest::newRow("NOT(A AND B) UU") << notAnd << "UU"
                                     << "U"
                                     << "AB";

    const QVector<LogicElement> orNot{A, Not, B, Or};
    QTest::newRow("NOT A OR B: FF") << orNot << "FF"
                                    << "T"
                                    << "A";
    // TF: NOT A is FALSE and B is FALSE, so the OR is FALSE and both decide it.
    QTest::newRow("NOT A OR B: TF") << orNot << "TF"
                                    << "F"
                                    << "AB";
    QTest::newRow("NOT A OR B: TT") << orNot << "TT"
                                    << "T"
                                    << "B";
    QTest::newRow("NOT A OR B: UT") << orNot << "UT"
                                    << "T"
                                    << "B";
    // UF: NOT of unknown is UNKNOWN, and B FALSE cannot settle the OR, so only A is named.
    QTest::newRow("NOT A OR B: UF") << orNot << "UF"
                                    << "U"
                                    << "A";
    QTest::newRow("NOT A OR B: TU") << orNot << "TU"
                                    << "U"
                                    << "B";

    const QVector<LogicElement> andFree{A, none(), And};
    // An empty operand under AND makes it FALSE whatever A is, so no input decides it.
    QTest::newRow("A AND free: T") << andFree << "T"
                                   << "F"
                                   << "";
    QTest::newRow("A AND free: U") << andFree << "U"
                                   << "F"
                                   << "";

    const QVector<LogicElement> orFree{none(), A, Or};
    // An empty operand under OR adds nothing, so the OR follows A alone.
    QTest::newRow("free OR A: T") << orFree << "T"
                                  << "T"
                                  << "A";
    QTest::newRow("free OR A: U") << orFree << "U"
                                  << "U"
                                  << "A";

    // An empty scheme is FALSE with no inputs.
    QTest::newRow("no logic") << QVector<LogicElement>{none()} << ""
                              << "F"
                              << "";
    QTest::newRow("single condition unknown") << QVector<LogicElement>{C} << "U"
                                              << "U"
                                              << "A";
    QTest::newRow("missing value is unknown") << QVector<LogicElement>{C} << ""
                                              << "U"
                                              << "A";

    // (A AND B) OR C: a known TRUE branch decides although another is unknown.
    const QVector<LogicElement> vote{A, B, And, C, Or};
    QTest::newRow("(A AND B) OR C: UUT") << vote << "UUT"
                                         << "T"
                                         << "C";
    QTest::newRow("(A AND B) OR C: TTU") << vote << "TTU"
                                         << "T"
                                         << "AB";
    // FUF: A FALSE settles the AND regardless of the unknown B, and C FALSE then settles the OR.
    QTest::newRow("(A AND B) OR C: FUF") << vote << "FUF"
                                         << "F"
                                         << "AC";
    // TUF: the AND waits on B, and C FALSE cannot settle the OR, so the result is UNKNOWN through
    // B.
    QTest::newRow("(A AND B) OR C: TUF") << vote << "TUF"
                                         << "U"
                                         << "B";
    QTest::newRow("(A AND B) OR C: UUF") << vote << "UUF"
                                         << "U"
                                         << "AB";
}

void TstLogicEvaluator::evaluates()
{
    QFETCH(QVector<LogicElement>, seq);
    QFETCH(QString, values);
    QFETCH(QString, result);
    QFETCH(QString, deps);

    const auto top = treeOf(seq);
    const LogicEvaluator evaluator(top.get());
    const LogicEvaluator::Result r = evaluator.evaluate(valuesOf(values));
    QCOMPARE(LogicEvaluator::valueName(r.value).left(1), result);
    QCOMPARE(depsText(r.dependsOn), deps);
    // With no unknowns, evaluateMask must agree: bit i is set for each TRUE input, so "TF" becomes
    // mask 1.
    if (!values.contains('U')) {
        quint64 mask = 0;
        for (int i = 0; i < values.size(); ++i)
            mask |= values[i] == 'T' ? quint64(1) << i : 0;
        QCOMPARE(evaluator.evaluateMask(mask), r.value == LogicEvaluator::True);
    }
}

void TstLogicEvaluator::inputsAreDistinctConditions()
{
    // A repeated condition is one input; a same place with another kind is another.
    const LogicElement otherKind = cond(LOGIC_ELEMENT_DANGER, 0, 0, LogicElementRecord::SourceSelf);
    // The tree is (A AND B) OR (A OR other). A appears twice but is input 0 only once.
    const auto top = treeOf({A, B, And, A, otherKind, Or, Or});
    const LogicEvaluator evaluator(top.get());
    QCOMPARE(evaluator.inputs(), (QVector<LogicElement>{A, B, otherKind}));
    // TFF trips through the second A; in FTF the AND lacks A and both OR operands are FALSE.
    QCOMPARE(evaluator.evaluate(valuesOf("TFF")).value, LogicEvaluator::True);
    QCOMPARE(evaluator.evaluate(valuesOf("FTF")).value, LogicEvaluator::False);
}

void TstLogicEvaluator::elementValuesFollowTheTree()
{
    const auto top = treeOf({A, B, And, Not});
    QHash<const LogicNode*, LogicEvaluator::Value> values;
    // The optional hash receives the value of every node, not only the root.
    LogicEvaluator(top.get()).evaluate(valuesOf("TU"), &values);
    // The root is the NOT; its single input is the AND, whose inputs are A and B.
    const LogicNode* andNode = top->input(0);
    QCOMPARE(values.value(top.get()), LogicEvaluator::Unknown);
    QCOMPARE(values.value(andNode), LogicEvaluator::Unknown);
    QCOMPARE(values.value(andNode->input(0)), LogicEvaluator::True);
    QCOMPARE(values.value(andNode->input(1)), LogicEvaluator::Unknown);
}

void TstLogicEvaluator::truthTable_data()
{
    // results: the relay column, first input slowest.
    QTest::addColumn<QVector<LogicElement>>("seq");
    QTest::addColumn<QString>("results");
    QTest::addColumn<bool>("constant");
    QTest::addColumn<QString>("matters");
    QTest::addColumn<QString>("tripSets");

    // "-" stands for the empty trip set: NOT(A AND B) trips with nothing active.
    QTest::newRow("NOT(A AND B)") << QVector<LogicElement>{A, B, And, Not} << "1110" << false << "AB"
                                  << "-";
    QTest::newRow("NOT A OR B") << QVector<LogicElement>{A, Not, B, Or} << "1101" << false << "AB"
                                << "-";
    // A AND NOT A has one input, so two rows, both 0. That makes it constant, with no input that
    // matters and no trip set.
    QTest::newRow("A AND NOT A") << QVector<LogicElement>{A, A, Not, And} << "00" << true << ""
                                 << "";
    // Rows 00, 01, 10, 11 give 0, 0, 1, 1: B never changes the result, so only A matters and {A}
    // is the one minimal trip set.
    QTest::newRow("A OR (A AND B)") << QVector<LogicElement>{A, A, B, And, Or} << "0011" << false << "A"
                                    << "A";
    // Minimal trip sets come out as {C} and then {A, B}, in that order.
    QTest::newRow("(A AND B) OR C") << QVector<LogicElement>{A, B, And, C, Or} << "01010111" << false << "ABC"
                                    << "C AB";
}

void TstLogicEvaluator::truthTable()
{
    QFETCH(QVector<LogicElement>, seq);
    QFETCH(QString, results);
    QFETCH(bool, constant);
    QFETCH(QString, matters);
    QFETCH(QString, tripSets);

    const auto top = treeOf(seq);
    const LogicEvaluator evaluator(top.get());
    const LogicTruthTable table(evaluator);
    // Full means a row exists for every input combination.
    QVERIFY(table.isFull());
    QCOMPARE(table.rowCount(), results.size());
    QString column;
    for (int r = 0; r < table.rowCount(); ++r)
        column += table.result(r) ? '1' : '0';
    QCOMPARE(column, results);
    QCOMPARE(table.isConstant(), constant);
    QString inputsThatMatter;
    for (int i = 0; i < table.inputCount(); ++i)
        if (table.inputMatters(i))
            inputsThatMatter += QChar('A' + i);
    QCOMPARE(inputsThatMatter, matters);
    QStringList sets;
    // Each trip set is a bit mask over input indexes; bit i is input i.
    for (quint64 mask : table.minimalTripSets()) {
        QString set;
        for (int i = 0; i < table.inputCount(); ++i)
            if (mask & (quint64(1) << i))
                set += QChar('A' + i);
        sets << (set.isEmpty() ? "-" : set);
    }
    QCOMPARE(sets.join(' '), tripSets);
}

void TstLogicEvaluator::csvExport()
{
    const auto top = treeOf({A, B, And, Not});
    const LogicEvaluator evaluator(top.get());
    // Labels holding a comma or a quote are wrapped in quotes with inner quotes doubled; "Relay 1"
    // stays bare.
    const QString csv = LogicTruthTable(evaluator).toCsv({"Self ch 1, Alert", "Node \"7\""}, "Relay 1");
    QCOMPARE(csv, QString("\"Self ch 1, Alert\",\"Node \"\"7\"\"\",Relay 1\r\n"
                          "0,0,1\r\n0,1,1\r\n1,0,1\r\n1,1,0\r\n"));
}

void TstLogicEvaluator::minimalTripSetsAboveTableSize()
{
    // 17 distinct conditions: OR of A AND B with fifteen single conditions.
    QVector<LogicElement> conditions;
    // The place and source vary with i, so all 17 conditions are distinct inputs.
    for (int i = 0; i < 17; ++i)
        conditions.append(cond(LOGIC_ELEMENT_ALERT, quint8(i % 4), quint8(i / 4), quint8(i + 1)));
    // The tree is assembled node by node as ((A AND B) OR c2) OR c3 ... up to c16, rather than
    // decoded from a sequence.
    auto top = std::make_unique<LogicNode>(And);
    top->setInput(0, std::make_unique<LogicNode>(conditions[0]));
    top->setInput(1, std::make_unique<LogicNode>(conditions[1]));
    for (int i = 2; i < 17; ++i) {
        auto node = std::make_unique<LogicNode>(Or);
        node->setInput(0, std::move(top));
        node->setInput(1, std::make_unique<LogicNode>(conditions[i]));
        top = std::move(node);
    }
    const LogicEvaluator evaluator(top.get());
    const LogicTruthTable table(evaluator);
    // With 17 inputs no full table is built, so there are no rows, yet trip sets are still found.
    QVERIFY(!table.isFull());
    QCOMPARE(table.rowCount(), 0);
    bool truncated = false;
    const QVector<quint64> sets = table.minimalTripSets(4, &truncated);
    QVERIFY(truncated);
    // The expected sets are 16, truncated: the fifteen single conditions, bits 2 to 16, and then
    // {A, B}, mask 3.
    QCOMPARE(sets.size(), 16);
    for (int i = 0; i < 15; ++i)
        QCOMPARE(sets[i], quint64(1) << (i + 2));
    QCOMPARE(sets.last(), quint64(3));
    const QStringList lines = table.toCsv({}, "Relay").split("\r\n", Qt::SkipEmptyParts);
    // Without a full table the CSV holds the header plus one row per trip set. The last row marks
    // A and B among 17 input columns and ends with a relay value of 1.
    QCOMPARE(lines.size(), 17);
    QCOMPARE(lines.last(), QString("1,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,1"));
}

void TstLogicEvaluator::votingGateEqualsKOfN()
{
    for (int n = 1; n <= 6; ++n) {
        QVector<LogicElement> conditions;
        for (int i = 0; i < n; ++i)
            conditions.append(cond(LOGIC_ELEMENT_DANGER, quint8(i % 4), quint8(i), quint8(10 + i)));
        for (int k = 1; k <= n; ++k) {
            const auto gate = VotingGate::build(k, conditions);
            QVERIFY(gate);
            // Each gate's node count must equal the cost predicted for it.
            QCOMPARE(gate->size(), VotingGate::cost(k, n));
            QVERIFY2(VotingGate::isKOfN(gate.get(), k, conditions),
                     qPrintable(QString("%1 of %2").arg(k).arg(n)));
            // Against the definition directly, not only through isKOfN.
            const LogicEvaluator evaluator(gate.get());
            QCOMPARE(evaluator.inputCount(), n);
            // All 2^n input patterns are tried, at most 64 for n = 6. Bits are remapped through
            // indexOf because the evaluator numbers inputs by first appearance in the gate. The
            // expected result is whether at least k chosen conditions are active.
            for (quint64 m = 0; m < (quint64(1) << n); ++m) {
                quint64 mask = 0;
                for (int i = 0; i < n; ++i)
                    if (m & (quint64(1) << evaluator.indexOf(conditions[i])))
                        mask |= quint64(1) << i;
                if (evaluator.evaluateMask(m) != (__builtin_popcountll(mask) >= k))
                    QFAIL(qPrintable(QString("%1 of %2 wrong for %3").arg(k).arg(n).arg(m)));
            }
        }
    }
}

void TstLogicEvaluator::votingGateCostAndRefusals_data()
{
    QTest::addColumn<int>("k");
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("cost");
    QTest::addColumn<bool>("fits");

    // Every cost equals C(n,k)·2k − 1, the size of an OR over every k-condition AND. For 2 of 4: 6
    // terms of 3 elements plus 5 ORs, 23. k = 0 and k > n cost 0 and never fit.
    QTest::newRow("2 of 3: AB + AC + BC") << 2 << 3 << 11 << true;
    QTest::newRow("1 of 4: one OR chain") << 1 << 4 << 7 << true;
    QTest::newRow("4 of 4: one AND chain") << 4 << 4 << 7 << true;
    QTest::newRow("2 of 4") << 2 << 4 << 23 << true;
    QTest::newRow("3 of 4") << 3 << 4 << 23 << true;
    QTest::newRow("3 of 5") << 3 << 5 << 59 << false;
    QTest::newRow("2 of 5") << 2 << 5 << 39 << false;
    QTest::newRow("16 of 16") << 16 << 16 << 31 << true;
    QTest::newRow("k = 0") << 0 << 3 << 0 << false;
    QTest::newRow("k > n") << 4 << 3 << 0 << false;
}

void TstLogicEvaluator::votingGateCostAndRefusals()
{
    QFETCH(int, k);
    QFETCH(int, n);
    QFETCH(int, cost);
    QFETCH(bool, fits);
    QCOMPARE(VotingGate::cost(k, n), cost);
    // 16 of 16 at 31 elements fits and 2 of 5 at 39 does not, which bounds
    // EventRecord::MaxLogicCount between those two.
    QCOMPARE(cost > 0 && cost <= EventRecord::MaxLogicCount, fits);
}

void TstLogicEvaluator::votingCheckRejectsOtherLogic()
{
    const QVector<LogicElement> abc{A, B, C};
    // Build refuses a repeated condition and an operator passed as a condition.
    QVERIFY(!VotingGate::build(2, {A, B, A}));
    QVERIFY(!VotingGate::build(1, {A, And}));
    // The full AB + AC + BC tree is accepted; dropping the BC term or offering OR as 2 of 2 is
    // rejected.
    QVERIFY(VotingGate::isKOfN(treeOf({A, B, And, A, C, And, Or, B, C, And, Or}).get(), 2, abc));
    QVERIFY(!VotingGate::isKOfN(treeOf({A, B, And, A, C, And, Or}).get(), 2, abc));
    QVERIFY(!VotingGate::isKOfN(treeOf({A, B, Or}).get(), 2, {A, B}));
    // A condition outside the chosen ones is not k of n.
    QVERIFY(!VotingGate::isKOfN(treeOf({A, B, Or}).get(), 1, {A, C}));
}

// Nothing here needs widgets, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TstLogicEvaluator)
#include "tst_logicevaluator.moc"
