#pragma once

#include <QObject>
#include <QTextObjectInterface>

#include <memory>

class LogicNode;

// Draws a relay's logic as a vector scheme inside the report: conditions on the
// left, gates to the right of their inputs, the relay at the far right.
class ReportSchemeObject : public QObject, public QTextObjectInterface
{
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)

public:
    enum { Type = QTextFormat::UserObject + 19 };
    enum Property { Elements = QTextFormat::UserProperty + 1, RelayText };

    explicit ReportSchemeObject(QObject* parent) : QObject(parent) {}

    QSizeF intrinsicSize(QTextDocument* doc, int position, const QTextFormat& format) override;
    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument* doc, int position,
                    const QTextFormat& format) override;

private:
    static std::unique_ptr<LogicNode> treeOf(const QTextFormat& format);
};
