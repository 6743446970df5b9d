#pragma once

#include <QString>
#include <QtGlobal>

// The 64-byte zero-padded UTF-8 name fields of the image (device and event names).
namespace NameField {
constexpr int Size = 64;
constexpr int MaxBytes = Size - 1; // the field always ends with a zero byte

// Bytes up to the first zero byte (at most the whole field) as UTF-8.
QString read(const quint8* field);
// Text as it would be stored: every "." removed, then whole characters dropped
// from the end until the UTF-8 form fits MaxBytes.
QString normalized(const QString& text);
// Why normalized(text) differs from text, in the interface language; empty when it does not.
QString adjustment(const QString& text);
// Stores normalized(text) unless it equals the stored name; true when the field changed.
bool write(quint8* field, const QString& text);
} // namespace NameField
