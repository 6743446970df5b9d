/*
 * Diffs two JSON objects as flat lists of leaves, each leaf named by a path such as "A / B[2] /
 * C". Both lists are sorted by path and merged in one pass: a path found on one side only shows as
 * "(absent)" on the other, and paths with equal values produce no line. line() formats one "path:
 * x -> y" entry with values written as compact JSON.
 */
#include "vcfgdiff.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <QStringBuilder>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace VcfgDiff {

namespace {

using Field = std::pair<QString, QJsonValue>;
using Fields = std::vector<Field>;

void flatten(const QString& path, const QJsonValue& value, Fields& out)
{
    // The top level adds no prefix; nested keys are joined with " / ".
    const QString prefix = path.isEmpty() ? path : QString(path % QLatin1String(" / "));
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            flatten(prefix % it.key(), it.value(), out);
    } else if (value.isArray()) {
        const QJsonArray array = value.toArray();
        // An empty array is kept as a leaf so that its presence still compares, and text() writes
        // it as "[]".
        if (array.isEmpty())
            out.emplace_back(path, QJsonArray());
        for (int i = 0; i < array.size(); ++i)
            flatten(path % QLatin1Char('[') % QString::number(i + 1) % QLatin1Char(']'), array.at(i), out);
    } else {
        out.emplace_back(path, value);
    }
}

Fields sortedFields(const QJsonObject& object)
{
    Fields fields;
    flatten(QString(), object, fields);
    // Each object's keys come out in order already: only array items from [10]
    // and a few nested names are out of place, so an insertion sort does little work.
    const auto byPath = [](const Field& x, const Field& y) {
        return x.first < y.first;
    };
    // Each field smaller than its predecessor is rotated to just after the last field not greater
    // than it, and upper_bound keeps equal paths in their order. For example, in [1], [2], [10]
    // the string "[10]" sorts before "[2]", so it moves to sit after "[1]".
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        if (it == fields.begin() || !byPath(*it, *(it - 1)))
            continue;
        std::rotate(std::upper_bound(fields.begin(), it, *it, byPath), it, it + 1);
    }
    return fields;
}

// The value as compact JSON writes it, without building a document per value.
QString text(const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::Undefined:
        return QStringLiteral("(absent)");
    case QJsonValue::String:
        return QLatin1Char('"') % value.toString() % QLatin1Char('"');
    case QJsonValue::Array:
        return QStringLiteral("[]");
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double: {
        const double v = value.toDouble();
        // Whole numbers below 1e15 print without a fraction, so 3.0 prints as "3"; other values
        // use the shortest exact form, such as "0.1".
        if (v == std::floor(v) && std::abs(v) < 1e15)
            return QString::number(qint64(v));
        return QString::number(v, 'g', QLocale::FloatingPointShortest);
    }
    default:
        // Null and objects are written inside a one-element array, whose brackets are then cut
        // off, so null prints as "null".
        return QString::fromUtf8(QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact))
            .mid(1)
            .chopped(1);
    }
}

} // namespace

QString line(const QString& path, const QJsonValue& x, const QJsonValue& y)
{
    return path % QLatin1String(": ") % text(x) % QLatin1String(" -> ") % text(y);
}

QStringList differences(const QJsonObject& a, const QJsonObject& b)
{
    const Fields left = sortedFields(a);
    const Fields right = sortedFields(b);
    QStringList lines;
    auto l = left.begin();
    auto r = right.begin();
    while (l != left.end() || r != right.end()) {
        // A path only on the left, or one that sorts first, is reported as absent on the right;
        // the next branch handles the reverse case.
        if (r == right.end() || (l != left.end() && l->first < r->first)) {
            lines << line(l->first, l->second, QJsonValue::Undefined);
            ++l;
        } else if (l == left.end() || r->first < l->first) {
            lines << line(r->first, QJsonValue::Undefined, r->second);
            ++r;
        } else {
            if (l->second != r->second)
                lines << line(l->first, l->second, r->second);
            ++l;
            ++r;
        }
    }
    return lines;
}

} // namespace VcfgDiff
