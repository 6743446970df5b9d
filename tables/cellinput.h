#pragma once

#include "cellverdict.h"

#include <QVariant>

// Conversions of what an editor, a paste or a test hands to a cell; each refuses
// (returns false) rather than guessing, so nothing half-understood reaches the
// image, and the refuse functions say why in the interface language.
namespace CellInput {

// A finite number that a float can hold; text takes the decimal point and the
// interface language's decimal separator, never a group separator.
bool toReal(const QVariant& value, double* out);
// A whole number within min..max; text in plain digits, integers and integral doubles.
bool toInteger(const QVariant& value, qint64 min, qint64 max, qint64* out);
bool toUnsigned(const QVariant& value, uint* out);
// Any whole number a qint64 holds; the column decides what it does with it.
bool toWhole(const QVariant& value, qint64* out);
// A bool, 0/1, or the texts "true"/"false".
bool toBool(const QVariant& value, bool* out);
// Check-box columns: exactly Qt::Checked means on.
bool isChecked(const QVariant& value);

// Why toReal refused the value.
CellVerdict refuseReal(const QVariant& value);
// Why toWhole refused the value.
CellVerdict refuseWhole(const QVariant& value);
// A value that was read but breaks the setting's rule ("the period is 20 to 1000 ms").
CellVerdict refuseBy(const QVariant& value, const QString& rule);
// A name that is not one of the choices offered.
CellVerdict refuseChoice(const QVariant& value, const QStringList& choices);

// How a name field keeps a given name: as given, or stored otherwise and why.
CellVerdict nameVerdict(const QString& given);

// The given value as the user typed it, for messages.
QString givenText(const QVariant& value);

} // namespace CellInput
