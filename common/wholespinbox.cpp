#include "wholespinbox.h"

#include "decimalinput.h"
#include "spinboxnote.h"

// The value changes when typing ends: a refused text then gives back the value
// from before the typing, not one of its beginnings.
WholeSpinBox::WholeSpinBox(QWidget* parent) : QSpinBox(parent)
{
    setKeyboardTracking(false);
}

void WholeSpinBox::fixup(QString&) const {}

QString WholeSpinBox::bare(const QString& text) const
{
    return SpinBoxNote::bare(text, prefix(), suffix());
}

// Anything may be typed: what is no number is refused with a word when typing ends.
QValidator::State WholeSpinBox::validate(QString& text, int&) const
{
    if (!specialValueText().isEmpty() && text == specialValueText())
        return QValidator::Acceptable;
    qint64 n = 0;
    if (DecimalInput::toInteger(bare(text), &n) && n >= minimum() && n <= maximum())
        return QValidator::Acceptable;
    return QValidator::Intermediate;
}

int WholeSpinBox::valueFromText(const QString& text) const
{
    qint64 n = 0;
    return DecimalInput::toInteger(bare(text), &n) && n >= minimum() && n <= maximum() ? int(n) : value();
}

void WholeSpinBox::judge(const QString& typed)
{
    QString note;
    qint64 n = 0;
    const QString given = bare(typed);
    if (!specialValueText().isEmpty() && typed == specialValueText()) {
        // the special value, as shown
    } else if (!DecimalInput::toInteger(given, &n)) {
        note = DecimalInput::notAWholeNumber(given);
    } else if (n < minimum() || n > maximum()) {
        note = SpinBoxNote::outOfRange(given, SpinBoxNote::bound(locale(), minimum(), QString()),
                                       SpinBoxNote::bound(locale(), maximum(), suffix()));
    }
    m_note = note;
    if (!note.isEmpty()) {
        SpinBoxNote::show(this, note);
        emit noted(note);
    }
}

bool WholeSpinBox::event(QEvent* event)
{
    return SpinBoxNote::toolTip(this, event, m_note) || QSpinBox::event(event);
}

void WholeSpinBox::keyPressEvent(QKeyEvent* event)
{
    const QString typed = lineEdit()->text();
    QSpinBox::keyPressEvent(event);
    if (SpinBoxNote::endsTyping(event))
        judge(typed);
}

void WholeSpinBox::focusOutEvent(QFocusEvent* event)
{
    const QString typed = lineEdit()->text();
    QSpinBox::focusOutEvent(event);
    judge(typed);
}
