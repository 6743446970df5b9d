#pragma once

#include "dral_type.h"

#include <QCoreApplication>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QVector>

// Every setting of a settings image, named once.
enum class SettingId {
    // Interface page
    DeviceName,
    IpAddress,
    IpMask,
    Port,
    NodeId,
    NetMaster,
    // General page (ICP and PROX)
    ScaledValue,
    AcqTime,
    // Channels
    ChannelEnabled,
    ChannelType,
    SensorPower,
    ScaleFactor,
    PhaseSourceNode,
    PhaseSourceChannel,
    PhaseTimer,
    EventsPerRevolution,
    Threshold,
    Hysteresis,
    Polarity,
    // Measurements
    MeasurementType,
    NX,
    SecondChannel,
    Minimum,
    Maximum,
    Clamp,
    ChangeThreshold,
    HighPassOn,
    HighPass,
    LowPassOn,
    LowPass,
    AlertCondition,
    AlertLower,
    AlertUpper,
    DangerCondition,
    DangerLower,
    DangerUpper,
    // Relays
    RelayEnabled,
    Inverse,
    ActiveStateFix,
    Bounce,
    RelayName,
    // Events: the whole scheme, compared as logic
    EventLogic,
    Count
};

// The configurator's page that shows a setting.
enum class SettingPage { Interface, General, Channels, Measurements, Relays, Events };

// What a setting's bytes hold and so how they read and are written as text.
enum class SettingKind {
    Name,          // zero-padded UTF-8 text
    Ipv4,          // four octets, first first
    Unsigned,      // u8 or u16 by length
    LowByte,       // u16 of which only the low byte counts
    Flag,          // the masked bits (or the whole word) not zero
    Real,          // float
    Tenths,        // u32 in tenths
    Hundredths,    // u16 in hundredths
    PlusOne,       // u16 counted from 0, shown from 1
    AtLeastOne,    // u16 where 0 means 1
    ChannelType,   // named code
    PhaseSource,   // 0 own timer, else a node id
    PhaseChannel,  // u8 counted from 0, shown from 1
    Polarity,      // one bit, two names
    MeasType,      // named code
    Condition,     // named setpoint condition
    Logic          // an event's element count and elements
};

// How the unit of a value is chosen.
enum class SettingUnit {
    None,
    Milliseconds,
    Volts,
    Hertz,
    Percent,
    ScaleFactor,    // by the channel's type
    MeasurementUnit // by the measurement's type
};

// Which record a setting's offset counts from.
enum class SettingBase {
    Image,
    ChannelBit, // a bit per channel in a word of the image
    Channel,
    Measurement,
    Event
};

// One setting: its name for files and the command line (key), its shown name,
// where its bytes and bits are and how they read.
struct SettingField
{
    SettingId id;
    SettingPage page;
    const char* key;   // dump and difference name in its record; "A / B" nests
    const char* label; // the report's name, and the shown one as a source text of "SettingCatalogue"
    SettingBase base;
    int offset; // from the base
    int length; // bytes
    quint16 mask; // with a mask: only those bits of the little-endian word at offset
    SettingKind kind;
    SettingUnit unit;
    bool dumpText; // dumped as text with its unit rather than as a JSON number or flag
};

// Which channel, measurement or relay an instance of a setting belongs to.
struct SettingPlace
{
    int channel = -1;
    int measurement = -1;
    int relay = -1;

    bool operator==(const SettingPlace& o) const
    {
        return channel == o.channel && measurement == o.measurement && relay == o.relay;
    }
};

// One setting of one channel, measurement or relay.
struct SettingInstance
{
    SettingId id = SettingId::Count;
    SettingPlace place;

    bool operator==(const SettingInstance& o) const { return id == o.id && place == o.place; }
};

// Bytes of an image that hold a setting; with a mask, only those bits of a little-endian word.
struct SettingSpan
{
    int offset = 0;
    int length = 0;
    quint16 mask = 0;
};

// The one description of every setting: tables, marks, comparison, taking values,
// dump and report all read it.
class SettingCatalogue
{
    Q_DECLARE_TR_FUNCTIONS(SettingCatalogue)

public:
    static const SettingField& field(SettingId id);
    // The settings a module type holds, in the order its tables show them: interface,
    // general, each channel followed by its measurements, each relay followed by its logic.
    static const QVector<SettingInstance>& instances(t_DRAL_Type type);
    static int relayCount(t_DRAL_Type type);
    static bool hasChannels(t_DRAL_Type type);

    // Whether the place names the channel, measurement or relay the setting needs, within the image.
    static bool fits(const SettingInstance& s);
    static SettingSpan span(const SettingInstance& s);
    // Whether the setting's bytes and bits differ between two images.
    static bool differs(const SettingInstance& s, const quint8* a, const quint8* b);
    // Copies exactly the setting's bytes and bits.
    static void copy(const SettingInstance& s, const quint8* from, quint8* to);
    // For each byte of an image of the type, the bits that some setting holds.
    static const QByteArray& heldBits(t_DRAL_Type type);
    // Offset of the first byte whose bits that no setting holds differ; -1 when none do.
    static int firstReservedDifference(t_DRAL_Type type, const quint8* a, const quint8* b);

    // The value as the dump writes it: a flag, a number, or text with its unit.
    static QJsonValue json(const SettingInstance& s, const quint8* image, t_DRAL_Type type);
    // The value as text with its unit, untranslated ("On", "10 Hz"): the report's CSV.
    static QString text(const SettingInstance& s, const quint8* image, t_DRAL_Type type);
    // The value as text in the interface language.
    static QString shownText(const SettingInstance& s, const quint8* image, t_DRAL_Type type);
    // The value as the report's CSV writes it: names of choices and measurement units in the
    // interface language, as stored CSV files have them; flags, numbers and other units untranslated.
    static QString csvText(const SettingInstance& s, const quint8* image, t_DRAL_Type type);
    static QString shownLabel(SettingId id);
    // The unit of the value, untranslated or in the interface language.
    static QString unit(const SettingInstance& s, const quint8* image, t_DRAL_Type type, bool translated);

    // Adds the setting to a record of the dump under its key ("High Pass / On" nests).
    static void dumpInto(QJsonObject& record, const SettingInstance& s, const quint8* image, t_DRAL_Type type);
    // "Channels[1] / Measurements[2] / High Pass / On", as the dump nests it.
    static QString path(const SettingInstance& s);

    // Names of coded values, untranslated or in the interface language.
    static QString channelTypeName(int code, bool translated);
    static QString polarityName(int bit, bool translated);
    static QString phaseSourceName(int node, int ownNode, bool translated);
    // The text of a real number: shortest form reading back the same float, with the
    // interface language's decimal point when translated.
    static QString realText(double value, bool isFloat, bool translated);
};
