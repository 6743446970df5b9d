/*
 * Describes every user-visible setting of the settings image in one table. Each row records where
 * its bytes lie relative to the image, channel, measurement or event record, how they are decoded,
 * their unit, and whether a dump writes them as text. A SettingInstance pairs a field with a
 * place, and span turns that into an absolute offset, length and bit mask for read, differs and
 * copy. Per module type, instances lists every place that applies, and heldBits marks every bit
 * some instance covers, so firstReservedDifference can find changes outside all settings. Values
 * are first read into a Value, then turned into shown text, untranslated text, CSV text or JSON.
 */
#include "settingcatalogue.h"

#include "floattext.h"
#include "littleendian.h"
#include "meassettingstype.h"
#include "namefield.h"
#include "setpointconditions.h"
#include "settingslayout.h"
#include "vib_rel_settings.h"

#include <QJsonArray>
#include <QLocale>
#include <QStringBuilder>

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>

namespace {

using B = SettingBase;
using K = SettingKind;
using P = SettingPage;
using U = SettingUnit;
using Id = SettingId;

// In the order of SettingId, which is the order of the tables.
constexpr SettingField kFields[] = {
    {Id::DeviceName, P::Interface, "Custom device name",
     QT_TRANSLATE_NOOP("SettingCatalogue", "Custom device name"), B::Image, InterfaceRecord::DeviceName,
     NameField::Size, 0, K::Name, U::None, true},
    {Id::IpAddress, P::Interface, "IP Address", QT_TRANSLATE_NOOP("SettingCatalogue", "IP Address"), B::Image,
     InterfaceRecord::IpAddress, 4, 0, K::Ipv4, U::None, true},
    {Id::IpMask, P::Interface, "IP Subnet mask", QT_TRANSLATE_NOOP("SettingCatalogue", "IP Subnet mask"),
     B::Image, InterfaceRecord::IpMask, 4, 0, K::Ipv4, U::None, true},
    {Id::Port, P::Interface, "Modbus TCP port", QT_TRANSLATE_NOOP("SettingCatalogue", "Modbus TCP port"),
     B::Image, InterfaceRecord::Port, 2, 0, K::Unsigned, U::None, false},
    {Id::NodeId, P::Interface, "node id", QT_TRANSLATE_NOOP("SettingCatalogue", "node id"), B::Image,
     NetworkRecord::Offset + NetworkRecord::NodeId, 2, 0, K::LowByte, U::None, false},
    {Id::NetMaster, P::Interface, "Net master", QT_TRANSLATE_NOOP("SettingCatalogue", "Net master"), B::Image,
     NetworkRecord::Offset + NetworkRecord::Flags, 2, NetworkRecord::NetMasterBit, K::Flag, U::None, false},

    {Id::ScaledValue, P::General, "Modbus: scaled value",
     QT_TRANSLATE_NOOP("SettingCatalogue", "Modbus: scaled value"), B::Image,
     ModbusRecord::Offset + ModbusRecord::ScaledCode, 2, 0, K::Unsigned, U::None, false},
    {Id::AcqTime, P::General, "Waveform acquisition time (ms)",
     QT_TRANSLATE_NOOP("SettingCatalogue", "Waveform acquisition time"), B::Image,
     AcquisitionRecord::Offset + AcquisitionRecord::AcqTime, 2, 0, K::Unsigned, U::Milliseconds, false},

    {Id::ChannelEnabled, P::Channels, "En", QT_TRANSLATE_NOOP("SettingCatalogue", "En"), B::ChannelBit,
     AcquisitionRecord::Offset + AcquisitionRecord::ChannelEnableMask, 2, 0, K::Flag, U::None, false},
    {Id::ChannelType, P::Channels, "Channel Type", QT_TRANSLATE_NOOP("SettingCatalogue", "Channel Type"),
     B::Channel, ChannelRecord::ChannelType, 2, 0, K::ChannelType, U::None, true},
    {Id::SensorPower, P::Channels, "SensorPower", QT_TRANSLATE_NOOP("SettingCatalogue", "SensorPower"),
     B::ChannelBit, AcquisitionRecord::Offset + AcquisitionRecord::SensorPowerMask, 2, 0, K::Flag, U::None,
     false},
    // The float with the word stored beside it.
    {Id::ScaleFactor, P::Channels, "Scale factor", QT_TRANSLATE_NOOP("SettingCatalogue", "Scale factor"),
     B::Channel, ChannelRecord::ScaleFactor, ChannelRecord::PhaseFlags - ChannelRecord::ScaleFactor, 0,
     K::Real, U::ScaleFactor, true},
    {Id::PhaseSourceNode, P::Channels, "Phase Trigger Source Node",
     QT_TRANSLATE_NOOP("SettingCatalogue", "Phase Trigger Source Node"), B::Channel,
     ChannelRecord::PhaseSourceNode, 1, 0, K::PhaseSource, U::None, true},
    {Id::PhaseSourceChannel, P::Channels, "Phase Trigger Source Chan Num",
     QT_TRANSLATE_NOOP("SettingCatalogue", "Phase Trigger Source Chan Num"), B::Channel,
     ChannelRecord::PhaseSourceChannel, 1, 0, K::PhaseChannel, U::None, true},
    {Id::PhaseTimer, P::Channels, "Self phase timer",
     QT_TRANSLATE_NOOP("SettingCatalogue", "Self phase timer"), B::Channel, ChannelRecord::PhaseTimer, 2, 0,
     K::Unsigned, U::Milliseconds, true},
    {Id::EventsPerRevolution, P::Channels, "Events per Revolution",
     QT_TRANSLATE_NOOP("SettingCatalogue", "Events per Revolution"), B::Channel,
     ChannelRecord::EventsPerRevolution, 2, 0, K::AtLeastOne, U::None, false},
    {Id::Threshold, P::Channels, "Threshold", QT_TRANSLATE_NOOP("SettingCatalogue", "Threshold"), B::Channel,
     ChannelRecord::Threshold, 4, 0, K::Real, U::Volts, true},
    {Id::Hysteresis, P::Channels, "Hysteresis", QT_TRANSLATE_NOOP("SettingCatalogue", "Hysteresis"),
     B::Channel, ChannelRecord::Hysteresis, 4, 0, K::Real, U::Volts, true},
    {Id::Polarity, P::Channels, "Phase Trigger Polarity",
     QT_TRANSLATE_NOOP("SettingCatalogue", "Phase Trigger Polarity"), B::Channel, ChannelRecord::PhaseFlags,
     2, ChannelRecord::PolarityBit, K::Polarity, U::None, true},

    {Id::MeasurementType, P::Measurements, "Measurement",
     QT_TRANSLATE_NOOP("SettingCatalogue", "Measurement"), B::Measurement, MeasurementRecord::Type, 2, 0,
     K::MeasType, U::None, true},
    {Id::NX, P::Measurements, "nX", QT_TRANSLATE_NOOP("SettingCatalogue", "nX"), B::Measurement,
     MeasurementRecord::NX, 2, 0, K::Hundredths, U::None, false},
    {Id::SecondChannel, P::Measurements, "MaxDeviationSecondChan",
     QT_TRANSLATE_NOOP("SettingCatalogue", "MaxDeviationSecondChan"), B::Measurement,
     MeasurementRecord::SecondChannel, 2, 0, K::PlusOne, U::None, false},
    {Id::Minimum, P::Measurements, "Minimum", QT_TRANSLATE_NOOP("SettingCatalogue", "Minimum"),
     B::Measurement, MeasurementRecord::Minimum, 4, 0, K::Real, U::MeasurementUnit, true},
    {Id::Maximum, P::Measurements, "Maximum", QT_TRANSLATE_NOOP("SettingCatalogue", "Maximum"),
     B::Measurement, MeasurementRecord::Maximum, 4, 0, K::Real, U::MeasurementUnit, true},
    {Id::Clamp, P::Measurements, "Clamp value", QT_TRANSLATE_NOOP("SettingCatalogue", "Clamp value"),
     B::Measurement, MeasurementRecord::Clamp, 4, 0, K::Real, U::MeasurementUnit, true},
    {Id::ChangeThreshold, P::Measurements, "Change threshold",
     QT_TRANSLATE_NOOP("SettingCatalogue", "Change threshold"), B::Measurement,
     MeasurementRecord::ChangeThreshold, 4, 0, K::Real, U::Percent, true},
    {Id::HighPassOn, P::Measurements, "High Pass / On", QT_TRANSLATE_NOOP("SettingCatalogue", "High Pass"),
     B::Measurement, MeasurementRecord::HighPassOn, 2, 0, K::Flag, U::None, false},
    {Id::HighPass, P::Measurements, "High Pass / Frequency",
     QT_TRANSLATE_NOOP("SettingCatalogue", "High Pass frequency"), B::Measurement,
     MeasurementRecord::HighPass, 4, 0, K::Tenths, U::Hertz, true},
    {Id::LowPassOn, P::Measurements, "Low Pass / On", QT_TRANSLATE_NOOP("SettingCatalogue", "Low Pass"),
     B::Measurement, MeasurementRecord::LowPassOn, 2, 0, K::Flag, U::None, false},
    {Id::LowPass, P::Measurements, "Low Pass / Frequency",
     QT_TRANSLATE_NOOP("SettingCatalogue", "Low Pass frequency"), B::Measurement, MeasurementRecord::LowPass,
     4, 0, K::Tenths, U::Hertz, true},
    {Id::AlertCondition, P::Measurements, "Alert: Condition",
     QT_TRANSLATE_NOOP("SettingCatalogue", "Alert: Condition"), B::Measurement,
     MeasurementRecord::Alert + SetpointRecord::Condition, 2, 0, K::Condition, U::None, true},
    {Id::AlertLower, P::Measurements, "Alert: Under", QT_TRANSLATE_NOOP("SettingCatalogue", "Alert: Under"),
     B::Measurement, MeasurementRecord::Alert + SetpointRecord::Lower, 4, 0, K::Real, U::MeasurementUnit,
     true},
    {Id::AlertUpper, P::Measurements, "Alert: Upper", QT_TRANSLATE_NOOP("SettingCatalogue", "Alert: Upper"),
     B::Measurement, MeasurementRecord::Alert + SetpointRecord::Upper, 4, 0, K::Real, U::MeasurementUnit,
     true},
    {Id::DangerCondition, P::Measurements, "Danger: Condition",
     QT_TRANSLATE_NOOP("SettingCatalogue", "Danger: Condition"), B::Measurement,
     MeasurementRecord::Danger + SetpointRecord::Condition, 2, 0, K::Condition, U::None, true},
    {Id::DangerLower, P::Measurements, "Danger: Under",
     QT_TRANSLATE_NOOP("SettingCatalogue", "Danger: Under"), B::Measurement,
     MeasurementRecord::Danger + SetpointRecord::Lower, 4, 0, K::Real, U::MeasurementUnit, true},
    {Id::DangerUpper, P::Measurements, "Danger: Upper",
     QT_TRANSLATE_NOOP("SettingCatalogue", "Danger: Upper"), B::Measurement,
     MeasurementRecord::Danger + SetpointRecord::Upper, 4, 0, K::Real, U::MeasurementUnit, true},

    {Id::RelayEnabled, P::Relays, "En", QT_TRANSLATE_NOOP("SettingCatalogue", "En"), B::Event,
     EventRecord::RelayFlags, 2, EventRecord::EnabledBit, K::Flag, U::None, false},
    {Id::Inverse, P::Relays, "Inverse", QT_TRANSLATE_NOOP("SettingCatalogue", "Inverse"), B::Event,
     EventRecord::RelayFlags, 2, EventRecord::InverseBit, K::Flag, U::None, false},
    {Id::ActiveStateFix, P::Relays, "ActiveStateFix", QT_TRANSLATE_NOOP("SettingCatalogue", "ActiveStateFix"),
     B::Event, EventRecord::RelayFlags, 2, EventRecord::ActiveStateFixBit, K::Flag, U::None, false},
    {Id::Bounce, P::Relays, "Bounce(ms)", QT_TRANSLATE_NOOP("SettingCatalogue", "Bounce"), B::Event,
     EventRecord::Bounce, 2, 0, K::Unsigned, U::Milliseconds, false},
    {Id::RelayName, P::Relays, "Name", QT_TRANSLATE_NOOP("SettingCatalogue", "Name"), B::Event,
     EventRecord::Name, EventRecord::RelayFlags - EventRecord::Name, 0, K::Name, U::None, true},

    // The count and every element slot.
    {Id::EventLogic, P::Events, "Event logic", QT_TRANSLATE_NOOP("SettingCatalogue", "Logic"), B::Event,
     EventRecord::LogicCount, EventRecord::Size - EventRecord::LogicCount, 0, K::Logic, U::None, false},
};

// This is checked at compile time so that field(id) can index kFields directly. A SettingId
// without a row, or a row out of order, stops the build.
constexpr bool inIdOrder()
{
    for (int i = 0; i < int(std::size(kFields)); ++i)
        if (int(kFields[i].id) != i)
            return false;
    return int(std::size(kFields)) == int(SettingId::Count);
}
static_assert(inIdOrder(), "one field per setting, in the order of SettingId");

// The index is the stored channel type code 0..2. Any other code is shown as kErrorValue.
const char* const kChannelTypes[] = {QT_TRANSLATE_NOOP("ChannelSettings", "Acceleration"),
                                     QT_TRANSLATE_NOOP("ChannelSettings", "Radial Vibration"),
                                     QT_TRANSLATE_NOOP("ChannelSettings", "Phase Trigger")};
// The index is the value of the polarity bit: 0 is Projection and 1 is Notch.
const char* const kPolarities[] = {QT_TRANSLATE_NOOP("ChannelSettings", "Projection"),
                                   QT_TRANSLATE_NOOP("ChannelSettings", "Notch")};
const char* const kErrorValue = QT_TRANSLATE_NOOP("ChannelSettings", "Error value");

QString named(const char* context, const char* source, bool translated)
{
    // Untranslated names keep their Latin-1 source text, which is meant for files and the command
    // line.
    return translated ? QCoreApplication::translate(context, source) : QString::fromLatin1(source);
}

// The index is the element code read from one byte. Codes beyond this table show as "Unknown code
// n".
const char* const kElements[] = {"None", "Failure", "Alert", "Danger", "Change threshold",
                                 "AND",  "OR",      "NOT"};

QJsonObject elementOf(const quint8* e)
{
    const int code = e[LogicElementRecord::Code];
    QJsonObject out{{QStringLiteral("Element"), code < int(std::size(kElements))
                                                    ? QString::fromLatin1(kElements[code])
                                                    : QStringLiteral("Unknown code %1").arg(code)}};
    // Elements from LOGIC_ELEMENT_FAILURE to LOGIC_ELEMENT_CHANGE_THRESHOLD refer to a
    // measurement. Its channel and measurement, stored zero-based, are written one-based, and its
    // source is written as Self or as a node id.
    if (code >= LOGIC_ELEMENT_FAILURE && code <= LOGIC_ELEMENT_CHANGE_THRESHOLD) {
        const int source = e[LogicElementRecord::Source];
        out[QStringLiteral("Channel")] = e[LogicElementRecord::Channel] + 1;
        out[QStringLiteral("Measurement")] = e[LogicElementRecord::Measurement] + 1;
        out[QStringLiteral("Source")] = source == LogicElementRecord::SourceSelf
                                            ? QStringLiteral("Self")
                                            : QStringLiteral("Node id = %1").arg(source);
    }
    return out;
}

// A value read from the image, before it becomes text.
struct Value
{
    // form selects which member holds the value. The others keep their defaults.
    enum Form { Bool, Int, Real, Text } form = Text;
    bool flag = false;
    qint64 number = 0;
    double real = 0;
    // This is true when real came from a 32-bit float, so realText prints the shortest float form
    // instead of 10 significant digits.
    bool isFloat = false;
    QString text;
};

// Image and ChannelBit fields use absolute image offsets. ChannelBit picks its channel through the
// mask that span builds, not through the offset.
int baseOf(const SettingField& f, const SettingPlace& p)
{
    switch (f.base) {
    case B::Image:
    case B::ChannelBit:
        return 0;
    case B::Channel:
        return ChannelRecord::at(p.channel);
    case B::Measurement:
        return MeasurementRecord::at(p.channel, p.measurement);
    case B::Event:
        return EventRecord::at(p.relay);
    }
    return 0;
}

int ownNodeOf(const quint8* image)
{
    // Only the low byte of the little-endian NodeId word is read, which matches the LowByte kind
    // of that field.
    return image[NetworkRecord::Offset + NetworkRecord::NodeId];
}

int measurementCodeAt(const quint8* image, const SettingPlace& p)
{
    return LittleEndian::u16(image + MeasurementRecord::at(p.channel, p.measurement) +
                             MeasurementRecord::Type);
}

// Decodes the bytes of one instance according to its kind. Examples: Tenths turns a u32 of 1234
// into 123.4 Hz, Hundredths turns an nX of 150 into 1.5, PlusOne turns a stored 0 into 1, and
// AtLeastOne shows a stored 0 as 1.
Value read(const SettingInstance& s, const quint8* image, t_DRAL_Type type, bool translated)
{
    const SettingField& f = SettingCatalogue::field(s.id);
    const SettingSpan span = SettingCatalogue::span(s);
    const quint8* p = image + span.offset;
    Value v;
    const auto number = [&v](qint64 n) {
        v.form = Value::Int;
        v.number = n;
    };
    const auto real = [&v](double x, bool isFloat) {
        v.form = Value::Real;
        v.real = x;
        v.isFloat = isFloat;
    };
    switch (f.kind) {
    case K::Name:
        v.text = NameField::read(p);
        break;
    case K::Ipv4:
        v.text = QStringLiteral("%1.%2.%3.%4").arg(p[0]).arg(p[1]).arg(p[2]).arg(p[3]);
        break;
    case K::Unsigned:
        // One-byte fields read a byte; the others read a little-endian u16.
        number(f.length == 1 ? p[0] : LittleEndian::u16(p));
        break;
    case K::LowByte:
        number(p[0]);
        break;
    case K::Flag:
        v.form = Value::Bool;
        // With no mask, the whole word counts, so any nonzero value is On (as for HighPassOn).
        // With a mask, only those bits count.
        v.flag = span.mask ? (LittleEndian::u16(p) & span.mask) != 0 : LittleEndian::u16(p) != 0;
        break;
    case K::Real:
        real(double(LittleEndian::f32(p)), true);
        break;
    case K::Tenths:
        real(LittleEndian::u32(p) / 10.0, false);
        break;
    case K::Hundredths:
        real(LittleEndian::u16(p) * 0.01, false);
        break;
    case K::PlusOne:
        number(LittleEndian::u16(p) + 1);
        break;
    case K::AtLeastOne:
        number(std::max<int>(1, LittleEndian::u16(p)));
        break;
    case K::ChannelType:
        v.text = SettingCatalogue::channelTypeName(LittleEndian::u16(p), translated);
        break;
    case K::PhaseSource:
        v.text = SettingCatalogue::phaseSourceName(p[0], ownNodeOf(image), translated);
        break;
    case K::PhaseChannel:
        v.text = QString::number(p[0] + 1);
        break;
    case K::Polarity:
        v.text = SettingCatalogue::polarityName((LittleEndian::u16(p) & span.mask) ? 1 : 0, translated);
        break;
    case K::MeasType: {
        // Measurement codes have meaning only on ICP and PROX modules. Any other module shows the
        // Unknown type whatever is stored.
        const bool measured = type == DRAL_TYPE_ICP || type == DRAL_TYPE_PROX;
        const MeasSettings::Type* t =
            measured ? MeasSettings::typeOfCode(LittleEndian::u16(p)) : MeasSettings::typeUnknown();
        v.text = translated ? t->name() : QString::fromUtf8(t->sourceName());
        break;
    }
    case K::Condition: {
        const SetpointCondition* c = SetpointCondition::find(LittleEndian::u16(p));
        // A code that names no condition falls back to Disabled, the same way
        // SetpointSettings::type() does.
        if (!c)
            c = SetpointCondition::all().first();
        v.text = translated ? c->name() : QString::fromLatin1(c->sourceName());
        break;
    }
    case K::Logic:
        // Only the element count is read here. dumpInto writes the elements themselves.
        number(LittleEndian::u16(p));
        break;
    }
    return v;
}

QString joined(const QString& value, const QString& unit)
{
    // The unit follows the value after one space and is left out when empty, as in "25 mm/s".
    return unit.isEmpty() ? value : QString(value % QLatin1Char(' ') % unit);
}

QString textOf(const Value& v, const QString& unit, bool translated)
{
    switch (v.form) {
    case Value::Bool:
        // Translated On/Off use the SettingCatalogue context; the untranslated form is the fixed
        // English word.
        return translated ? (v.flag ? SettingCatalogue::tr("On") : SettingCatalogue::tr("Off"))
                          : QString::fromLatin1(v.flag ? "On" : "Off");
    case Value::Int:
        return joined(QString::number(v.number), unit);
    case Value::Real:
        return joined(SettingCatalogue::realText(v.real, v.isFloat, translated), unit);
    case Value::Text:
        break;
    }
    return joined(v.text, unit);
}

QVector<SettingInstance> instancesOf(t_DRAL_Type type)
{
    QVector<SettingInstance> out;
    // The ranges rely on kFields being in SettingId order. A new id placed inside a range appears
    // at every place that range is added.
    const auto add = [&out](Id first, Id last, const SettingPlace& place) {
        for (int id = int(first); id <= int(last); ++id)
            out.append({Id(id), place});
    };
    // The place members are channel, measurement and relay, and -1 marks one that does not apply.
    // Every module type gets the six interface settings.
    add(Id::DeviceName, Id::NetMaster, {});
    if (SettingCatalogue::hasChannels(type)) {
        add(Id::ScaledValue, Id::AcqTime, {});
        for (int n = 0; n < ChannelRecord::Count; ++n) {
            // Each channel gets 11 channel settings (ChannelEnabled..Polarity), and each of its
            // measurements gets 17 (MeasurementType..DangerUpper).
            add(Id::ChannelEnabled, Id::Polarity, {n, -1, -1});
            for (int m = 0; m < MeasurementRecord::Count; ++m)
                add(Id::MeasurementType, Id::DangerUpper, {n, m, -1});
        }
    }
    // REL modules get RelayCount relays and ICP and PROX get one, each with 6 settings. Other
    // types get none.
    for (int k = 0; k < SettingCatalogue::relayCount(type); ++k)
        add(Id::RelayEnabled, Id::EventLogic, {-1, -1, k});
    return out;
}

// Marks every bit covered by some instance of the type. A span without a mask covers its whole
// bytes. A mask is split little-endian across the two bytes. Example: the ChannelBit mask of
// channel 3, 0x0008, holds bit 3 of byte 0 and nothing in byte 1.
QByteArray heldOf(t_DRAL_Type type)
{
    QByteArray held(t_dral_settings::Size, '\0');
    for (const SettingInstance& s : SettingCatalogue::instances(type)) {
        const SettingSpan span = SettingCatalogue::span(s);
        for (int i = 0; i < span.length; ++i) {
            const int bits = !span.mask ? 0xFF : i == 0 ? span.mask & 0xFF : span.mask >> 8;
            held[span.offset + i] = char(quint8(held.at(span.offset + i)) | bits);
        }
    }
    return held;
}

// Tables built once per module type, in the order ICP, REL, PROX.
template <typename T> const T& ofType(t_DRAL_Type type, const std::array<T, 3>& all, const T& none)
{
    switch (type) {
    case DRAL_TYPE_ICP:
        return all[0];
    case DRAL_TYPE_REL:
        return all[1];
    case DRAL_TYPE_PROX:
        return all[2];
    default:
        return none;
    }
}

} // namespace

