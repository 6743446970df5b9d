#pragma once

#include "reportidentity.h"

#include <QCoreApplication>
#include <QString>

class QTextDocument;

// Lays a report document out on A4 pages with the module and "page n of N" with the
// fingerprint on every page, and writes it as PDF, HTML and the CSV beside it.
class ReportPdf
{
    Q_DECLARE_TR_FUNCTIONS(ReportPdf)

public:
    // The PDF bytes; doc is laid out again for the page size.
    static QByteArray render(QTextDocument& doc, const ReportIdentity& identity);
    static QByteArray html(const QTextDocument& doc);
    // Writes bytes to path atomically; false with a message when it cannot.
    static bool save(const QString& path, const QByteArray& bytes, QString& error);
    // Writes the report to path and the CSV beside it, both or neither; false with a message
    // naming the file that could not be written.
    static bool saveWithCsv(const QString& path, const QByteArray& report, const QByteArray& csv,
                            QString& error);
    // "OUT.pdf" or "OUT.html" → "OUT.csv".
    static QString csvPathFor(const QString& path);
    // The path with ".pdf" (or ".html") added unless it ends so already.
    static QString withReportSuffix(const QString& path, bool html);
    // True when the CSV written beside a report at path would replace the report itself.
    static bool csvWouldReplace(const QString& path);
};
