/*
 * A frameless line editor for numeric cells. setValue shows real numbers through format() and any
 * other value through toString. value() hands the text back unparsed, so the model does the
 * reading. format() prefers the shortest text that reads back as the same float; otherwise it uses
 * Qt's shortest double form without group separators. factory() builds one shared editor factory
 * that maps each numeric type to this editor.
 */
#include "numberlineedit.h"

#include <QItemEditorFactory>
#include <QLocale>

#include <charconv>

NumberLineEdit::NumberLineEdit(QWidget* parent) : QLineEdit(parent)
{
    // Without a frame, the editor fits inside the cell.
    setFrame(false);
}

QVariant NumberLineEdit::value() const
{
    // Returns a QString, not a number, so the model's write gets exactly what was typed.
    return text();
}

void NumberLineEdit::setValue(const QVariant& number)
{
    const int type = number.userType();
    if (type == QMetaType::Double || type == QMetaType::Float)
        setText(format(number.toDouble()));
    else
        setText(number.toString());
}

QString NumberLineEdit::format(double x)
{
    const QLocale locale;
    // Stored values are floats: the fewest digits that read back as the same float.
    if (double(float(x)) == x) {
        char digits[64];
        // Example: a stored float 0.1 widens to 0.100000001490116…, which passes the check above,
        // and to_chars writes it as "0.1".
        const auto result = std::to_chars(digits, digits + sizeof digits, float(x));
        if (result.ec == std::errc()) {
            QString text = QString::fromLatin1(digits, int(result.ptr - digits));
            // to_chars always writes '.', so it is swapped for the locale's separator.
            text.replace(QLatin1Char('.'), locale.decimalPoint());
            return text;
        }
    }
    // Reached for a double that is not exactly a float, or when to_chars fails.
    QLocale plain = locale;
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    return plain.toString(x, 'g', QLocale::FloatingPointShortest);
}

QItemEditorFactory* NumberLineEdit::factory()
{
    static QItemEditorFactory instance;
    // The lambda runs once, on the first call, thanks to static initialisation; later calls only
    // return the factory.
    static const bool registered = [] {
        for (const int type :
             {QMetaType::Double, QMetaType::Float, QMetaType::Int, QMetaType::UInt, QMetaType::LongLong,
              QMetaType::ULongLong, QMetaType::Short, QMetaType::UShort})
            instance.registerEditor(type, new QStandardItemEditorCreator<NumberLineEdit>());
        return true;
    }();
    Q_UNUSED(registered)
    return &instance;
}