const SettingField& SettingCatalogue::field(SettingId id)
{
    // Clamping makes an out-of-range id, such as SettingId::Count, read the last row instead of
    // reading past kFields.
    return kFields[std::clamp(int(id), 0, int(SettingId::Count) - 1)];
}

bool SettingCatalogue::hasChannels(t_DRAL_Type type)
{
    return type == DRAL_TYPE_ICP || type == DRAL_TYPE_PROX;
}

int SettingCatalogue::relayCount(t_DRAL_Type type)
{
    // REL modules have RelayCount relays, ICP and PROX have one, and every other type has none.
    return type == DRAL_TYPE_REL ? VIB_rel_Settings::RelayCount : hasChannels(type) ? 1 : 0;
}

const QVector<SettingInstance>& SettingCatalogue::instances(t_DRAL_Type type)
{
    // Each table is built once, on the first call for any type.
    static const std::array<QVector<SettingInstance>, 3> all{
        instancesOf(DRAL_TYPE_ICP), instancesOf(DRAL_TYPE_REL), instancesOf(DRAL_TYPE_PROX)};
    static const QVector<SettingInstance> none;
    return ofType(type, all, none);
}

bool SettingCatalogue::fits(const SettingInstance& s)
{
    // Count is only the number of settings and names no field.
    if (s.id == SettingId::Count)
        return false;
    const auto within = [](int i, int count) {
        return i >= 0 && i < count;
    };
    switch (field(s.id).base) {
    case B::Image:
        return true;
    case B::ChannelBit:
    case B::Channel:
        // A ChannelBit mask is 1 shifted by the channel index, so the channel must be checked here
        // as well.
        return within(s.place.channel, ChannelRecord::Count);
    case B::Measurement:
        return within(s.place.channel, ChannelRecord::Count) &&
               within(s.place.measurement, MeasurementRecord::Count);
    case B::Event:
        // Relays are bounded by EventRecord::Count, not by relayCount of a given type.
        return within(s.place.relay, EventRecord::Count);
    }
    return false;
}

