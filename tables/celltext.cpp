/*
 * Formats cell texts in the user's locale, joining a number and a unit with one space, or giving
 * the bare number when there is no unit.
 */
#include "celltext.h"

#include <QCoreApplication>
#include <QLocale>

namespace CellText {

QString yesNo(bool on)
{
    return on ? QCoreApplication::translate("BoolBoxEditorDelegate", "Yes")
              : QCoreApplication::translate("BoolBoxEditorDelegate", "No");
}

QString withUnit(const QString& number, const QString& unit)
{
    return unit.isEmpty() ? number : number + QLatin1Char(' ') + unit;
}

QString number(double value, const QString& unit)
{
    // Six significant digits: 1234567 shows as 1.23457e+06 in the C locale.
    return withUnit(QLocale().toString(value, 'g', 6), unit);
}

QString number(qint64 value, const QString& unit)
{
    return withUnit(QLocale().toString(value), unit);
}

} // namespace CellText
