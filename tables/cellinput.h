#pragma once

#include <QVariant>

// Conversions of what an editor, a paste or a test hands to a cell; each refuses
// (returns false) rather than guessing, so nothing half-understood reaches the image.
namespace CellInput {

// A finite number that a float can hold; text in the C or the user's locale.
bool toReal(const QVariant& value, double* out);
// A whole number within min..max; text, integers and integral doubles.
bool toInteger(const QVariant& value, qint64 min, qint64 max, qint64* out);
bool toUnsigned(const QVariant& value, uint* out);
// A bool, 0/1, or the texts "true"/"false".
bool toBool(const QVariant& value, bool* out);
// Check-box columns: exactly Qt::Checked means on.
bool isChecked(const QVariant& value);

} // namespace CellInput