SettingSpan SettingCatalogue::span(const SettingInstance& s)
{
    const SettingField& f = field(s.id);
    // A ChannelBit field shares one word across all channels, and the mask is the channel's bit.
    // Example: channel 2 gives 0x0004.
    const quint16 mask = f.base == B::ChannelBit ? quint16(1u << s.place.channel) : f.mask;
    return {baseOf(f, s.place) + f.offset, f.length, mask};
}

bool SettingCatalogue::differs(const SettingInstance& s, const quint8* a, const quint8* b)
{
    const SettingSpan span = SettingCatalogue::span(s);
    // Only the masked bits are compared, so other channels or flags in the same word do not count
    // as a difference.
    if (span.mask)
        return (LittleEndian::u16(a + span.offset) & span.mask) !=
               (LittleEndian::u16(b + span.offset) & span.mask);
    return std::memcmp(a + span.offset, b + span.offset, size_t(span.length)) != 0;
}

void SettingCatalogue::copy(const SettingInstance& s, const quint8* from, quint8* to)
{
    const SettingSpan span = SettingCatalogue::span(s);
    if (!span.mask) {
        std::memcpy(to + span.offset, from + span.offset, size_t(span.length));
        return;
    }
    // Read-modify-write keeps every destination bit outside the mask and takes only the masked
    // bits from the source.
    const quint16 kept = LittleEndian::u16(to + span.offset) & quint16(~span.mask);
    LittleEndian::setU16(to + span.offset,
                         quint16(kept | (LittleEndian::u16(from + span.offset) & span.mask)));
}

