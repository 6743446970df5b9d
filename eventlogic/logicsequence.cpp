/*
 * Converts between an event's stored postfix elements and a LogicNode tree. decode supplies
 * callbacks to PostfixCodec's decoder, which reads each element's operand count, creates the node,
 * and then fills that node's input slots. encode flattens a tree back through PostfixCodec.
 * sameScheme compares the raw bytes first and falls back to comparing re-encoded trees.
 */
#include "logicsequence.h"

#include "eventrecord.h"
#include "eventsettings.h"
#include "littleendian.h"
#include "logicelementrecord.h"
#include "postfixcodec.h"

#include <algorithm>
#include <cstring>

namespace LogicSequence {

namespace {
// The slot a decoded node goes into: an input of its parent, or the top.
struct Slot
{
    LogicNode* parent;
    int input;
};
} // namespace

std::unique_ptr<LogicNode> decode(const quint8* elements, int count)
{
    std::unique_ptr<LogicNode> top;
    const auto at = [elements](int index) {
        return LogicElement::fromStored(elements + index * LogicElementRecord::Size);
    };
    PostfixCodec::Decoder<Slot, LogicNode> decoder;
    decoder.operandsAt = [&](int index) {
        return at(index).operandCount();
    };
    decoder.createAt = [&](Slot slot, int index) -> LogicNode* {
        const LogicElement element = at(index);
        // An empty element creates no node, so the slot it would fill stays unconnected.
        if (element.isNone())
            return nullptr;
        auto node = std::make_unique<LogicNode>(element);
        LogicNode* raw = node.get();
        // A node with no parent becomes the top. The raw pointer stays valid after the move
        // because ownership changes but the node itself does not.
        if (slot.parent)
            slot.parent->setInput(slot.input, std::move(node));
        else
            top = std::move(node);
        return raw;
    };
    decoder.inputSlots = [](LogicNode* node) {
        std::vector<Slot> inputs;
        for (int i = 0; i < node->inputCount(); ++i)
            inputs.push_back({node, i});
        return inputs;
    };
    decoder.run(Slot{nullptr, 0}, count);
    return top;
}

std::unique_ptr<LogicNode> decode(const EventSettings& event)
{
    const int count = event.logicCount();
    // A count below 1 or above MaxStored gives no tree, without any bytes being read.
    if (count <= 0 || count > PostfixCodec::MaxStored)
        return nullptr;
    return decode(event.logicElement(0), count);
}

bool sameScheme(const quint8* a, const quint8* b)
{
    const int countA = LittleEndian::u16(a + EventRecord::LogicCount);
    const int countB = LittleEndian::u16(b + EventRecord::LogicCount);
    // The compare length follows countA clamped to the record capacity. It is used only when both
    // counts are equal.
    const int used = std::clamp(countA, 0, int(EventRecord::ElementCapacity)) * LogicElementRecord::Size;
    // Equal bytes are the usual case and need no decoding.
    if (countA == countB && std::memcmp(a + EventRecord::Elements, b + EventRecord::Elements, size_t(used)) == 0)
        return true;
    const std::unique_ptr<LogicNode> x = decode(a + EventRecord::Elements, countA);
    const std::unique_ptr<LogicNode> y = decode(b + EventRecord::Elements, countB);
    // A side without a scheme is the same only as equal stored elements, above.
    return x && y && encode(x.get()) == encode(y.get());
}

QVector<LogicElement> encode(const LogicNode* top)
{
    const QVector<const LogicNode*> nodes = PostfixCodec::toSequence(top, [](const LogicNode* n) {
        const std::vector<LogicNode*> up = n->upstream();
        return std::vector<const LogicNode*>(up.begin(), up.end());
    });
    QVector<LogicElement> out;
    out.reserve(nodes.size());
    for (const LogicNode* n : nodes)
        out.append(n ? n->element() : LogicElement());
    return out;
}

bool store(EventSettings& event, const QVector<LogicElement>& sequence)
{
    // When the count is refused, no element is written.
    if (!event.setLogicCount(sequence.size()))
        return false;
    for (int i = 0; i < sequence.size(); ++i)
        sequence[i].store(event.logicElement(i));
    return true;
}

} // namespace LogicSequence
