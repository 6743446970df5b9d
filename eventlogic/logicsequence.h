#pragma once

#include "logicelement.h"
#include "logicnode.h"

#include <QVector>

#include <memory>

class EventSettings;

// Conversion between an event's stored reverse-Polish sequence and the plain tree.
namespace LogicSequence {

// The element feeding the event (null when none) from count stored elements at
// elements; counts outside 1..31 decode to nothing. Reads only elements 0..count-1.
std::unique_ptr<LogicNode> decode(const quint8* elements, int count);
std::unique_ptr<LogicNode> decode(const EventSettings& event);

// The stored form of the tree under top: a null top is one empty element.
QVector<LogicElement> encode(const LogicNode* top);

// Whether two event records hold the same logic, however stored: the same count
// and elements up to it, or two trees that store alike.
bool sameScheme(const quint8* recordA, const quint8* recordB);

// Writes the sequence into the event; refused (false, nothing written) when it
// is 32 elements or longer.
bool store(EventSettings& event, const QVector<LogicElement>& sequence);

} // namespace LogicSequence
