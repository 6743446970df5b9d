#include "reportschemeobject.h"

#include "logicnode.h"
#include "logicsequence.h"
#include "logictext.h"
#include "reportfont.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextDocument>

#include <algorithm>
#include <functional>

namespace {

// Sizes in points.
constexpr qreal RowPt = 20;
constexpr qreal ConditionPt = 190;
constexpr qreal GatePt = 42;
constexpr qreal ColumnPt = 70;
constexpr qreal RelayPt = 110;

qreal pointScale(QTextDocument* doc)
{
    const QPaintDevice* device = doc->documentLayout()->paintDevice();
    return (device ? device->logicalDpiY() : 96) / 72.0;
}

struct Placed
{
    const LogicNode* node; // null: an unconnected input
    int depth;
    qreal y;
};

// Leaves one row each, top to bottom; a gate at the middle of its inputs.
qreal place(const LogicNode* node, int depth, int& rows, int& maxDepth, QVector<Placed>& out,
            QVector<QLineF>& wires)
{
    maxDepth = std::max(maxDepth, depth);
    if (!node || !node->element().operandCount()) {
        const qreal y = rows++ * RowPt + RowPt / 2;
        out.append({node, depth, y});
        return y;
    }
    QVector<qreal> inputs;
    for (int i = 0; i < node->inputCount(); ++i)
        inputs.append(place(node->input(i), depth + 1, rows, maxDepth, out, wires));
    const qreal y = (inputs.first() + inputs.last()) / 2;
    out.append({node, depth, y});
    for (qreal in : inputs)
        wires.append(QLineF(depth + 1, in, depth, y)); // depths, resolved to x when drawn
    return y;
}

} // namespace

std::unique_ptr<LogicNode> ReportSchemeObject::treeOf(const QTextFormat& format)
{
    const QByteArray elements = format.property(Elements).toByteArray();
    return LogicSequence::decode(reinterpret_cast<const quint8*>(elements.constData()), elements.size() / 6);
}

QSizeF ReportSchemeObject::intrinsicSize(QTextDocument* doc, int, const QTextFormat& format)
{
    const std::unique_ptr<LogicNode> top = treeOf(format);
    int rows = 0, maxDepth = 0;
    QVector<Placed> placed;
    QVector<QLineF> wires;
    place(top.get(), 0, rows, maxDepth, placed, wires);
    const qreal s = pointScale(doc);
    return QSizeF((ConditionPt + maxDepth * ColumnPt + RelayPt) * s, (rows * RowPt + 6) * s);
}

void ReportSchemeObject::drawObject(QPainter* painter, const QRectF& rect, QTextDocument* doc, int,
                                    const QTextFormat& format)
{
    const std::unique_ptr<LogicNode> top = treeOf(format);
    int rows = 0, maxDepth = 0;
    QVector<Placed> placed;
    QVector<QLineF> wires;
    place(top.get(), 0, rows, maxDepth, placed, wires);
    // Column of a depth: leaves at the left whatever their depth.
    const auto xOf = [&](int depth) {
        return ConditionPt + (maxDepth - depth) * ColumnPt;
    };
    const qreal relayX = xOf(0) + GatePt + 30;

    painter->save();
    painter->translate(rect.topLeft());
    painter->scale(pointScale(doc), pointScale(doc));
    painter->setRenderHint(QPainter::Antialiasing);
    // Units are points after the scale above, so the size is given in them.
    QFont font(ReportFont::family());
    font.setPixelSize(7);
    painter->setFont(font);
    painter->setPen(QPen(Qt::black, 0.6));

    for (const QLineF& w : wires) {
        const int from = int(w.x1()), to = int(w.x2());
        const bool fromLeaf = std::any_of(placed.begin(), placed.end(), [&](const Placed& p) {
            return p.y == w.y1() && p.depth == from && (!p.node || !p.node->element().operandCount());
        });
        const qreal x1 = fromLeaf ? ConditionPt - 8 : xOf(from) + GatePt;
        const qreal x2 = xOf(to);
        const qreal mid = x2 - 12;
        const QPointF line[] = {{x1, w.y1()}, {mid, w.y1()}, {mid, w.y2()}, {x2, w.y2()}};
        painter->drawPolyline(line, 4);
    }
    for (const Placed& p : placed) {
        const bool leaf = !p.node || !p.node->element().operandCount();
        if (leaf) {
            const QRectF box(0, p.y - RowPt * 0.4, ConditionPt - 8, RowPt * 0.8);
            painter->setPen(QPen(Qt::black, 0.6, p.node ? Qt::SolidLine : Qt::DashLine));
            painter->drawRect(box);
            painter->setPen(QPen(Qt::black, 0.6));
            const QString text = p.node ? LogicText::condition(p.node->element()) : tr("(not connected)");
            painter->drawText(box.adjusted(3, 0, -3, 0), Qt::AlignVCenter | Qt::AlignLeft, text);
            continue;
        }
        const quint8 code = p.node->element().code;
        const QString word = code == LOGIC_ELEMENT_AND  ? tr("AND")
                             : code == LOGIC_ELEMENT_OR ? tr("OR")
                                                        : tr("NOT");
        const qreal height = std::max(RowPt * 0.8, RowPt * 0.8 * p.node->inputCount());
        const QRectF box(xOf(p.depth), p.y - height / 2, GatePt, height);
        painter->setBrush(QColor(0xf2, 0xf2, 0xf2));
        painter->drawRect(box);
        painter->setBrush(Qt::NoBrush);
        painter->drawText(box, Qt::AlignCenter, word);
    }
    // The relay the expression drives.
    const qreal outY = placed.isEmpty() ? RowPt / 2 : placed.last().y;
    const bool topIsLeaf = !top || !top->element().operandCount();
    painter->drawLine(QPointF(topIsLeaf ? ConditionPt - 8 : xOf(0) + GatePt, outY), QPointF(relayX, outY));
    const QRectF relay(relayX, outY - RowPt * 0.4, RelayPt - 40, RowPt * 0.8);
    painter->setPen(QPen(Qt::black, 1.2));
    painter->drawRect(relay);
    painter->drawText(relay, Qt::AlignCenter, format.property(RelayText).toString());
    painter->restore();
}
