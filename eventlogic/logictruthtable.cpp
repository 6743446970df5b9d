/*
 * Computes a relay's truth table as bits, 64 rows per word, by calling the evaluator once per word
 * with each input given as a 64-bit column; later queries read bits instead of evaluating. Word w
 * holds masks w*64 to w*64+63, where bit i of a mask is input i. Public rows put the first input
 * in the highest bit, so result() and toCsv() convert a row to a mask. Above MaxInputs no table is
 * kept, and lookups and the trip-set search call the evaluator per mask.
 */
#include "logictruthtable.h"

#include <QStringList>

#include <vector>

namespace {

// Bit m of Pattern[i] is bit i of m, for the six inputs inside a word.
constexpr quint64 Pattern[6] = {0xAAAAAAAAAAAAAAAAull, 0xCCCCCCCCCCCCCCCCull, 0xF0F0F0F0F0F0F0F0ull,
                                0xFF00FF00FF00FF00ull, 0xFFFF0000FFFF0000ull, 0xFFFFFFFF00000000ull};

// Quotes only when the field holds a comma, quote or newline, doubling inner quotes: a"b becomes
// "a""b".
QString csvField(const QString& s)
{
    if (!s.contains(',') && !s.contains('"') && !s.contains('\n'))
        return s;
    return '"' + QString(s).replace('"', "\"\"") + '"';
}

} // namespace

LogicTruthTable::LogicTruthTable(const LogicEvaluator& evaluator)
    : m_evaluator(evaluator), m_inputCount(evaluator.inputCount()), m_full(m_inputCount <= MaxInputs)
{
    if (!m_full)
        return;
    // Inputs 0 to 5 vary inside a word through Pattern; input 6 and up are constant per word, all
    // ones when bit i-6 of w is set. With 8 inputs there are 4 words, and word 3 sets inputs 6 and
    // 7.
    const int rows = 1 << m_inputCount;
    const int words = (rows + 63) / 64;
    m_bits.resize(words);
    std::vector<quint64> inputs(size_t(m_inputCount), 0);
    for (int w = 0; w < words; ++w) {
        for (int i = 0; i < m_inputCount; ++i)
            inputs[size_t(i)] = i < 6 ? Pattern[i] : ((w >> (i - 6)) & 1 ? ~quint64(0) : 0);
        quint64 bits = m_evaluator.evaluateBits(inputs.data());
        // Below 64 rows the high bits stand for masks that do not exist, so they are cleared;
        // isConstant() compares whole words and relies on this.
        if (rows < 64)
            bits &= (quint64(1) << rows) - 1;
        m_bits[w] = bits;
    }
}

bool LogicTruthTable::resultForMask(quint32 mask) const
{
    if (m_full)
        return (m_bits[int(mask / 64)] >> (mask % 64)) & 1;
    return m_evaluator.evaluateMask(mask);
}

// With 3 inputs, row 1 sets only the last input, which gives mask 4.
bool LogicTruthTable::result(int row) const
{
    quint32 mask = 0;
    for (int i = 0; i < m_inputCount; ++i)
        if (input(row, i))
            mask |= 1u << i;
    return resultForMask(mask);
}

bool LogicTruthTable::isConstant() const
{
    // Without a table nothing is called constant; otherwise every word must equal the first row's
    // value repeated, limited to the real rows when there are fewer than 64.
    if (!m_full)
        return false;
    const int rows = 1 << m_inputCount;
    const quint64 all = rows < 64 ? (quint64(1) << rows) - 1 : ~quint64(0);
    const quint64 first = m_bits[0] & 1 ? all : 0;
    for (quint64 w : m_bits)
        if (w != first)
            return false;
    return true;
}

