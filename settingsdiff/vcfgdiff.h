#pragma once

#include <QJsonObject>
#include <QStringList>

// Field-level differences between two dumps, each named by its path.
namespace VcfgDiff {

// One line per differing field: "path: old -> new"; array items are numbered from 1.
QStringList differences(const QJsonObject& a, const QJsonObject& b);
// "path: old -> new", the values as compact JSON writes them.
QString line(const QString& path, const QJsonValue& x, const QJsonValue& y);

} // namespace VcfgDiff
