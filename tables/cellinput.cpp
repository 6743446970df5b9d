#include "cellinput.h"

#include <QLocale>

#include <cfloat>
#include <cmath>
#include <limits>

namespace CellInput {

namespace {
bool isText(const QVariant& value)
{
    return value.userType() == QMetaType::QString || value.userType() == QMetaType::QByteArray;
}

// "1,500" must not become 1500 in one locale when it means 1.5 in the user's.
bool textToDouble(const QString& text, double* out)
{
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    *out = c.toDouble(text, &ok);
    if (!ok) {
        QLocale user;
        user.setNumberOptions(user.numberOptions() | QLocale::RejectGroupSeparator);
        *out = user.toDouble(text, &ok);
    }
    return ok;
}
} // namespace

bool toReal(const QVariant& value, double* out)
{
    double x = 0;
    bool ok = false;
    if (isText(value))
        ok = textToDouble(value.toString().trimmed(), &x);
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
        n = value.toString().trimmed().toLongLong(&ok);
    } else if (value.userType() == QMetaType::Double || value.userType() == QMetaType::Float) {
        const double x = value.toDouble();
        ok = std::isfinite(x) && x == std::floor(x) && std::fabs(x) < 9e18;
        n = ok ? qint64(x) : 0;
    } else if (value.userType() == QMetaType::ULongLong) {
        const qulonglong u = value.toULongLong(&ok);
        ok = ok && u <= qulonglong(std::numeric_limits<qint64>::max());
        n = qint64(u);
    } else if (value.userType() != QMetaType::Bool && value.canConvert<qlonglong>()) {
        n = value.toLongLong(&ok);
    }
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
    return value.toInt() == Qt::Checked;
}

} // namespace CellInput
