#pragma once

class QTextDocument;
class QTextTable;

// Keeps every table row of a paginated document on one page: a row that would
// cross a page boundary is pushed to the next page by padding the row above it.
namespace ReportPagination {

// doc must already have its page size; it is laid out again as often as needed.
void keepRowsWhole(QTextDocument& doc);

} // namespace ReportPagination
