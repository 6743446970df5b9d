/*
 * Lists the leaves that differ between two JSON objects, one sorted text line each. flatten turns
 * each object into a map from path to leaf value, text renders a leaf, and differences compares
 * the union of both maps' paths.
 */
#include "vcfgdiff.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QMap>

namespace VcfgDiff {

namespace {

using Fields = QMap<QString, QJsonValue>;

void flatten(const QString& path, const QJsonValue& value, Fields& out)
{
    const QString prefix = path.isEmpty() ? path : path + " / ";
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            flatten(prefix + it.key(), it.value(), out);
    } else if (value.isArray()) {
        const QJsonArray array = value.toArray();
        if (array.isEmpty())
            out.insert(path, QJsonArray());
        for (int i = 0; i < array.size(); ++i)
            flatten(QString("%1[%2]").arg(path).arg(i + 1), array.at(i), out);
    } else {
        out.insert(path, value);
    }
}

QString text(const QJsonValue& value)
{
    if (value.isUndefined())
        return "(absent)";
    if (value.isString())
        return '"' + value.toString() + '"';
    if (value.isArray())
        return "[]";
    // Other scalars are written as a one-element compact array with the brackets cut off: 3 gives
    // "[3]", then "3".
    return QString::fromUtf8(QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact))
        .mid(1)
        .chopped(1);
}

} // namespace

QStringList differences(const QJsonObject& a, const QJsonObject& b)
{
    Fields left, right;
    flatten(QString(), a, left);
    flatten(QString(), b, right);
    QStringList paths = left.keys() + right.keys();
    paths.removeDuplicates();
    std::sort(paths.begin(), paths.end());
    QStringList lines;
    for (const QString& path : paths) {
        // A path that only one side has compares as Undefined and prints "(absent)", e.g. "x:
        // (absent) -> 1".
        const QJsonValue x = left.value(path, QJsonValue::Undefined);
        const QJsonValue y = right.value(path, QJsonValue::Undefined);
        if (x != y)
            lines << QString("%1: %2 -> %3").arg(path, text(x), text(y));
    }
    return lines;
}

} // namespace VcfgDiff
