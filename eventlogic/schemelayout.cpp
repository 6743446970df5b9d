/*
 * Lays a tree of boxes out leftwards from a placed root: each box's sources stack in a column
 * ColumnGap to its left, centred on it, each source centred in a slot as tall as itself or its own
 * subtree.
 */
#include "schemelayout.h"

#include <QtGlobal>

namespace SchemeLayout {

qreal subtreeHeight(const QVector<Box>& boxes, int box, int m)
{
    const QVector<int>& sources = boxes.at(box).inputs;
    const int n = sources.size();
    const int count = m < 0 ? n : qMin(m, n);
    qreal h = 0;
    for (int i = 0; i < count; ++i) {
        const int u = sources.at(i);
        h += u >= 0 ? qMax(boxes.at(u).size.height(), subtreeHeight(boxes, u)) : FreeSlot;
        // Gaps follow every slot but the last input, so with m below the count the sum is the top
        // of slot m: slots of 20 and 30 give 20 + SlotGap for m = 1.
        if (i != n - 1)
            h += SlotGap;
    }
    return h;
}

void place(QVector<Box>& boxes, int root)
{
    const Box& e = boxes.at(root);
    const qreal right = e.pos.x() - ColumnGap;
    const qreal blockTop = e.pos.y() + (e.size.height() - subtreeHeight(boxes, root)) / 2;
    const QVector<int> sources = e.inputs;
    for (int i = 0; i < sources.size(); ++i) {
        const int u = sources.at(i);
        if (u < 0)
            continue;
        const qreal slotTop = blockTop + subtreeHeight(boxes, root, i);
        const QSizeF size = boxes.at(u).size;
        const qreal slotHeight = qMax(size.height(), subtreeHeight(boxes, u));
        boxes[u].pos = QPointF(right - size.width(), slotTop + (slotHeight - size.height()) / 2);
    }
    for (int u : sources)
        if (u >= 0)
            place(boxes, u);
}

qreal inputY(const Box& box, int k)
{
    // Same spacing as the pins: input k of n sits at (k + 1)/(n + 1) of the height.
    return box.pos.y() + box.size.height() * (k + 1) / (box.inputs.size() + 1);
}

} // namespace SchemeLayout
