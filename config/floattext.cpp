#include "floattext.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace FloatText {

QString shortest(float value)
{
    // Fewer digits than the shortest round trip never read back, so the search
    // starts there; Qt's own formatting and parsing still decide, as before.
    int precision = 6;
    if (std::isfinite(value)) {
        char shortest[32];
        const char* end =
            std::to_chars(shortest, shortest + sizeof shortest, value, std::chars_format::scientific).ptr;
        int digits = 0;
        for (const char* p = shortest; p != end && *p != 'e'; ++p)
            digits += *p >= '0' && *p <= '9' ? 1 : 0;
        precision = std::max(precision, digits);
    }
    for (; precision < 9; ++precision) {
        const QString text = QString::number(double(value), 'g', precision);
        if (text.toFloat() == value)
            return text;
    }
    return QString::number(double(value), 'g', 9);
}

} // namespace FloatText
