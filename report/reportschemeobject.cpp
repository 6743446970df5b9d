/*
 * Draws a relay's logic tree as a scheme inside a report's text document. The element list stored
 * in the text format is decoded into a tree, laid out as boxes, and painted scaled to fit the
 * page. layout() flattens the tree into boxes, with index 0 as the relay's event box. Each box
 * lists its input sources by index, or -1 for a free input. SchemeLayout places the boxes, and
 * bounds then cover the boxes, pins and notes. intrinsicSize and drawObject both rebuild the tree
 * and the layout from the format, so the reserved size and the drawing come from the same
 * computation.
 */
#include "reportschemeobject.h"

#include "logicelementrecord.h"
#include "logicnode.h"
#include "logicsequence.h"
#include "logictext.h"
#include "reportfont.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextDocument>

#include <algorithm>

namespace {

// The editor's widget heights in a common desktop style, in scene units like the layout.
constexpr qreal ConditionHeight = 100;
constexpr qreal EventHeight = 50;
// Width of the note beside a free input.
constexpr qreal FreeNoteWidth = 120;
// Points per scene unit at most, and the largest scheme in points, so that it fits one page
// with its heading.
constexpr qreal MaxScale = 0.7;
// Under the 0.7 points-per-unit cap, a scheme is shrunk further only when it is taller than 600
// units (420 / 0.7).
constexpr qreal MaxHeightPt = 420;
constexpr qreal TextPx = 11; // the editor's text size, in scene units
constexpr qreal PinWidth = 3;
constexpr qreal FormMargin = 8;   // inside a box, left and right of its rows
constexpr qreal FieldPadding = 8; // inside a field, around its text

// The size is set in pixels so that text stays TextPx scene units under the painter's scaling.
QFont textFont()
{
    QFont font(ReportFont::family());
    font.setPixelSize(int(TextPx));
    return font;
}

// Device units per point: a 300 dpi writer gives 300/72 ≈ 4.17; with no paint device, 96 dpi is
// assumed (≈ 1.33).
qreal pointScale(QTextDocument* doc)
{
    const QPaintDevice* device = doc->documentLayout()->paintDevice();
    return (device ? device->logicalDpiY() : 96) / 72.0;
}

// A connected input: a node with an element; a stored "no element" counts as free.
bool connected(const LogicNode* node)
{
    return node && !node->element().isNone();
}

// Appends the node's box, then depth first the boxes of its connected inputs, records each input's
// box index or -1, and returns the node's own index. Conditions get conditionWidth, one-operand
// elements the unary height, and the rest the binary height.
int addBox(const LogicNode* node, qreal conditionWidth, ReportSchemeObject::Scheme& s)
{
    const int index = s.boxes.size();
    const LogicElement& e = node->element();
    const QSizeF size = e.isCondition() ? QSizeF(conditionWidth, ConditionHeight)
                        : e.operandCount() == 1
                            ? QSizeF(SchemeLayout::OperatorWidth, SchemeLayout::UnaryHeight)
                            : QSizeF(SchemeLayout::OperatorWidth, SchemeLayout::BinaryHeight);
    s.boxes.append({size, {}, {}});
    s.nodes.append(node);
    for (int i = 0; i < node->inputCount(); ++i) {
        const LogicNode* u = node->input(i);
        const int source = connected(u) ? addBox(u, conditionWidth, s) : -1; // before indexing: it appends
        s.boxes[index].inputs.append(source);
    }
    return index;
}

// Where the note of free input k of boxes[box] stands: in the input's slot, where a source
// would stand, so that it never covers a neighbouring element.
QRectF freeNote(const QVector<SchemeLayout::Box>& boxes, int box, int k)
{
    // The box's subtree height is centred on the box to find the block's top; subtreeHeight with
    // k, plus half a FreeSlot, then gives the slot's centre.
    const SchemeLayout::Box& b = boxes.at(box);
    const qreal blockTop = b.pos.y() + (b.size.height() - SchemeLayout::subtreeHeight(boxes, box)) / 2;
    const qreal centre = blockTop + SchemeLayout::subtreeHeight(boxes, box, k) + SchemeLayout::FreeSlot / 2;
    const qreal right = b.pos.x() - SchemeLayout::ColumnGap;
    // The note's right edge sits ColumnGap left of the box, and the note is two text heights tall
    // around the slot's centre.
    return QRectF(right - FreeNoteWidth, centre - TextPx, FreeNoteWidth, 2 * TextPx);
}

} // namespace

