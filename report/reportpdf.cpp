/*
 * Renders a report document to PDF bytes. The document is laid out once as a single very tall
 * page, ReportPagination decides where to cut it, and each slice is painted under a header line on
 * its own landscape A4 page. The file helpers write through QSaveFile, pair each report with a CSV
 * of the same base name, and add report suffixes.
 */
#include "reportpdf.h"

#include "reportfont.h"
#include "reportpagination.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>

QByteArray ReportPdf::render(QTextDocument& doc, const ReportIdentity& identity)
{
    QByteArray out;
    QBuffer buffer(&out);
    // The writer draws into this in-memory buffer, so out holds the whole PDF once the painter
    // ends.
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    // At 300 dots per inch, the writer's width and height, and so every layout length below, are
    // in device dots.
    writer.setResolution(300);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                     QMarginsF(15, 12, 15, 15), QPageLayout::Millimeter));
    writer.setTitle(tr("Commissioning report") + ": " + identity.title());
    writer.setCreator("DRAL tools");

    QFont headerFont(ReportFont::family());
    headerFont.setPointSizeF(7.5);
    QPainter painter(&writer);
    painter.setFont(headerFont);
    const QFontMetricsF metrics(headerFont, &writer);
    const qreal width = writer.width();
    // The header band is 2.2 text lines tall: the title line, plus room for the rule drawn at 1.3
    // lines.
    const qreal headerHeight = metrics.height() * 2.2;
    const qreal pageHeight = writer.height() - headerHeight;

    // The layout must use the writer's metrics before pagination measures it, or the cuts would
    // not match what gets painted.
    doc.documentLayout()->setPaintDevice(&writer);
    doc.setPageSize(QSizeF(width, 1e7)); // one long page, cut between rows below
    const QVector<ReportPagination::Page> pages = ReportPagination::pages(doc, pageHeight);
    // Paints the document band from top to bottom so that it appears at y = at on the current
    // page; the clip keeps neighbouring rows out of the slice.
    const auto drawSlice = [&](qreal top, qreal bottom, qreal at) {
        painter.save();
        painter.translate(0, at - top);
        const QRectF clip(0, top, width, bottom - top);
        painter.setClipRect(clip);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = clip;
        context.palette.setColor(QPalette::Text, Qt::black);
        doc.documentLayout()->draw(&painter, context);
        painter.restore();
    };
    for (int i = 0; i < pages.size(); ++i) {
        if (i > 0)
            writer.newPage();
        const QRectF line(0, 0, width, metrics.height());
        painter.setPen(Qt::black);
        painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, identity.title());
        painter.drawText(
            line, Qt::AlignRight | Qt::AlignVCenter,
            tr("Page %1 of %2 \u00b7 fingerprint %3").arg(i + 1).arg(pages.size()).arg(identity.fingerprint));
        painter.setPen(QPen(Qt::gray, 2));
        painter.drawLine(QPointF(0, metrics.height() * 1.3), QPointF(width, metrics.height() * 1.3));
        const ReportPagination::Page& page = pages.at(i);
        qreal at = headerHeight;
        // On a page that continues a table, the header row is drawn first, and the body slice is
        // pushed down by the header's height.
        if (page.headerBottom > page.headerTop) {
            drawSlice(page.headerTop, page.headerBottom, at);
            at += page.headerBottom - page.headerTop;
        }
        drawSlice(page.top, page.bottom, at);
    }
    // Ending the painter finishes the PDF in the buffer; before this, out is incomplete.
    painter.end();
    return out;
}

QByteArray ReportPdf::html(const QTextDocument& doc)
{
    return doc.toHtml("utf-8").toUtf8();
}

bool ReportPdf::save(const QString& path, const QByteArray& bytes, QString& error)
{
    QSaveFile file(path);
    // When any step fails, the target file stays as it was, because QSaveFile replaces it only on
    // commit.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        error = file.errorString();
        return false;
    }
    return true;
}

bool ReportPdf::saveWithCsv(const QString& path, const QByteArray& report, const QByteArray& csv,
                            QString& error)
{
    const QString csvPath = csvPathFor(path);
    QString why;
    if (!save(path, report, why)) {
        // Messages give the file path in the platform's separators, so the user can find the file.
        error = QString("%1: %2").arg(QDir::toNativeSeparators(path), why);
        return false;
    }
    if (!save(csvPath, csv, why)) {
        // A report without its CSV would be taken for a complete export.
        QFile::remove(path);
        error = QString("%1: %2").arg(QDir::toNativeSeparators(csvPath), why);
        return false;
    }
    return true;
}

QString ReportPdf::csvPathFor(const QString& path)
{
    const QFileInfo info(path);
    // completeBaseName drops only the last suffix: "a.b.pdf" gives "a.b.csv" in the same
    // directory.
    return info.dir().filePath(info.completeBaseName() + ".csv");
}

QString ReportPdf::withReportSuffix(const QString& path, bool html)
{
    // Either HTML suffix is accepted, but ".html" is the one that gets added; a path such as
    // "report.PDF" is kept as it is.
    const QStringList suffixes = html ? QStringList{".html", ".htm"} : QStringList{".pdf"};
    for (const QString& suffix : suffixes)
        if (path.endsWith(suffix, Qt::CaseInsensitive))
            return path;
    return path + suffixes.first();
}

// Example: the report path "OUT.CSV" maps to "OUT.csv", which equals the report path when case is
// ignored.
bool ReportPdf::csvWouldReplace(const QString& path)
{
    // Case apart: on a file system that ignores it, "OUT.CSV" is the same file.
    return QFileInfo(csvPathFor(path))
               .absoluteFilePath()
               .compare(QFileInfo(path).absoluteFilePath(), Qt::CaseInsensitive) == 0;
}