const QByteArray& SettingCatalogue::heldBits(t_DRAL_Type type)
{
    static const std::array<QByteArray, 3> all{heldOf(DRAL_TYPE_ICP), heldOf(DRAL_TYPE_REL),
                                               heldOf(DRAL_TYPE_PROX)};
    // For other types nothing is held, so any byte that differs is reported.
    static const QByteArray none(t_dral_settings::Size, '\0');
    return ofType(type, all, none);
}

int SettingCatalogue::firstReservedDifference(t_DRAL_Type type, const quint8* a, const quint8* b)
{
    const QByteArray& held = heldBits(type);
    // Both images must span the whole settings size. A byte counts when a differing bit lies
    // outside held: with held 0x0F and a^b of 0x10, this returns that byte's index. It returns -1
    // when no such bit exists.
    for (int i = 0; i < held.size(); ++i)
        if ((a[i] ^ b[i]) & ~quint8(held.at(i)))
            return i;
    return -1;
}

QString SettingCatalogue::unit(const SettingInstance& s, const quint8* image, t_DRAL_Type type,
                               bool translated)
{
    const auto fixed = [translated](const char* source) {
        // Fixed units are translated in the SettingCatalogue context, where QT_TR_NOOP marks them.
        return translated ? tr(source) : QString::fromUtf8(source);
    };
    switch (field(s.id).unit) {
    case U::None:
        return QString();
    case U::Milliseconds:
        return fixed(QT_TR_NOOP("ms"));
    case U::Volts:
        return fixed(QT_TR_NOOP("V"));
    case U::Hertz:
        return fixed(QT_TR_NOOP("Hz"));
    case U::Percent:
        return fixed(QT_TR_NOOP("%"));
    case U::ScaleFactor: {
        // Only the low byte of the channel type word is read. A code other than the three known
        // types gives no unit.
        const int channelType = image[ChannelRecord::at(s.place.channel) + ChannelRecord::ChannelType];
        if (channelType == ChannelRecord::Acceleration)
            return fixed(QT_TR_NOOP("mV/g"));
        if (channelType == ChannelRecord::RadialVibration || channelType == ChannelRecord::PhaseTrigger)
            return fixed(QT_TR_NOOP("V/mm"));
        return QString();
    }
    case U::MeasurementUnit: {
        // Modules without channels have no measurement type to take a unit from.
        if (!hasChannels(type))
            return QString();
        const MeasSettings::Type* t = MeasSettings::typeOfCode(measurementCodeAt(image, s.place));
        return translated ? t->unit() : QString::fromUtf8(t->sourceUnit());
    }
    }
    return QString();
}

