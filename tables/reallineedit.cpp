/*
 * A frameless line editor for real-number cells. value() parses the text with CellInput::toReal
 * and gives NaN when that fails. setValue shows format(x): the shortest text that reads back as
 * the same float, else the locale's shortest double form. factory() registers this editor for
 * Double and Float only.
 */
#include "reallineedit.h"

#include "cellinput.h"

#include <QItemEditorFactory>
#include <QLocale>

#include <charconv>
#include <limits>

RealLineEdit::RealLineEdit(QWidget* parent) : QLineEdit(parent)
{
    setFrame(false);
}

double RealLineEdit::value() const
{
    double x = 0;
    // NaN marks unreadable text, so the table can refuse it instead of storing 0.
    return CellInput::toReal(text(), &x) ? x : std::numeric_limits<double>::quiet_NaN();
}

void RealLineEdit::setValue(double x)
{
    setText(format(x));
}

QString RealLineEdit::format(double x)
{
    const QLocale locale;
    // Stored values are floats: the fewest digits that read back as the same float.
    if (double(float(x)) == x) {
        char digits[64];
        const auto result = std::to_chars(digits, digits + sizeof digits, float(x));
        if (result.ec == std::errc()) {
            QString text = QString::fromLatin1(digits, int(result.ptr - digits));
            // to_chars always writes '.', replaced here by the locale's decimal point.
            text.replace(QLatin1Char('.'), locale.decimalPoint());
            return text;
        }
    }
    // Unlike NumberLineEdit::format, group separators are not switched off in this fallback.
    return locale.toString(x, 'g', QLocale::FloatingPointShortest);
}

QItemEditorFactory* RealLineEdit::factory()
{
    static QItemEditorFactory instance;
    static const bool registered = [] {
        instance.registerEditor(QMetaType::Double, new QStandardItemEditorCreator<RealLineEdit>());
        instance.registerEditor(QMetaType::Float, new QStandardItemEditorCreator<RealLineEdit>());
        return true;
    }();
    Q_UNUSED(registered)
    return &instance;
}
