/*
 * Writes report rows as CSV with every field quoted and CRLF line ends, and reads such text back
 * with a small record splitter. read checks the header, then splits each record, skipping blank
 * lines and rejecting any record without exactly three fields. Line numbers in errors count the
 * physical lines passed, so a quoted field spanning lines moves the numbers of later records.
 */
#include "reportcsv.h"

#include <QStringList>

namespace ReportCsv {

namespace {

const char* const Header = "Place,Setting,Value";

QString quoted(QString field)
{
    // Inner quotes are doubled: the field a "b" is written as "a ""b""".
    field.replace('"', "\"\"");
    return '"' + field + '"';
}

// Splits one record starting at pos, counting the line breaks it passes (also those
// inside quotes); false on an unterminated quote.
bool readRecord(const QString& text, int& pos, QStringList& fields, int& lines)
{
    fields.clear();
    QString field;
    bool quoted = false;
    while (pos < text.size()) {
        const QChar c = text.at(pos++);
        if (quoted) {
            // Inside quotes, a doubled quote gives one literal quote and a single quote ends the
            // quoted part.
            if (c == '"' && pos < text.size() && text.at(pos) == '"') {
                field += '"';
                ++pos;
            } else if (c == '"') {
                quoted = false;
            } else {
                lines += c == '\n';
                field += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            fields.append(field);
            field.clear();
        } else if (c == '\n') {
            ++lines;
            break;
        } else if (c != '\r') {
            field += c;
        }
    }
    // The last field is appended even when empty, so an empty line gives one empty field and "a,"
    // gives two.
    fields.append(field);
    return !quoted;
}

} // namespace

QByteArray write(const QVector<ReportRow>& rows)
{
    QString out = QString(Header) + "\r\n";
    for (const ReportRow& r : rows)
        out += quoted(r.place) + ',' + quoted(r.setting) + ',' + quoted(r.value) + "\r\n";
    return out.toUtf8();
}

bool read(const QByteArray& csv, QVector<ReportRow>& rows, QString* error)
{
    rows.clear();
    const auto fail = [&](int line, const QString& why) {
        if (error)
            *error = QString("line %1: %2").arg(line).arg(why);
        rows.clear();
        return false;
    };
    QString text = QString::fromUtf8(csv);
    // Spreadsheet programs put a byte order mark in front of UTF-8.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    int pos = 0, lines = 0;
    QStringList fields;
    // Fields are compared after splitting, so a header written with quotes, as write produces,
    // also matches.
    if (!readRecord(text, pos, fields, lines) || fields.join(',') != Header)
        return fail(1, QString("the header is not \"%1\"").arg(Header));
    while (pos < text.size()) {
        const int line = lines + 1;
        const int start = pos;
        if (!readRecord(text, pos, fields, lines))
            return fail(line, "a quoted field is not closed");
        // Only whitespace counts as blank: a line holding just "" gives one field but fails the
        // count check.
        if (fields.size() == 1 && text.midRef(start, pos - start).trimmed().isEmpty())
            continue; // a blank line, as an editor leaves at the end
        if (fields.size() != 3)
            return fail(line, QString("%1 fields instead of 3").arg(fields.size()));
        rows.append({fields.at(0), fields.at(1), fields.at(2), {}, {}, {}});
    }
    return true;
}

} // namespace ReportCsv
