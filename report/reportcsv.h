#pragma once

#include "reportrow.h"

#include <QByteArray>
#include <QVector>

// Every setting as CSV (UTF-8, RFC 4180 quoting): a header line, then place, setting, value.
namespace ReportCsv {

QByteArray write(const QVector<ReportRow>& rows);
// Rows with place, setting and value; false when the text is not such a CSV, with the
// reason and its line in error when given. A byte order mark and blank lines are allowed.
bool read(const QByteArray& csv, QVector<ReportRow>& rows, QString* error = nullptr);

} // namespace ReportCsv
