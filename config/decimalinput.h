#pragma once

#include <QString>

// Numbers as a user types them, read in the interface language (the default
// QLocale): the decimal point and the language's own decimal separator both
// mark the fraction; a group separator is never taken, so "1,500" is 1.5 in
// Russian and no number in English, never 1500.
namespace DecimalInput {

// Any double the text spells, infinities and NaN included; false for anything else.
bool toDouble(const QString& text, double* out);
// A whole number in plain digits with an optional sign.
bool toInteger(const QString& text, qint64* out);

// Why a text was refused, naming the form that is taken.
QString notANumber(const QString& text);
QString notAWholeNumber(const QString& text);
// How a number with a fraction is typed: "2.5", or "2,5 or 2.5" where the
// language writes a decimal comma.
QString example();

} // namespace DecimalInput