// Box 0 is the event box at the origin, with a single input: the tree's top box, or -1 when the
// top is missing or holds no element.
ReportSchemeObject::Scheme ReportSchemeObject::layout(const LogicNode* top)
{
    Scheme s;
    s.boxes.append({QSizeF(SchemeLayout::EventWidth, EventHeight), {}, QPointF(0, 0)});
    s.nodes.append(nullptr);
    const int first = connected(top) ? addBox(top, conditionWidth(), s) : -1; // appends: s.boxes moves
    s.boxes[0].inputs.append(first);
    // place() sets every pos, so the bounds can only be computed after it.
    SchemeLayout::place(s.boxes);
    for (int i = 0; i < s.boxes.size(); ++i) {
        const SchemeLayout::Box& b = s.boxes.at(i);
        QRectF r(b.pos, b.size);
        // Output pins are always added on the right; input pins are added on the left only when
        // the box has inputs.
        r.adjust(b.inputs.isEmpty() ? 0 : -SchemeLayout::PinLength, 0, SchemeLayout::PinLength, 0);
        s.bounds |= r;
        for (int k = 0; k < b.inputs.size(); ++k)
            if (b.inputs.at(k) < 0)
                s.bounds |= freeNote(s.boxes, i, k);
    }
    // Widened by the pin pen width so that thick pins at the edges are not clipped.
    s.bounds.adjust(-PinWidth, -PinWidth, PinWidth, PinWidth);
    return s;
}

// Widest translated form label plus 8 units of gap, so the field column starts at the same x in
// every condition box.
qreal ReportSchemeObject::labelWidth()
{
    const QFontMetricsF metrics(textFont());
    qreal width = 0;
    for (const QString& label : {tr("Name"), tr("Measurement"), tr("Condition"), tr("NodeID")})
        width = std::max(width, metrics.horizontalAdvance(label));
    return width + 8;
}

// Measured with the largest channel and measurement numbers, so every condition's text fits.
qreal ReportSchemeObject::conditionWidth()
{
    // Like the editor's widget: wide enough for the longest measurement text of the language.
    const qreal field = QFontMetricsF(textFont())
                            .horizontalAdvance(tr("Chan %1: measure num %2")
                                                   .arg(LogicElement::ChannelCount)
                                                   .arg(LogicElement::MeasurementCount));
    // Never narrower than SchemeLayout::ConditionWidth; wider only when the language's labels or
    // measurement text need more room.
    return std::max<qreal>(SchemeLayout::ConditionWidth,
                           FormMargin * 2 + labelWidth() + field + FieldPadding);
}

std::unique_ptr<LogicNode> ReportSchemeObject::treeOf(const QTextFormat& format)
{
    const QByteArray elements = format.property(Elements).toByteArray();
    // Each stored element takes six bytes, and integer division ignores a trailing partial
    // element: 20 bytes give 3 elements. The caller owns the returned tree.
    return LogicSequence::decode(reinterpret_cast<const quint8*>(elements.constData()), elements.size() / 6);
}

qreal ReportSchemeObject::scaleOf(QTextDocument* doc, const QRectF& bounds)
{
    // Usable page width in points: the page width less both margins, divided by device units per
    // point.
    const qreal widthPt = (doc->pageSize().width() - 2 * doc->documentMargin()) / pointScale(doc);
    // Example: bounds 900 units tall give min(0.7, 420/900 ≈ 0.47) = 0.47.
    const qreal scale = std::min(MaxScale, MaxHeightPt / bounds.height());
    // Without a page width (an HTML export) only the height limits it.
    return widthPt > 0 ? std::min(scale, widthPt / bounds.width()) : scale;
}

// Size in device units: bounds times points per scene unit times device units per point, the same
// product drawObject scales by, so the picture fills the space reserved for it.
QSizeF ReportSchemeObject::intrinsicSize(QTextDocument* doc, int, const QTextFormat& format)
{
    const std::unique_ptr<LogicNode> top = treeOf(format);
    const QRectF bounds = layout(top.get()).bounds;
    const qreal s = scaleOf(doc, bounds) * pointScale(doc);
    return bounds.size() * s;
}

