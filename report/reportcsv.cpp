#include "reportcsv.h"

#include <QStringList>

namespace ReportCsv {

namespace {

const char* const Header = "Place,Setting,Value";

QString quoted(QString field)
{
    field.replace('"', "\"\"");
    return '"' + field + '"';
}

// Splits one record starting at pos; false on an unterminated quote.
bool readRecord(const QString& text, int& pos, QStringList& fields)
{
    fields.clear();
    QString field;
    bool quoted = false;
    while (pos < text.size()) {
        const QChar c = text.at(pos++);
        if (quoted) {
            if (c == '"' && pos < text.size() && text.at(pos) == '"') {
                field += '"';
                ++pos;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            fields.append(field);
            field.clear();
        } else if (c == '\n') {
            break;
        } else if (c != '\r') {
            field += c;
        }
    }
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

bool read(const QByteArray& csv, QVector<ReportRow>& rows)
{
    rows.clear();
    const QString text = QString::fromUtf8(csv);
    int pos = 0;
    QStringList fields;
    if (!readRecord(text, pos, fields) || fields.join(',') != Header)
        return false;
    while (pos < text.size()) {
        if (!readRecord(text, pos, fields) || fields.size() != 3)
            return false;
        rows.append({fields.at(0), fields.at(1), fields.at(2), {}, {}, {}});
    }
    return true;
}

} // namespace ReportCsv
