#include "namefield.h"

#include <algorithm>
#include <cstring>

namespace NameField {

QString read(const quint8* field)
{
    const auto* text = reinterpret_cast<const char*>(field);
    const auto* end = std::find(text, text + Size, '\0');
    return QString::fromUtf8(text, int(end - text));
}

QString normalized(const QString& text)
{
    QString name = text;
    name.remove(QLatin1Char('.'));
    while (name.toUtf8().size() > MaxBytes) {
        // A surrogate pair is one character: never leave half of it.
        const int cut = name.size() >= 2 && name.at(name.size() - 1).isLowSurrogate() &&
                                name.at(name.size() - 2).isHighSurrogate()
                            ? 2
                            : 1;
        name.chop(cut);
    }
    return name;
}

bool write(quint8* field, const QString& text)
{
    const QString name = normalized(text);
    if (name == read(field))
        return false;
    const QByteArray utf8 = name.toUtf8();
    std::memset(field, 0, Size);
    std::memcpy(field, utf8.constData(), size_t(utf8.size()));
    return true;
}

} // namespace NameField
