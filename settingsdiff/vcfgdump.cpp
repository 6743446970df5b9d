/*
 * Turns the settings image of a module type into a JSON tree of named values. The image is first
 * padded with the type's defaults, then each setting instance of the type's catalogue writes
 * itself into the object of its page: one for the interface, one general, one per channel, one per
 * measurement of each channel, or one per relay. The objects are then numbered and gathered into
 * arrays. Measurement identity and relay names are read straight from the padded image, apart from
 * the catalogue. dump() goes through dumpType() for three module types, and dumpType() hands the
 * image held by VIBSettings to dumpImage().
 */
#include "vcfgdump.h"

#include "defaultimage.h"
#include "littleendian.h"
#include "meassettings.h"
#include "meassettingstype.h"
#include "namefield.h"
#include "settingcatalogue.h"
#include "settingslayout.h"
#include "vibsettings.h"

#include <QJsonArray>

#include <algorithm>

namespace VcfgDump {

namespace {

// What the dump adds to the settings of a measurement: its number and what its type implies.
void addMeasurementIdentity(QJsonObject& out, const quint8* image, int n, int m)
{
    // The type code is a little-endian 16-bit value at the Type offset of measurement m of channel
    // n.
    const int code = LittleEndian::u16(image + MeasurementRecord::at(n, m) + MeasurementRecord::Type);
    const int channelType = image[ChannelRecord::at(n) + ChannelRecord::ChannelType];
    // The type is marked allowed only when its code matches the code of one of the types offered
    // for this channel's type byte.
    const QList<const MeasSettings::Type*> allowed = MeasSettings::typesForChannelType(channelType);
    // The number is text counted from 1, so m = 0 gives "1".
    out.insert(QStringLiteral("№"), QString::number(m + 1));
    out.insert(QStringLiteral("Type code"), code);
    out.insert(QStringLiteral("Allowed for the channel type"),
               std::any_of(allowed.begin(), allowed.end(), [code](const MeasSettings::Type* t) {
                   return t->code() == code;
               }));
    out.insert(QStringLiteral("Unit"), QString::fromUtf8(MeasSettings::typeOfCode(code)->sourceUnit()));
}

QString relayName(const quint8* image, int k)
{
    // A name that is blank or only spaces gives just "Relay 3" for k = 2; any other name gives
    // "Relay 3 - " followed by the name as read.
    const QString name = NameField::read(image + EventRecord::at(k) + EventRecord::Name);
    const QString relay = QStringLiteral("Relay %1").arg(k + 1);
    return name.trimmed().isEmpty() ? relay : relay + QStringLiteral(" - ") + name;
}

} // namespace

QString moduleName(t_DRAL_Type type)
{
    // Any type other than these three gives "?".
    return type == DRAL_TYPE_ICP    ? "ICP"
           : type == DRAL_TYPE_REL  ? "REL"
           : type == DRAL_TYPE_PROX ? "PROX"
                                    : "?";
}

QJsonObject dump(const VIBSettings& root)
{
    // Each module type is dumped on its own under its short name.
    return {{moduleName(DRAL_TYPE_ICP), dumpType(root, DRAL_TYPE_ICP)},
            {moduleName(DRAL_TYPE_PROX), dumpType(root, DRAL_TYPE_PROX)},
            {moduleName(DRAL_TYPE_REL), dumpType(root, DRAL_TYPE_REL)}};
}

QJsonObject dumpType(const VIBSettings& root, t_DRAL_Type type)
{
    return dumpImage(type, root.imageBytes(type));
}

QJsonObject dumpImage(t_DRAL_Type type, const QByteArray& image)
{
    // A type with no catalogued settings dumps as an empty object, and its image is never read.
    if (SettingCatalogue::instances(type).isEmpty())
        return {};
    // A short image reads as its type's defaults beyond its end, as the settings objects take it.
    t_dral_settings full = DefaultImage::make(type);
    // At most Size bytes are copied. An image of 100 bytes keeps the defaults from byte 100 on,
    // and any bytes past Size are dropped.
    std::copy_n(image.constData(), std::min(image.size(), int(t_dral_settings::Size)),
                reinterpret_cast<char*>(full.data()));
    const quint8* bytes = full.data();
    QJsonObject interface, general;
    // Types without channels get zero channel objects, and so zero measurement rows; the "General"
    // and "Channels" keys are then left out below.
    QVector<QJsonObject> channels(SettingCatalogue::hasChannels(type) ? ChannelRecord::Count : 0);
    QVector<QVector<QJsonObject>> measurements(channels.size(), QVector<QJsonObject>(MeasurementRecord::Count));
    QVector<QJsonObject> relays(SettingCatalogue::relayCount(type));
    // Each instance's place indexes the vectors, so the catalogue's channel, measurement and relay
    // numbers must lie within the counts sized above.
    for (const SettingInstance& s : SettingCatalogue::instances(type)) {
        const SettingPlace& p = s.place;
        switch (SettingCatalogue::field(s.id).page) {
        case SettingPage::Interface:
            SettingCatalogue::dumpInto(interface, s, bytes, type);
            break;
        case SettingPage::General:
            SettingCatalogue::dumpInto(general, s, bytes, type);
            break;
        case SettingPage::Channels:
            SettingCatalogue::dumpInto(channels[p.channel], s, bytes, type);
            break;
        case SettingPage::Measurements:
            SettingCatalogue::dumpInto(measurements[p.channel][p.measurement], s, bytes, type);
            break;
        // Relay and event settings share one object per relay.
        case SettingPage::Relays:
        case SettingPage::Events:
            SettingCatalogue::dumpInto(relays[p.relay], s, bytes, type);
            break;
        }
    }
    // "Interface" is always present, even when empty.
    QJsonObject out{{QStringLiteral("Interface"), interface}};
    if (!channels.isEmpty()) {
        out.insert(QStringLiteral("General"), general);
        QJsonArray channelArray;
        for (int n = 0; n < channels.size(); ++n) {
            QJsonArray measurementArray;
            for (int m = 0; m < MeasurementRecord::Count; ++m) {
                // The identity is added after the catalogue's fields, so it overwrites any
                // catalogue field of the same name.
                addMeasurementIdentity(measurements[n][m], bytes, n, m);
                measurementArray.append(measurements[n][m]);
            }
            // Channel numbers, like measurement numbers, are text counted from 1.
            channels[n].insert(QStringLiteral("Channel"), QString::number(n + 1));
            channels[n].insert(QStringLiteral("Measurements"), measurementArray);
            channelArray.append(channels[n]);
        }
        out.insert(QStringLiteral("Channels"), channelArray);
    }
    QJsonArray relayArray;
    for (int k = 0; k < relays.size(); ++k) {
        // Relays are numbered from 1 under "Channel", with their displayed name under "Event".
        relays[k].insert(QStringLiteral("Channel"), QString::number(k + 1));
        relays[k].insert(QStringLiteral("Event"), relayName(bytes, k));
        relayArray.append(relays[k]);
    }
    // "Relays" is always present: an empty array when the type counts no relays.
    out.insert(QStringLiteral("Relays"), relayArray);
    return out;
}

} // namespace VcfgDump
