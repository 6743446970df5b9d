#pragma once

#include "logicelementrecord.h"

#include <QtGlobal>

// One logic element as the editor understands it: the stored bytes with the
// out-of-range values a module or a file may hold already mapped to what is shown.
struct LogicElement
{
    quint8 code = LOGIC_ELEMENT_NONE;
    quint8 channel = 0;
    quint8 measurement = 0;
    quint8 source = 0;

    static constexpr int ChannelCount = 4;
    static constexpr int MeasurementCount = 8;
    static constexpr int MaxNodeId = 32;

    static LogicElement condition(quint8 code, quint8 channel, quint8 measurement, quint8 source);
    static LogicElement operation(quint8 code);

    // Reads the 6 stored bytes: codes outside 1..7 become no element, a channel
    // above 3 or a measurement above 7 becomes 0, a source other than 255 or
    // 1..32 becomes this module; bytes that do not belong to the code are ignored.
    static LogicElement fromStored(const quint8* bytes);
    // Writes all 6 bytes; the reserved bytes and those the code does not use are 0.
    void store(quint8* bytes) const;

    bool isNone() const { return code == LOGIC_ELEMENT_NONE; }
    bool isCondition() const
    {
        return code >= LOGIC_ELEMENT_FAILURE && code <= LOGIC_ELEMENT_CHANGE_THRESHOLD;
    }
    // Inputs of the element: 2 for AND and OR, 1 for NOT, else 0.
    int operandCount() const { return operandCount(code); }
    static int operandCount(quint8 code);

    bool operator==(const LogicElement& other) const;
    bool operator!=(const LogicElement& other) const { return !(*this == other); }
};
