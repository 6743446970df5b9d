#pragma once

#include "defaultimage.h"
#include "eventrecord.h"
#include "littleendian.h"
#include "logicelementrecord.h"
#include "settingcatalogue.h"

#include <QByteArray>
#include <QRandomGenerator>

#include <algorithm>

// Settings images for tests that go through every setting of the catalogue.
namespace SettingImages {

inline QByteArray bytesOf(const t_dral_settings& image)
{
    return QByteArray(reinterpret_cast<const char*>(image.data()), t_dral_settings::Size);
}

inline const quint8* data(const QByteArray& image)
{
    return reinterpret_cast<const quint8*>(image.constData());
}

inline QString instanceText(const SettingInstance& s)
{
    return QStringLiteral("%1 c%2 m%3 r%4")
        .arg(QString::fromLatin1(SettingCatalogue::field(s.id).key))
        .arg(s.place.channel)
        .arg(s.place.measurement)
        .arg(s.place.relay);
}

// A copy of image where every bit differs.
inline QByteArray scrambled(const QByteArray& image)
{
    QByteArray out = image;
    for (char& c : out)
        c = char(~c);
    return out;
}

// Relay k's logic as "Alert <op> Danger" of channel 1, measurement 1; `spare`
// goes into a byte the operator element does not use.
inline void storeScheme(quint8* image, int k, quint8 op, quint8 spare = 0)
{
    quint8* record = image + EventRecord::at(k);
    LittleEndian::setU16(record + EventRecord::LogicCount, 3);
    const quint8 codes[] = {LOGIC_ELEMENT_ALERT, LOGIC_ELEMENT_DANGER, op};
    for (int i = 0; i < 3; ++i) {
        quint8* e = record + LogicElementRecord::inEvent(i);
        std::fill_n(e, LogicElementRecord::Size, 0);
        e[LogicElementRecord::Code] = codes[i];
        e[LogicElementRecord::Source] = LogicElementRecord::SourceSelf;
    }
    record[LogicElementRecord::inEvent(2) + LogicElementRecord::Channel] = spare;
}

inline void storeScheme(QByteArray& image, int k, quint8 op)
{
    storeScheme(reinterpret_cast<quint8*>(image.data()), k, op);
}

// An image of the type: its defaults with every setting, at random, taken from
// random bytes (any code, NaN, unterminated names); reserved bytes keep their defaults.
// Each relay's logic is "Alert AND Danger".
inline QByteArray randomImage(t_DRAL_Type type, QRandomGenerator& random)
{
    QByteArray image = bytesOf(DefaultImage::make(type));
    QByteArray noise(image.size(), '\0');
    for (char& c : noise)
        c = char(random.bounded(256));
    for (const SettingInstance& s : SettingCatalogue::instances(type)) {
        if (SettingCatalogue::field(s.id).kind == SettingKind::Logic)
            storeScheme(image, s.place.relay, LOGIC_ELEMENT_AND);
        else if (random.bounded(2))
            SettingCatalogue::copy(s, data(noise), reinterpret_cast<quint8*>(image.data()));
    }
    return image;
}

// image with only the setting s changed; a relay's logic becomes "Alert OR Danger".
inline QByteArray withOneChange(const QByteArray& image, const SettingInstance& s, QRandomGenerator& random)
{
    QByteArray other = image;
    const SettingKind kind = SettingCatalogue::field(s.id).kind;
    if (kind == SettingKind::Logic) {
        storeScheme(other, s.place.relay, LOGIC_ELEMENT_OR);
        return other;
    }
    const SettingSpan span = SettingCatalogue::span(s);
    auto* bytes = reinterpret_cast<quint8*>(other.data()) + span.offset;
    if (span.mask) {
        LittleEndian::setU16(bytes, quint16(LittleEndian::u16(bytes) ^ span.mask));
        return other;
    }
    // A name changes in its first byte, so that its text differs too.
    const int at = kind == SettingKind::Name ? 0 : int(random.bounded(span.length));
    bytes[at] = quint8(bytes[at] ^ (1 + random.bounded(255)));
    if (kind == SettingKind::Name && bytes[0] == 0)
        bytes[0] = 'x';
    return other;
}

} // namespace SettingImages
