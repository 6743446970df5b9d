#pragma once

#include "logicelement.h"
#include "logicnode.h"
#include "logicsequence.h"

#include <QRandomGenerator>
#include <QVector>

#include <memory>

// Short names for stored sequences and random trees in the event logic tests.
namespace LogicFixture {

inline LogicElement cond(quint8 code, quint8 channel, quint8 measurement, quint8 source)
{
    return LogicElement::condition(code, channel, measurement, source);
}
inline LogicElement op(quint8 code)
{
    return LogicElement::operation(code);
}
inline LogicElement none()
{
    return LogicElement();
}

// The 6-byte records of a sequence, back to back.
inline QByteArray bytesOf(const QVector<LogicElement>& seq)
{
    QByteArray out(seq.size() * LogicElementRecord::Size, '\0');
    for (int i = 0; i < seq.size(); ++i)
        seq[i].store(reinterpret_cast<quint8*>(out.data()) + i * LogicElementRecord::Size);
    return out;
}

inline LogicElement randomCondition(QRandomGenerator& rng)
{
    static const quint8 sources[] = {LogicElementRecord::SourceSelf, 1, 7, 32};
    const quint8 source = rng.bounded(3) == 0 ? sources[rng.bounded(4)] : quint8(rng.bounded(1, 33));
    return cond(quint8(rng.bounded(LOGIC_ELEMENT_FAILURE, LOGIC_ELEMENT_CHANGE_THRESHOLD + 1)),
                quint8(rng.bounded(LogicElement::ChannelCount)),
                quint8(rng.bounded(LogicElement::MeasurementCount)), source);
}

// A random tree whose stored form takes at most budget elements (an unconnected
// input takes one); null stands for a free input.
inline std::unique_ptr<LogicNode> randomTree(QRandomGenerator& rng, int budget)
{
    const int pick = rng.bounded(10);
    if (budget <= 1 || pick < 2)
        return pick == 0 ? nullptr : std::make_unique<LogicNode>(randomCondition(rng));
    if (budget == 2 || pick < 4) {
        auto node = std::make_unique<LogicNode>(op(LOGIC_ELEMENT_NOT));
        node->setInput(0, randomTree(rng, budget - 1));
        return node;
    }
    auto node = std::make_unique<LogicNode>(op(pick < 7 ? LOGIC_ELEMENT_AND : LOGIC_ELEMENT_OR));
    const int left = rng.bounded(1, budget - 1);
    node->setInput(0, randomTree(rng, left));
    node->setInput(1, randomTree(rng, budget - 1 - left));
    return node;
}

} // namespace LogicFixture
