// Logic checks: the exhaustive truth table of a 16-input, 31-element scheme, and
// every warning over three configurations whose relays all hold such schemes.
#include "eventsettings.h"
#include "logicevaluator.h"
#include "logiclint.h"
#include "logicsequence.h"
#include "logictruthtable.h"
#include "modulerelaysettings.h"
#include "relaysettings.h"
#include "settingsinterface.h"
#include "vibsettings.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int kRounds = 15;

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// 16 distinct conditions joined by alternating ANDs and ORs, with a NOT-free
// mix that keeps every input relevant; seed varies the conditions per relay.
QVector<LogicElement> scheme(int seed)
{
    QVector<LogicElement> seq;
    // Postfix: an AND after every second condition (8), an OR after every fourth (4), an AND after
    // every eighth (2), then a final OR, so 16 + 8 + 4 + 2 + 1 = 31 elements over 16 leaves.
    for (int i = 0; i < 16; ++i) {
        const int k = i + seed;
        // The type cycles through four consecutive values from LOGIC_ELEMENT_FAILURE; channel,
        // index and the last field also vary with k, so the 16 conditions differ.
        seq << LogicElement::condition(quint8(LOGIC_ELEMENT_FAILURE + k % 4), quint8(k % 4),
                                       quint8((k / 4) % 8), quint8(1 + (k + seed) % 32));
        if (i % 2 == 1)
            seq << LogicElement::operation(LOGIC_ELEMENT_AND);
        if (i % 4 == 3)
            seq << LogicElement::operation(LOGIC_ELEMENT_OR);
        if (i % 8 == 7)
            seq << LogicElement::operation(LOGIC_ELEMENT_AND);
    }
    seq << LogicElement::operation(LOGIC_ELEMENT_OR);
    return seq;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);

    const QVector<LogicElement> seq = scheme(0);
    // Each element is stored as 6 bytes and decoded back from the raw buffer, as the record holds
    // them.
    QByteArray bytes(seq.size() * 6, '\0');
    for (int i = 0; i < seq.size(); ++i)
        seq[i].store(reinterpret_cast<quint8*>(bytes.data()) + 6 * i);
    const std::unique_ptr<LogicNode> top =
        LogicSequence::decode(reinterpret_cast<const quint8*>(bytes.constData()), seq.size());
    if (!top)
        return 2;
    const LogicEvaluator evaluator(top.get());
    // Exits with 2 if decoding fails or the scheme does not have 16 inputs.
    if (evaluator.inputCount() != 16)
        return 2;

    std::vector<double> table;
    int trips = 0;
    for (int r = 0; r < kRounds; ++r) {
        QElapsedTimer clock;
        clock.start();
        // The table is built inside the timed span; 16 inputs give 65,536 rows, and trips counts
        // those whose result is true.
        const LogicTruthTable t(evaluator);
        trips = 0;
        for (int row = 0; row < t.rowCount(); ++row)
            trips += t.result(row);
        table.push_back(clock.nsecsElapsed() / 1e6);
    }

    std::vector<std::unique_ptr<VIBSettings>> configs;
    for (int c = 0; c < 3; ++c) {
        configs.push_back(std::make_unique<VIBSettings>());
        // The seed starts at c x 7 and is pre-incremented per relay, so every relay within a
        // configuration gets a different scheme.
        int seed = c * 7;
        for (SettingsInterface* module : configs.back()->fileOrder())
            for (int r = 0; r < module->relays()->count(); ++r)
                LogicSequence::store(*module->relays()->relay(r)->event(), scheme(++seed));
    }
    std::vector<double> lint;
    int warnings = 0;
    for (int r = 0; r < kRounds; ++r) {
        QElapsedTimer clock;
        clock.start();
        warnings = 0;
        for (const auto& config : configs)
            for (SettingsInterface* module : config->fileOrder())
                warnings += LogicLint::check(*module).size();
        lint.push_back(clock.nsecsElapsed() / 1e6);
    }

    std::printf("elements %d, inputs %d, tripping rows %d of 65536; warnings over 3 configurations %d; "
                "rounds %d\n",
                seq.size(), evaluator.inputCount(), trips, warnings, kRounds);
    std::printf("table16_ms %.3f lint_ms %.3f\n", median(table), median(lint));
    return 0;
}