void ReportSchemeObject::drawObject(QPainter* painter, const QRectF& rect, QTextDocument* doc, int,
                                    const QTextFormat& format)
{
    const std::unique_ptr<LogicNode> top = treeOf(format);
    const Scheme scheme = layout(top.get());
    const qreal s = scaleOf(doc, scheme.bounds) * pointScale(doc);
    painter->save();
    // Translating to rect, then scaling, then shifting by the bounds origin puts the bounds'
    // top-left corner at rect's top-left corner.
    painter->translate(rect.topLeft());
    painter->scale(s, s);
    painter->translate(-scheme.bounds.topLeft());
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setFont(textFont());

    // The relay's name, shown in the event box.
    const QString relay = format.property(RelayText).toString();
    for (int i = 0; i < scheme.boxes.size(); ++i) {
        const SchemeLayout::Box& b = scheme.boxes.at(i);
        drawBox(*painter, b, scheme.nodes.at(i), relay);
        // Pins and the wires into this box's inputs, as the editor draws them.
        for (int k = 0; k < b.inputs.size(); ++k) {
            const QPointF pinEnd(b.pos.x() - SchemeLayout::PinLength, SchemeLayout::inputY(b, k));
            const int u = b.inputs.at(k);
            // Free inputs get a red pin, connected inputs a black one.
            painter->setPen(QPen(u < 0 ? Qt::red : Qt::black, PinWidth, Qt::SolidLine, Qt::SquareCap));
            painter->drawLine(pinEnd, QPointF(b.pos.x(), pinEnd.y()));
            // Every wire turns on a vertical line ElbowOffset left of the pin's end.
            const qreal elbow = pinEnd.x() - SchemeLayout::ElbowOffset;
            if (u < 0) {
                const QRectF note = freeNote(scheme.boxes, i, k);
                painter->setPen(Qt::darkGray);
                painter->drawText(note, Qt::AlignRight | Qt::AlignVCenter, tr("(not connected)"));
                painter->setPen(QPen(Qt::darkGray, 1, Qt::DotLine));
                // The dotted wire starts 4 units right of the note and runs through the elbow to
                // the pin's end.
                const QPointF from(note.right() + 4, note.center().y());
                const QPointF wire[] = {from, {elbow, from.y()}, {elbow, pinEnd.y()}, pinEnd};
                painter->drawPolyline(wire, 4);
                continue;
            }
            const SchemeLayout::Box& from = scheme.boxes.at(u);
            // A source's output pin leaves from the middle of its right edge.
            const QPointF out(from.pos.x() + from.size.width(), from.pos.y() + from.size.height() / 2);
            const QPointF outEnd(out.x() + SchemeLayout::PinLength, out.y());
            painter->setPen(QPen(Qt::black, PinWidth, Qt::SolidLine, Qt::SquareCap));
            painter->drawLine(out, outEnd);
            painter->setPen(QPen(Qt::black, 1));
            const QPointF wire[] = {outEnd, {elbow, outEnd.y()}, {elbow, pinEnd.y()}, pinEnd};
            painter->drawPolyline(wire, 4);
        }
    }
    painter->restore();
}

// The event box (null node) shows the relay name. A condition shows its measurement, condition
// kind and source node. An operator shows only its word, in bold.
void ReportSchemeObject::drawBox(QPainter& p, const SchemeLayout::Box& box, const LogicNode* node,
                                 const QString& relay) const
{
    const QRectF r(box.pos, box.size);
    p.setPen(QPen(Qt::black, 2));
    p.setBrush(QColor(0xf4, 0xf4, 0xf4));
    // Inset by 1 so that the 2-unit pen stays inside the box.
    p.drawRect(r.adjusted(1, 1, -1, -1));
    p.setBrush(Qt::NoBrush);
    p.setPen(Qt::black);
    // Label and field rows like the editor's form widgets.
    const qreal label = labelWidth();
    const auto rows = [&](const QVector<QPair<QString, QString>>& fields) {
        // The rows share the box height less 6 units at top and bottom: a 100-unit condition box
        // with three rows gives rows of about 29.3 units.
        const qreal rowHeight = (r.height() - 12) / fields.size();
        for (int i = 0; i < fields.size(); ++i) {
            const QRectF row(r.left() + FormMargin, r.top() + 6 + i * rowHeight, r.width() - 2 * FormMargin,
                             rowHeight);
            // The field starts after the label column and is inset 3 units at top and bottom.
            const QRectF field = row.adjusted(label, 3, 0, -3);
            p.setPen(Qt::black);
            p.drawText(row, Qt::AlignLeft | Qt::AlignVCenter, fields.at(i).first);
            p.setPen(QPen(Qt::gray, 1));
            p.drawRect(field);
            p.setPen(Qt::black);
            // Text longer than the field is cut with an ellipsis so that it stays inside the
            // frame.
            p.drawText(
                field.adjusted(4, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter,
                p.fontMetrics().elidedText(fields.at(i).second, Qt::ElideRight, int(field.width() - 6)));
        }
    };
    if (!node) {
        rows({{tr("Name"), relay}});
        return;
    }
    const LogicElement& e = node->element();
    if (e.isCondition()) {
        const QString source =
            e.source == LogicElementRecord::SourceSelf ? tr("Self") : QString::number(e.source);
        // Channel and measurement are stored zero-based and shown one-based.
        rows({{tr("Measurement"), tr("Chan %1: measure num %2").arg(e.channel + 1).arg(e.measurement + 1)},
              {tr("Condition"), LogicText::conditionKind(e.code)},
              {tr("NodeID"), source}});
        return;
    }
    // Any code other than AND or OR is shown as NOT.
    const QString word = e.code == LOGIC_ELEMENT_AND  ? tr("AND")
                         : e.code == LOGIC_ELEMENT_OR ? tr("OR")
                                                      : tr("NOT");
    QFont bold = p.font();
    bold.setBold(true);
    // 18 pixels, larger than the form text, so the operator word stands out in its box.
    bold.setPixelSize(18);
    p.save();
    p.setFont(bold);
    p.drawText(r.adjusted(0, 6, 0, 0), Qt::AlignHCenter | Qt::AlignTop, word);
    p.restore();
}
