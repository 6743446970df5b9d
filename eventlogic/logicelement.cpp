/*
 * Builds, reads and writes logic elements as fixed-size byte records. Conditions carry a channel,
 * a measurement and a source; operations carry only a code. fromStored resets out-of-range bytes
 * so that every element it returns holds values the editor can show. store zeroes the whole record
 * first, so bytes unused by an operation are always written as 0.
 */
#include "logicelement.h"

LogicElement LogicElement::condition(quint8 code, quint8 channel, quint8 measurement, quint8 source)
{
    LogicElement e;
    e.code = code;
    e.channel = channel;
    e.measurement = measurement;
    e.source = source;
    return e;
}

LogicElement LogicElement::operation(quint8 code)
{
    LogicElement e;
    e.code = code;
    return e;
}

LogicElement LogicElement::fromStored(const quint8* bytes)
{
    LogicElement e;
    const quint8 code = bytes[LogicElementRecord::Code];
    // An unknown code gives the element as default-constructed, and no other byte is read.
    if (code > LOGIC_ELEMENT_NOT)
        return e;
    e.code = code;
    if (!e.isCondition())
        return e;
    const quint8 channel = bytes[LogicElementRecord::Channel];
    const quint8 measurement = bytes[LogicElementRecord::Measurement];
    const quint8 source = bytes[LogicElementRecord::Source];
    // An out-of-range channel or measurement becomes 0. A source of 0 or above MaxNodeId becomes
    // SourceSelf, so for example a byte of 0 reads as Self.
    e.channel = channel < ChannelCount ? channel : 0;
    e.measurement = measurement < MeasurementCount ? measurement : 0;
    e.source = (source >= 1 && source <= MaxNodeId) ? source : LogicElementRecord::SourceSelf;
    return e;
}

void LogicElement::store(quint8* bytes) const
{
    for (int i = 0; i < LogicElementRecord::Size; ++i)
        bytes[i] = 0;
    bytes[LogicElementRecord::Code] = code;
    // Operations leave the condition bytes at the zero written above.
    if (!isCondition())
        return;
    bytes[LogicElementRecord::Channel] = channel;
    bytes[LogicElementRecord::Measurement] = measurement;
    bytes[LogicElementRecord::Source] = source;
}

// The number of inputs an operation takes; conditions and unknown codes take none.
int LogicElement::operandCount(quint8 code)
{
    switch (code) {
    case LOGIC_ELEMENT_AND:
    case LOGIC_ELEMENT_OR:
        return 2;
    case LOGIC_ELEMENT_NOT:
        return 1;
    default:
        return 0;
    }
}

bool LogicElement::operator==(const LogicElement& other) const
{
    // Operations built by operation() or fromStored set only code, so two operations with the same
    // code compare equal.
    return code == other.code && channel == other.channel && measurement == other.measurement &&
           source == other.source;
}
