/*
 * Reads typed numbers by trying the C locale first and the interface language second, both
 * refusing group separators, and builds the messages shown when a text is refused.
 */
#include "decimalinput.h"

#include <QCoreApplication>
#include <QLocale>

namespace DecimalInput {

bool toDouble(const QString& text, double* out)
{
    const QString trimmed = text.trimmed();
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    // With the C locale first, "2.5" is read in any language; only on failure is the language
    // tried, so "2,5" becomes 2.5 where the language writes a decimal comma.
    double x = c.toDouble(trimmed, &ok);
    if (!ok) {
        QLocale language;
        language.setNumberOptions(language.numberOptions() | QLocale::RejectGroupSeparator);
        x = language.toDouble(trimmed, &ok);
    }
    if (ok)
        *out = x;
    return ok;
}

bool toInteger(const QString& text, qint64* out)
{
    bool ok = false;
    // Base 10 refuses prefixes such as "0x", and values outside qint64 fail.
    const qint64 n = text.trimmed().toLongLong(&ok, 10);
    if (ok)
        *out = n;
    return ok;
}

QString notANumber(const QString& text)
{
    return QCoreApplication::translate(
               "DecimalInput", "\"%1\" is not a number: type it like %2, without thousands separators.")
        .arg(text.trimmed(), example());
}

QString notAWholeNumber(const QString& text)
{
    return QCoreApplication::translate("DecimalInput", "\"%1\" is not a whole number: type digits only.")
        .arg(text.trimmed());
}

QString example()
{
    const QString point = QStringLiteral("2.5");
    const QString own = QLocale().toString(2.5);
    // Where the language writes 2.5 as "2,5", the example reads "2,5 or 2.5".
    return own == point ? point : QCoreApplication::translate("DecimalInput", "%1 or %2").arg(own, point);
}

} // namespace DecimalInput
