#pragma once

#include <QString>

// Texts of cells shared by several tables: switch states and numbers with units.
namespace CellText {

// "Yes" or "No", translated.
QString yesNo(bool on);
// The number in the user's locale, a space and the unit; no space without a unit.
QString withUnit(const QString& number, const QString& unit);
QString number(double value, const QString& unit); // 'g', 6 digits
QString number(qint64 value, const QString& unit);

} // namespace CellText