QJsonValue SettingCatalogue::json(const SettingInstance& s, const quint8* image, t_DRAL_Type type)
{
    const SettingField& f = field(s.id);
    const Value v = read(s, image, type, false);
    // Fields with dumpText are written as their untranslated text with the unit, such as "1.5 V".
    // The others become native JSON types, such as the port as a number.
    if (f.dumpText)
        return textOf(v, unit(s, image, type, false), false);
    switch (v.form) {
    case Value::Bool:
        return v.flag;
    case Value::Int:
        return v.number;
    case Value::Real:
        return v.real;
    case Value::Text:
        break;
    }
    return v.text;
}

QString SettingCatalogue::text(const SettingInstance& s, const quint8* image, t_DRAL_Type type)
{
    return textOf(read(s, image, type, false), unit(s, image, type, false), false);
}

QString SettingCatalogue::shownText(const SettingInstance& s, const quint8* image, t_DRAL_Type type)
{
    return textOf(read(s, image, type, true), unit(s, image, type, true), true);
}

QString SettingCatalogue::csvText(const SettingInstance& s, const quint8* image, t_DRAL_Type type)
{
    const bool measurementUnit = field(s.id).unit == U::MeasurementUnit;
    // Names and condition texts are read translated, but numbers keep "." and On/Off stays
    // English. The unit is translated only when it comes from the measurement type.
    return textOf(read(s, image, type, true), unit(s, image, type, measurementUnit), false);
}

