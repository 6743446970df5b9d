/*
 * Turns the laid-out root frame into vertical units. Each top-level block is one unit. Each table
 * gives one unit for its header plus first row, and one unit for each later row. Units are then
 * packed greedily onto pages. A page breaks before a unit that would overflow pageHeight once the
 * repeated table header is counted, and a bold heading moves to the next page together with what
 * follows it.
 */
#include "reportpagination.h"

#include <QAbstractTextDocumentLayout>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <algorithm>

namespace ReportPagination {

namespace {

// A piece that must stay on one page.
struct Unit
{
    qreal top;
    qreal bottom;
    bool keepWithNext; // a heading stays with what follows it
    qreal headerTop;   // for table rows: the table's header row
    qreal headerBottom;
};

// Takes the smallest first-line top over the row's cells, so the row starts at its highest cell.
// 1e300 means no cell has been seen yet.
qreal cellTop(QAbstractTextDocumentLayout* layout, QTextTable& table, int row)
{
    qreal top = 1e300;
    for (int col = 0; col < table.columns(); ++col)
        top = std::min(top,
                       layout->blockBoundingRect(table.cellAt(row, col).firstCursorPosition().block()).top());
    return top;
}

void addTable(QAbstractTextDocumentLayout* layout, QTextTable& table, QVector<Unit>& units)
{
    const QRectF frame = layout->frameBoundingRect(&table);
    const QTextTableFormat format = table.format();
    // Cell text starts padding plus border below the row's edge, so this amount is subtracted to
    // find each row's top line.
    const qreal lead = format.cellPadding() + format.border();
    QVector<qreal> tops;
    for (int row = 0; row < table.rows(); ++row)
        tops.append(row == 0 ? frame.top() : cellTop(layout, table, row) - lead);
    tops.append(frame.bottom());
    // Clamped so that a header count larger than the table cannot index past tops. Example: header
    // 1 and 4 rows give the units [frame top, tops[2]], [tops[2], tops[3]] and [tops[3], tops[4]].
    const int header = std::min(format.headerRowCount(), table.rows());
    const qreal headerBottom = tops.at(header);
    // The header travels with the first row.
    units.append({frame.top(), tops.at(std::min(header + 1, table.rows())), false, 0, 0});
    // Later rows carry the header's span, so a page that starts with one of them repeats the
    // header.
    for (int row = header + 1; row < table.rows(); ++row)
        units.append({tops.at(row), tops.at(row + 1), false, frame.top(), headerBottom});
}

} // namespace

QVector<Page> pages(QTextDocument& doc, qreal pageHeight)
{
    QAbstractTextDocumentLayout* layout = doc.documentLayout();
    QVector<Unit> units;
    for (auto it = doc.rootFrame()->begin(); !it.atEnd(); ++it) {
        if (auto* table = qobject_cast<QTextTable*>(it.currentFrame())) {
            addTable(layout, *table, units);
        } else if (it.currentBlock().isValid()) {
            const QTextBlock block = it.currentBlock();
            const QRectF r = layout->blockBoundingRect(block);
            // fragment() of an empty block's end iterator runs off the fragment map.
            const bool heading =
                block.charFormat().fontWeight() >= QFont::Bold ||
                (!block.begin().atEnd() && block.begin().fragment().charFormat().fontWeight() >= QFont::Bold);
            units.append({r.top(), r.bottom(), heading, 0, 0});
        }
    }
    QVector<Page> out;
    Page page;
    for (int i = 0; i < units.size(); ++i) {
        const Unit& u = units.at(i);
        // Height of the header that the current page repeats; zero when the page continues no
        // table.
        const qreal header = page.headerBottom - page.headerTop;
        qreal needed = u.bottom;
        // A heading is moved along when what follows it would not fit either.
        for (int j = i; j < units.size() && units.at(j).keepWithNext && j + 1 < units.size(); ++j)
            needed = units.at(j + 1).bottom;
        // An empty page always takes the unit, so a unit taller than a page gets a page of its own
        // instead of leaving an empty page behind.
        const bool empty = page.bottom <= page.top;
        if (!empty && needed - page.top + header > pageHeight) {
            out.append(page);
            // The new page starts at the unit's top and repeats the header of that unit's table,
            // if it has one.
            page = Page{u.top, u.top, u.headerTop, u.headerBottom};
        }
        page.bottom = u.bottom;
    }
    // Appends the last page, or one empty page when there are no units, so at least one page is
    // always returned.
    if (page.bottom > page.top || out.isEmpty())
        out.append(page);
    return out;
}

} // namespace ReportPagination
