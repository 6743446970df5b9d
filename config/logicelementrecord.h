#pragma once

#include "eventrecord.h"

#include <QtGlobal>

// One 6-byte logic element of an event's reverse-Polish sequence.
namespace LogicElementRecord {
constexpr int Size = 6;

constexpr int Code = 0;        // u8, t_common_logic_element_type
constexpr int Channel = 2;     // u8, 0..3 (conditions only)
constexpr int Measurement = 3; // u8, 0..7 (conditions only)
constexpr int Source = 4;      // u8, SourceSelf or a node id 1..32 (conditions only)

constexpr quint8 SourceSelf = 255;

// Offset of element i within its event record.
constexpr int inEvent(int i)
{
    return EventRecord::Elements + Size * i;
}

static_assert(inEvent(EventRecord::ElementCapacity) == EventRecord::Size, "45 elements fill the record");
} // namespace LogicElementRecord

enum t_common_logic_element_type : quint8 {
    LOGIC_ELEMENT_NONE = 0,
    LOGIC_ELEMENT_FAILURE = 1,
    LOGIC_ELEMENT_ALERT = 2,
    LOGIC_ELEMENT_DANGER = 3,
    LOGIC_ELEMENT_CHANGE_THRESHOLD = 4,
    LOGIC_ELEMENT_AND = 5,
    LOGIC_ELEMENT_OR = 6,
    LOGIC_ELEMENT_NOT = 7,
};
