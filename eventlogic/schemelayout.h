#pragma once

#include <QPointF>
#include <QSizeF>
#include <QVector>

// Where the elements of a logic scheme stand: the tree grows leftwards from its root, each
// element centred on the stacked slots of its inputs. The editor and the report both place
// their schemes with it, so a printed scheme looks like the edited one.
namespace SchemeLayout {

constexpr qreal ColumnGap = 40; // between an element's left edge and the right edges of its sources
constexpr qreal SlotGap = 10;   // between the slots of neighbouring inputs
constexpr qreal FreeSlot = 60;  // height an unconnected input reserves

// The editor's element sizes that do not follow from a widget layout.
constexpr int OperatorWidth = 60;
constexpr int BinaryHeight = 80; // AND, OR
constexpr int UnaryHeight = 50;  // NOT
constexpr int ConditionWidth = 230;
constexpr int EventWidth = 240;

constexpr qreal PinLength = 10;   // a pin sticks out this far from its element
constexpr qreal ElbowOffset = 10; // a wire turns this far before the input pin's end

struct Box
{
    QSizeF size;
    QVector<int> inputs; // per input, top to bottom: the index of the box feeding it, -1 when free
    QPointF pos;         // top-left corner
};

// Height of the slots of the first m inputs of boxes[box] (all when m < 0) with their gaps;
// for m below the input count, the offset of slot m from the top of the box's input block.
qreal subtreeHeight(const QVector<Box>& boxes, int box, int m = -1);
// Places every box that feeds boxes[root], directly or not; the root keeps its position.
void place(QVector<Box>& boxes, int root = 0);
// Scene y of input pin k of a box, spread evenly over its height.
qreal inputY(const Box& box, int k);

} // namespace SchemeLayout