bool LogicTruthTable::inputMatters(int i) const
{
    if (!m_full || i < 0 || i >= m_inputCount)
        return true;
    const int rows = 1 << m_inputCount;
    const quint64 valid = rows < 64 ? (quint64(1) << rows) - 1 : ~quint64(0);
    // Out-of-range inputs and tables not computed report true. For i below 6, shifting by 2^i
    // lines bit m+2^i up with bit m, and ~Pattern[i] keeps only m with input i FALSE, so for i = 1
    // masks 0 and 2, 1 and 3, 4 and 6 are compared.
    if (i < 6) {
        const int shift = 1 << i;
        for (quint64 w : m_bits)
            if (((w ^ (w >> shift)) & ~Pattern[i] & valid) != 0)
                return true;
        return false;
    }
    // From input 6 on, words w and w + stride differ only in input i, so whole words are compared.
    const int stride = 1 << (i - 6);
    for (int w = 0; w < m_bits.size(); ++w)
        if (!(w & stride) && m_bits[w] != m_bits[w | stride])
            return true;
    return false;
}

QVector<quint64> LogicTruthTable::minimalTripSets(int maxSize, bool* truncated) const
{
    QVector<quint64> out;
    if (truncated)
        *truncated = false;
    const int n = m_inputCount;
    // Masks ascend, so each proper subset of m is handled before m; m is minimal when it trips and
    // no set one bit smaller contains a trip. Here maxSize is unused and truncated stays false.
    if (m_full) {
        // containsTrip[m]: some subset of m (m included) trips the relay.
        const int rows = 1 << n;
        std::vector<bool> containsTrip(size_t(rows), false);
        QVector<QVector<quint64>> bySize(n + 1);
        for (int m = 0; m < rows; ++m) {
            bool below = false;
            for (int b = 0; b < n && !below; ++b)
                if (m & (1 << b))
                    below = containsTrip[size_t(m & ~(1 << b))];
            const bool trips = resultForMask(quint32(m));
            containsTrip[size_t(m)] = below || trips;
            if (trips && !below)
                bySize[__builtin_popcount(unsigned(m))].append(quint64(m));
        }
        // Concatenating the size buckets gives the smallest-first order.
        for (const auto& sets : bySize)
            out += sets;
        return out;
    }
    // Larger schemes: sets of growing size, skipping supersets of sets found.
    const int limit = qMin(maxSize, n);
    std::vector<int> pick;
    for (int size = 0; size <= limit; ++size) {
        pick.assign(size_t(size), 0);
        for (int k = 0; k < size; ++k)
            pick[size_t(k)] = k;
        while (true) {
            quint64 mask = 0;
            for (int k : pick)
                mask |= quint64(1) << k;
            // A mask containing a set already found is skipped, so only minimal sets are kept.
            bool covered = false;
            for (quint64 found : out)
                covered = covered || (found & mask) == found;
            if (!covered && m_evaluator.evaluateMask(mask))
                out.append(mask);
            // Next combination in lexicographic order: with n = 5 and size 3, {0,3,4} has no room
            // at positions 2 and 1, so position 0 moves up and the rest follow, giving {1,2,3}.
            // Size 0 runs once, with the empty mask.
            int k = size - 1;
            while (k >= 0 && pick[size_t(k)] == n - size + k)
                --k;
            if (k < 0)
                break;
            ++pick[size_t(k)];
            for (int j = k + 1; j < size; ++j)
                pick[size_t(j)] = pick[size_t(j - 1)] + 1;
        }
    }
    if (truncated)
        *truncated = limit < n;
    return out;
}

QString LogicTruthTable::toCsv(const QStringList& inputNames, const QString& resultName) const
{
    QStringList header;
    for (int i = 0; i < m_inputCount; ++i)
        header << csvField(inputNames.value(i, QString::number(i + 1)));
    header << csvField(resultName);
    QString out = header.join(',') + "\r\n";
    const auto line = [&](quint64 mask, bool result) {
        QString row;
        for (int i = 0; i < m_inputCount; ++i)
            row += QLatin1String((mask >> i) & 1 ? "1," : "0,");
        row += QLatin1Char(result ? '1' : '0');
        out += row + "\r\n";
    };
    // Full tables are written in row order, first input slowest; otherwise only minimal trip sets
    // up to the default size, each with result 1.
    if (m_full) {
        for (int r = 0; r < rowCount(); ++r) {
            quint64 mask = 0;
            for (int i = 0; i < m_inputCount; ++i)
                if (input(r, i))
                    mask |= quint64(1) << i;
            line(mask, resultForMask(quint32(mask)));
        }
    } else {
        for (quint64 mask : minimalTripSets())
            line(mask, true);
    }
    return out;
}
