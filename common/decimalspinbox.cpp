/*
 * Edits a double whose value is committed only when typing ends. validate lets any text stay in
 * the editor, and valueFromText parses it through DecimalInput and rounds it. judge, run on a key
 * that ends typing or on focus loss, compares what was typed with what was stored and keeps the
 * outcome as a note shown through SpinBoxNote.
 */
#include "decimalspinbox.h"

#include "decimalinput.h"
#include "spinboxnote.h"

#include <cmath>

// The value changes when typing ends: a refused text then gives back the value
// from before the typing, not one of its beginnings.
DecimalSpinBox::DecimalSpinBox(QWidget* parent) : QDoubleSpinBox(parent)
{
    setKeyboardTracking(false);
}

void DecimalSpinBox::fixup(QString&) const {}

QString DecimalSpinBox::bare(const QString& text) const
{
    return SpinBoxNote::bare(text, prefix(), suffix());
}

// Anything may be typed: what is no number is refused with a word when typing ends.
QValidator::State DecimalSpinBox::validate(QString& text, int&) const
{
    if (!specialValueText().isEmpty() && text == specialValueText())
        return QValidator::Acceptable;
    double x = 0;
    if (DecimalInput::toDouble(bare(text), &x) && x >= minimum() && x <= maximum())
        return QValidator::Acceptable;
    // Intermediate rather than Invalid keeps any text in the line edit, so judge can later say
    // what is wrong with it.
    return QValidator::Intermediate;
}

double DecimalSpinBox::valueFromText(const QString& text) const
{
    double x = 0;
    if (!DecimalInput::toDouble(bare(text), &x))
        return value();
    // Rounds to the shown places: with 2 decimals, 0.625 gives 62.5, rounded to 63, stored as
    // 0.63.
    const double scale = std::pow(10.0, decimals());
    return std::round(x * scale) / scale;
}

void DecimalSpinBox::judge(const QString& typed)
{
    QString note;
    double x = 0;
    const QString given = bare(typed);
    if (!specialValueText().isEmpty() && typed == specialValueText()) {
        // the special value, as shown
    } else if (!DecimalInput::toDouble(given, &x) || std::isnan(x)) {
        note = DecimalInput::notANumber(given);
    } else if (x < minimum() || x > maximum()) {
        note = SpinBoxNote::outOfRange(given, SpinBoxNote::bound(locale(), minimum(), QString()),
                                       SpinBoxNote::bound(locale(), maximum(), suffix()));
    } else if (std::fabs(x - value()) > std::pow(10.0, -decimals()) / 4) {
        // Reached when the stored value is more than a quarter of the last place from what was
        // typed: 0.625 stored as 0.63 is off by 0.005, above 0.0025 for 2 decimals.
        note = tr("Stored as %1: this field rounds to %2 decimal places.")
                   .arg(textFromValue(value()) + suffix())
                   .arg(decimals());
    }
    // An empty note clears the previous one, so after a clean edit the tool tip disappears.
    m_note = note;
    if (!note.isEmpty()) {
        SpinBoxNote::show(this, note);
        emit noted(note);
    }
}

bool DecimalSpinBox::event(QEvent* event)
{
    return SpinBoxNote::toolTip(this, event, m_note) || QDoubleSpinBox::event(event);
}

void DecimalSpinBox::keyPressEvent(QKeyEvent* event)
{
    // Read before the base handles the key, since the base may commit or revert the editor's text.
    const QString typed = lineEdit()->text();
    QDoubleSpinBox::keyPressEvent(event);
    if (SpinBoxNote::endsTyping(event))
        judge(typed);
}

void DecimalSpinBox::focusOutEvent(QFocusEvent* event)
{
    const QString typed = lineEdit()->text();
    QDoubleSpinBox::focusOutEvent(event);
    judge(typed);
}
