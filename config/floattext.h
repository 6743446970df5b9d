#pragma once

#include <QString>

// How a float setting is written wherever it is shown as text (dumps,
// differences, reports): the shortest decimal form that reads back as the same float.
namespace FloatText {
QString shortest(float value);
} // namespace FloatText