QString SettingCatalogue::shownLabel(SettingId id)
{
    // label was marked with QT_TRANSLATE_NOOP in the SettingCatalogue context, which is the
    // context tr looks it up in.
    return tr(field(id).label);
}

void SettingCatalogue::dumpInto(QJsonObject& record, const SettingInstance& s, const quint8* image,
                                t_DRAL_Type type)
{
    const SettingField& f = field(s.id);
    // The logic field writes two keys of its own instead of its field key. The count is written as
    // stored, while the elements written are capped at ElementCapacity.
    if (f.kind == K::Logic) {
        const quint8* event = image + EventRecord::at(s.place.relay);
        const int count = LittleEndian::u16(event + EventRecord::LogicCount);
        QJsonArray logic;
        for (int i = 0; i < std::min(count, int(EventRecord::ElementCapacity)); ++i)
            logic.append(elementOf(event + LogicElementRecord::inEvent(i)));
        record.insert(QStringLiteral("Logic count"), count);
        record.insert(QStringLiteral("Logic elements"), logic);
        return;
    }
    const QString key = QString::fromLatin1(f.key);
    // " / " in a key makes a nested object. Example: "High Pass / On" is stored as record["High
    // Pass"]["On"].
    const int nest = key.indexOf(QLatin1String(" / "));
    if (nest < 0) {
        record.insert(key, json(s, image, type));
        return;
    }
    const QString outer = key.left(nest);
    // The existing inner object is fetched and put back, so "On" and "Frequency" end up in the
    // same object. QJsonObject::value hands back a copy.
    QJsonObject inner = record.value(outer).toObject();
    inner.insert(key.mid(nest + 3), json(s, image, type));
    record.insert(outer, inner);
}

