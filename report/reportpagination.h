#pragma once

#include <QVector>

class QTextDocument;

// Cuts a document laid out as one long page into pages between table rows and
// blocks, so that no row is split, and says which table header a page repeats.
namespace ReportPagination {

struct Page
{
    qreal top = 0;
    qreal bottom = 0;
    // The header row of the table the page continues; empty when none.
    qreal headerTop = 0;
    qreal headerBottom = 0;
};

// doc laid out at its final width with no page height; pageHeight in the same units.
QVector<Page> pages(QTextDocument& doc, qreal pageHeight);

} // namespace ReportPagination
