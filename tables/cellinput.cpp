/*
 * Reads what a cell is given, a QVariant of text or of a number type, into checked numbers and
 * switches. Each conversion writes its output only on success and returns false otherwise. Text
 * goes through DecimalInput, and other values are handled by their meta type. The refuse functions
 * rebuild the user's input with givenText() and wrap a translated reason in a refused CellVerdict.
 * toUnsigned, toWhole and toBool all reduce to toInteger with their own bounds.
 */
#include "cellinput.h"

#include "decimalinput.h"
#include "namefield.h"

#include <QCoreApplication>
#include <QLocale>
#include <QStringList>

#include <cfloat>
#include <cmath>
#include <limits>

namespace CellInput {

namespace {
bool isText(const QVariant& value)
{
    // Byte arrays count as text as well, so they are parsed like typed input.
    return value.userType() == QMetaType::QString || value.userType() == QMetaType::QByteArray;
}
} // namespace

bool toReal(const QVariant& value, double* out)
{
    double x = 0;
    bool ok = false;
    // Any value that is neither text nor convertible to double leaves ok false and is refused.
    if (isText(value))
        ok = DecimalInput::toDouble(value.toString(), &x);
    else if (value.canConvert<double>())
        x = value.toDouble(&ok);
    // Beyond FLT_MAX the stored float would be an infinity.
    if (!ok || !std::isfinite(x) || std::fabs(x) > double(FLT_MAX))
        return false;
    *out = x;
    return true;
}

bool toInteger(const QVariant& value, qint64 min, qint64 max, qint64* out)
{
    qint64 n = 0;
    bool ok = false;
    if (isText(value)) {
        ok = DecimalInput::toInteger(value.toString(), &n);
    } else if (value.userType() == QMetaType::Double || value.userType() == QMetaType::Float) {
        const double x = value.toDouble();
        // Only integral doubles pass: 3.0 becomes 3 and 3.5 is refused. The 9e18 bound keeps the
        // cast within qint64, whose maximum is about 9.22e18.
        ok = std::isfinite(x) && x == std::floor(x) && std::fabs(x) < 9e18;
        n = ok ? qint64(x) : 0;
    } else if (value.userType() == QMetaType::ULongLong) {
        const qulonglong u = value.toULongLong(&ok);
        // Unsigned values above the qint64 maximum would wrap negative in the cast, so they are
        // refused.
        ok = ok && u <= qulonglong(std::numeric_limits<qint64>::max());
        n = qint64(u);
    } else if (value.userType() != QMetaType::Bool && value.canConvert<qlonglong>()) {
        n = value.toLongLong(&ok);
    }
    // min and max are both inclusive.
    if (!ok || n < min || n > max)
        return false;
    *out = n;
    return true;
}

bool toUnsigned(const QVariant& value, uint* out)
{
    qint64 n = 0;
    if (!toInteger(value, 0, std::numeric_limits<uint>::max(), &n))
        return false;
    *out = uint(n);
    return true;
}

bool toWhole(const QVariant& value, qint64* out)
{
    return toInteger(value, std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max(), out);
}

// The text is trimmed and lower-cased, so " TRUE " reads as true. Numbers must come out as 0 or 1
// through toInteger, so 2 is refused and 1.0 reads as true.
bool toBool(const QVariant& value, bool* out)
{
    if (value.userType() == QMetaType::Bool) {
        *out = value.toBool();
        return true;
    }
    if (isText(value)) {
        const QString text = value.toString().trimmed().toLower();
        if (text == QLatin1String("true") || text == QLatin1String("1")) {
            *out = true;
            return true;
        }
        if (text == QLatin1String("false") || text == QLatin1String("0")) {
            *out = false;
            return true;
        }
        return false;
    }
    qint64 n = 0;
    if (!toInteger(value, 0, 1, &n))
        return false;
    *out = n == 1;
    return true;
}

bool isChecked(const QVariant& value)
{
    // Qt::PartiallyChecked, like any value other than Qt::Checked, counts as off.
    return value.toInt() == Qt::Checked;
}

QString givenText(const QVariant& value)
{
    if (isText(value))
        return value.toString().trimmed();
    if (value.userType() == QMetaType::Double || value.userType() == QMetaType::Float)
        return QLocale().toString(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    return value.toString();
}

CellVerdict refuseReal(const QVariant& value)
{
    // If the value gives a number, toReal refused it for being infinite or too large, so only a
    // NaN result is reported as not a number.
    double x = std::numeric_limits<double>::quiet_NaN();
    if (isText(value))
        DecimalInput::toDouble(value.toString(), &x);
    else if (value.canConvert<double>())
        x = value.toDouble();
    if (std::isnan(x))
        return CellVerdict::refused(DecimalInput::notANumber(givenText(value)));
    return CellVerdict::refused(
        QCoreApplication::translate("CellInput",
                                    "\"%1\" is too large: a setting holds numbers from -3.4e38 to 3.4e38.")
            .arg(givenText(value)));
}

CellVerdict refuseWhole(const QVariant& value)
{
    return CellVerdict::refused(DecimalInput::notAWholeNumber(givenText(value)));
}

CellVerdict refuseBy(const QVariant& value, const QString& rule)
{
    return CellVerdict::refused(
        QCoreApplication::translate("CellInput", "\"%1\" is refused: %2.").arg(givenText(value), rule));
}

CellVerdict refuseChoice(const QVariant& value, const QStringList& choices)
{
    return CellVerdict::refused(
        QCoreApplication::translate("CellInput", "\"%1\" is not one of the choices: %2.")
            .arg(givenText(value), choices.join(QStringLiteral(", "))));
}

CellVerdict nameVerdict(const QString& given)
{
    const QString reason = NameField::adjustment(given);
    if (reason.isEmpty())
        return true;
    // The name that is actually stored is quoted in the message, with the adjustment's reason
    // after it.
    return CellVerdict::storedAs(QStringLiteral("\"%1\"").arg(NameField::normalized(given)), reason);
}

} // namespace CellInput