QString SettingCatalogue::path(const SettingInstance& s)
{
    const SettingField& f = field(s.id);
    const QString key = QString::fromLatin1(f.key);
    switch (f.page) {
    case P::Interface:
        return QStringLiteral("Interface / ") + key;
    case P::General:
        return QStringLiteral("General / ") + key;
    case P::Channels:
        return QStringLiteral("Channels[%1] / %2").arg(s.place.channel + 1).arg(key);
    case P::Measurements:
        // Example: channel 0, measurement 2, Minimum gives "Channels[1] / Measurements[3] /
        // Minimum".
        return QStringLiteral("Channels[%1] / Measurements[%2] / %3")
            .arg(s.place.channel + 1)
            .arg(s.place.measurement + 1)
            .arg(key);
    case P::Relays:
    case P::Events:
        // Relay settings and event logic share the same path prefix.
        return QStringLiteral("Relays[%1] / %2").arg(s.place.relay + 1).arg(key);
    }
    return key;
}

QString SettingCatalogue::channelTypeName(int code, bool translated)
{
    if (code >= 0 && code < int(std::size(kChannelTypes)))
        return named("ChannelSettings", kChannelTypes[code], translated);
    return named("ChannelSettings", kErrorValue, translated);
}

QString SettingCatalogue::polarityName(int bit, bool translated)
{
    if (bit >= 0 && bit < int(std::size(kPolarities)))
        return named("ChannelSettings", kPolarities[bit], translated);
    return named("ChannelSettings", kErrorValue, translated);
}

