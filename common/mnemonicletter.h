#pragma once

#include <QString>

// The mnemonic letter of a text, lower case: the one after a single '&' ("&&"
// is a literal ampersand); null without one.
inline QChar mnemonicLetter(const QString& text)
{
    for (int i = 0; i + 1 < text.size(); ++i) {
        if (text.at(i) != QLatin1Char('&'))
            continue;
        if (text.at(i + 1) == QLatin1Char('&')) {
            ++i;
            continue;
        }
        return text.at(i + 1).toLower();
    }
    return QChar();
}
