/*
 * Converts between QString and the zero-padded name fields. read stops at the first zero byte,
 * normalized and adjustment report how a text would be stored, and write stores the normalized
 * form only when that changes the field.
 */
#include "namefield.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstring>

namespace NameField {

QString read(const quint8* field)
{
    const auto* text = reinterpret_cast<const char*>(field);
    // If the field has no zero byte, all 64 bytes are decoded.
    const auto* end = std::find(text, text + Size, '\0');
    return QString::fromUtf8(text, int(end - text));
}

QString normalized(const QString& text)
{
    QString name = text;
    name.remove(QLatin1Char('.'));
    // Keep whole characters (a surrogate pair is one) while they fit.
    int bytes = 0;
    int kept = 0;
    while (kept < name.size()) {
        // A surrogate pair is measured as one character so it is never split. Example: with 62
        // bytes already kept, an emoji (a pair, 4 UTF-8 bytes) would bring the total to 66, which
        // is over 63, so it and everything after it are dropped.
        const bool pair =
            name.at(kept).isHighSurrogate() && kept + 1 < name.size() && name.at(kept + 1).isLowSurrogate();
        const int width = pair ? 2 : 1;
        // Each character is encoded to measure it, because its UTF-8 width ranges from 1 to 4
        // bytes.
        const int size = QStringView(name).mid(kept, width).toUtf8().size();
        if (bytes + size > MaxBytes)
            break;
        bytes += size;
        kept += width;
    }
    name.truncate(kept);
    return name;
}

QString adjustment(const QString& text)
{
    const QString stored = normalized(text);
    if (stored == text)
        return QString();
    QString withoutDots = text;
    withoutDots.remove(QLatin1Char('.'));
    // This separates the two reasons for a change: dots were removed, or the dot-free text was cut
    // to fit.
    const bool dots = withoutDots != text;
    const bool cut = stored != withoutDots;
    const QString bytes = QString::number(MaxBytes);
    if (dots && cut)
        return QCoreApplication::translate("NameField",
                                           "a name has no dots and holds at most %1 bytes (UTF-8)")
            .arg(bytes);
    if (dots)
        return QCoreApplication::translate("NameField", "a name has no dots");
    return QCoreApplication::translate("NameField", "a name holds at most %1 bytes (UTF-8)").arg(bytes);
}

bool write(quint8* field, const QString& text)
{
    const QString name = normalized(text);
    // Comparing with the stored name skips rewriting an unchanged field and lets the caller avoid
    // a change notice.
    if (name == read(field))
        return false;
    const QByteArray utf8 = name.toUtf8();
    // The whole field is zeroed first so that no bytes of a longer old name remain. Since utf8
    // holds at most 63 bytes, the last byte stays zero.
    std::memset(field, 0, Size);
    std::memcpy(field, utf8.constData(), size_t(utf8.size()));
    return true;
}

} // namespace NameField