QString SettingCatalogue::phaseSourceName(int node, int ownNode, bool translated)
{
    // Node 0 stands for the timer. The module's own node id is shown with "Self": with an own node
    // of 17, node 17 gives "Self Node id = 17".
    if (node == 0)
        return named("ChannelSettings", QT_TRANSLATE_NOOP("ChannelSettings", "Timer"), translated);
    const char* const source = node == ownNode ? QT_TRANSLATE_NOOP("ChannelSettings", "Self Node id = %1")
                                               : QT_TRANSLATE_NOOP("ChannelSettings", "Node id = %1");
    return named("ChannelSettings", source, translated).arg(node);
}

QString SettingCatalogue::realText(double value, bool isFloat, bool translated)
{
    // Floats take their shortest text that reads back as the same float. Other reals are printed
    // to 10 significant digits, so 123.4 from Tenths prints as "123.4".
    QString text = isFloat ? FloatText::shortest(float(value)) : QString::number(value, 'g', 10);
    if (translated) {
        const QChar point = QLocale().decimalPoint();
        // Only shown text uses the locale's decimal separator. With a comma locale, 0.5 becomes
        // "0,5", while file text keeps ".".
        if (point != QLatin1Char('.'))
            text.replace(QLatin1Char('.'), point);
    }
    return text;
}
