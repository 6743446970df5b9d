#pragma once

#include "schemelayout.h"

#include <QObject>
#include <QTextObjectInterface>

#include <memory>

class LogicNode;

// Draws a relay's logic as a vector scheme inside the report, laid out like the editor shows
// it: the relay's event element at the right, each element centred on its inputs' sources.
class ReportSchemeObject : public QObject, public QTextObjectInterface
{
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)

public:
    enum { Type = QTextFormat::UserObject + 19 };
    enum Property { Elements = QTextFormat::UserProperty + 1, RelayText };

    // The editor's boxes of a logic tree: box 0 is the event element at (0, 0); nodes[i] is
    // the element of box i (null for the event element).
    struct Scheme
    {
        QVector<SchemeLayout::Box> boxes;
        QVector<const LogicNode*> nodes;
        QRectF bounds; // everything drawn, pins and notes of free inputs included
    };
    static Scheme layout(const LogicNode* top);

    explicit ReportSchemeObject(QObject* parent) : QObject(parent) {}

    QSizeF intrinsicSize(QTextDocument* doc, int position, const QTextFormat& format) override;
    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument* doc, int position,
                    const QTextFormat& format) override;

private:
    static std::unique_ptr<LogicNode> treeOf(const QTextFormat& format);
    static qreal scaleOf(QTextDocument* doc, const QRectF& bounds);
    // Width of the label column of a box's rows, and of a condition box.
    static qreal labelWidth();
    static qreal conditionWidth();
    void drawBox(QPainter& p, const SchemeLayout::Box& box, const LogicNode* node,
                 const QString& relay) const;
};
