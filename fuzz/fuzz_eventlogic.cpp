#include "eventrecord.h"
#include "eventsettings.h"
#include "logicsequence.h"
#include "postfixcodec.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

// Any event record content: the first two bytes are the stored count, the rest
// the logic elements. What decodes must store back within the limit, touch
// nothing but the count and the elements it writes, and decode to itself.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Three records side by side: writes outside the middle one show in its neighbours.
    std::vector<quint8> records(size_t(EventRecord::Size) * 3, 0xA5);
    quint8* record = records.data() + EventRecord::Size;
    const size_t room = size_t(EventRecord::Size - EventRecord::LogicCount);
    std::memcpy(record + EventRecord::LogicCount, data, size < room ? size : room);
    const std::vector<quint8> before = records;

    EventSettings event(record, 1, nullptr);
    const auto tree = LogicSequence::decode(event);
    const QVector<LogicElement> seq = LogicSequence::encode(tree.get());
    if (seq.size() > PostfixCodec::MaxStored || (tree && tree->size() > event.logicCount()))
        std::abort();
    if (!LogicSequence::store(event, seq))
        std::abort();

    const size_t first = EventRecord::Size + EventRecord::LogicCount;
    const size_t end = EventRecord::Size + size_t(LogicElementRecord::inEvent(seq.size()));
    for (size_t i = 0; i < records.size(); ++i) {
        if ((i < first || i >= end) && records[i] != before[i])
            std::abort();
    }
    const auto again = LogicSequence::decode(event);
    if (!LogicNode::sameTree(again.get(), tree.get()) || LogicSequence::encode(again.get()) != seq)
        std::abort();
    return 0;
}
