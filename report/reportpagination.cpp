#include "reportpagination.h"

#include <QAbstractTextDocumentLayout>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <cmath>

namespace ReportPagination {

namespace {

struct Span
{
    qreal top;
    qreal bottom;
};

Span rowSpan(QTextDocument& doc, QTextTable& table, int row)
{
    QAbstractTextDocumentLayout* layout = doc.documentLayout();
    Span span{1e12, -1e12};
    for (int col = 0; col < table.columns(); ++col) {
        const QTextTableCell cell = table.cellAt(row, col);
        const QRectF first = layout->blockBoundingRect(cell.firstCursorPosition().block());
        const QRectF last = layout->blockBoundingRect(cell.lastCursorPosition().block());
        span.top = std::min(span.top, first.top());
        span.bottom = std::max(span.bottom, last.bottom());
    }
    return span;
}

// Space below the text of the row's first cell: a block margin, unlike cell padding,
// does not count against the page when the cell's lines are laid out.
void padRow(QTextTable& table, int row, qreal extra)
{
    QTextCursor cursor = table.cellAt(row, 0).lastCursorPosition();
    QTextBlockFormat format = cursor.blockFormat();
    format.setBottomMargin(format.bottomMargin() + extra);
    cursor.setBlockFormat(format);
}

// The first row (after the first data row) of any table that crosses a page, or false.
bool fixFirstSplit(QTextDocument& doc, qreal pageHeight)
{
    for (QTextFrame* frame : doc.rootFrame()->childFrames()) {
        auto* table = qobject_cast<QTextTable*>(frame);
        if (!table)
            continue;
        const int header = table->format().headerRowCount();
        for (int row = header; row < table->rows(); ++row) {
            const Span span = rowSpan(doc, *table, row);
            const int startPage = int(std::floor(span.top / pageHeight));
            const int endPage = int(std::floor((span.bottom - 0.5) / pageHeight));
            if (startPage == endPage || span.bottom - span.top >= pageHeight * 0.8)
                continue;
            if (row == header) {
                QTextTableFormat format = table->format();
                if (format.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
                    continue;
                format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
                table->setFormat(format);
                return true;
            }
            // Past the page bottom the layout moves the row below the repeated header.
            padRow(*table, row - 1, (startPage + 1) * pageHeight - span.top + 1);
            return true;
        }
    }
    return false;
}

} // namespace

void keepRowsWhole(QTextDocument& doc)
{
    const qreal pageHeight = doc.pageSize().height();
    if (pageHeight <= 0)
        return;
    for (int pass = 0; pass < 500 && fixFirstSplit(doc, pageHeight); ++pass)
        doc.markContentsDirty(0, doc.characterCount()); // a format change inside a cell leaves stale rows
}

} // namespace ReportPagination
