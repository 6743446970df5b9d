/*
 * Reads and edits one channel record directly in the shared settings image. The enable and
 * sensor-power bits live in the acquisition block's masks at bit m_index, and the node id in the
 * network block shapes the phase-source names. Choices are offered as translated names and set by
 * the same names, so a list and the text matched against it must come from one language. Changes
 * that decide which controls apply emit enableStateChanged, and eight MeasSettings children share
 * this record pointer.
 */
#include "channelsettings.h"

#include "acquisitionrecord.h"
#include "channelrecord.h"
#include "littleendian.h"
#include "meassettings.h"
#include "networkrecord.h"
#include "settingcatalogue.h"

#include <algorithm>

namespace {
// The range is inclusive at both ends.
template <typename Name> QStringList namesOf(int first, int last, Name name)
{
    QStringList names;
    for (int i = first; i <= last; ++i)
        names << name(i);
    return names;
}

constexpr int SourceChannelCount = 4;
} // namespace

// m_record points at this channel's slice of the image: channel 1 starts at 284 + 772 = 1056.
ChannelSettings::ChannelSettings(quint8* image, int index, const t_DRAL_Type* moduleType, QObject* parent)
    : QObject(parent), m_image(image), m_record(image + ChannelRecord::at(index)), m_index(index),
      m_moduleType(moduleType)
{
    for (int m = 0; m < MeasurementCount; ++m)
        m_measurements[size_t(m)] = new MeasSettings(this, m, m_record, moduleType);
}

QString ChannelSettings::numberText() const
{
    // Channels are shown counting from 1, so index 0 reads "1".
    return QString::number(m_index + 1);
}

bool ChannelSettings::isEnabled() const
{
    return maskBit(AcquisitionRecord::ChannelEnableMask);
}

void ChannelSettings::setEnabled(bool on)
{
    // Only a real change writes the bit and emits enabledChanged; setMaskBit may also emit
    // enableStateChanged.
    if (isEnabled() == on)
        return;
    setMaskBit(AcquisitionRecord::ChannelEnableMask, on);
    emit enabledChanged(on);
}

bool ChannelSettings::sensorPower() const
{
    return maskBit(AcquisitionRecord::SensorPowerMask);
}

void ChannelSettings::setSensorPower(bool on)
{
    setMaskBit(AcquisitionRecord::SensorPowerMask, on);
}

bool ChannelSettings::maskBit(int maskOffset) const
{
    // Tests bit m_index of the 16-bit mask: channel 2 tests 0x0004.
    return LittleEndian::u16(m_image + AcquisitionRecord::Offset + maskOffset) & (1u << m_index);
}

void ChannelSettings::setMaskBit(int maskOffset, bool on)
{
    // enableStateChanged follows only when setU16Bits returns true, and it carries the new bit
    // value.
    if (LittleEndian::setU16Bits(m_image + AcquisitionRecord::Offset + maskOffset, quint16(1u << m_index),
                                 on))
        emit enableStateChanged(on);
}

int ChannelSettings::channelType() const
{
    // Only the byte at the offset is read, which is the low byte of the little-endian u16,
    // matching the record's rule.
    return m_record[ChannelRecord::ChannelType];
}

QList<QPair<int, QString>> ChannelSettings::typeList() const
{
    // Other module types get an empty list, so every type name lookup falls back to the name for
    // code -1.
    if (moduleType() != DRAL_TYPE_ICP && moduleType() != DRAL_TYPE_PROX)
        return {};
    QList<QPair<int, QString>> list;
    for (int code : {ChannelRecord::Acceleration, ChannelRecord::RadialVibration, ChannelRecord::PhaseTrigger})
        list.append({code, SettingCatalogue::channelTypeName(code, true)});
    return list;
}

QStringList ChannelSettings::polarityNames() const
{
    return {SettingCatalogue::polarityName(0, true), SettingCatalogue::polarityName(1, true)};
}

QStringList ChannelSettings::channelTypeNames() const
{
    QStringList names;
    for (const auto& entry : typeList())
        names << entry.second;
    return names;
}

QString ChannelSettings::channelTypeName(int i) const
{
    // An index outside the list yields the fallback name for code -1.
    return i >= 0 && i < typeList().size() ? typeList().at(i).second : SettingCatalogue::channelTypeName(-1, true);
}

QString ChannelSettings::currentChannelTypeName() const
{
    // The full 16-bit value is compared here, unlike channelType.
    const quint16 stored = LittleEndian::u16(m_record + ChannelRecord::ChannelType);
    for (const auto& entry : typeList())
        if (entry.first == stored)
            return entry.second;
    return SettingCatalogue::channelTypeName(-1, true);
}

bool ChannelSettings::setChannelTypeByName(const QString& text)
{
    for (const auto& entry : typeList()) {
        if (entry.second != text)
            continue;
        // Choosing the type already stored writes nothing and returns false.
        if (entry.first == channelType())
            return false;
        LittleEndian::setU16(m_record + ChannelRecord::ChannelType, quint16(entry.first));
        // enableStateChanged is emitted before channelTypeChanged.
        emit enableStateChanged(true);
        emit channelTypeChanged();
        return true;
    }
    return false;
}

float ChannelSettings::scaleFactor() const
{
    return LittleEndian::f32(m_record + ChannelRecord::ScaleFactor);
}

bool ChannelSettings::setScaleFactor(double x)
{
    // The reserved word is cleared only when setF32IfChanged reports a new value; the result is
    // true either way.
    if (LittleEndian::setF32IfChanged(m_record + ChannelRecord::ScaleFactor, x))
        LittleEndian::setU32(m_record + ChannelRecord::ScaleReserved, 0);
    return true;
}

uint ChannelSettings::eventsPerRevolution() const
{
    const quint16 stored = LittleEndian::u16(m_record + ChannelRecord::EventsPerRevolution);
    // A stored 0 is read as 1, following the record's rule.
    return stored == 0 ? 1 : stored;
}

bool ChannelSettings::setEventsPerRevolution(uint v)
{
    if (v == eventsPerRevolution())
        return false;
    // 0 is stored as 1, and anything above 65535 is stored as 65535.
    const quint16 stored = v == 0 ? 1 : quint16(std::min<uint>(v, MaxEventsPerRevolution));
    LittleEndian::setU16(m_record + ChannelRecord::EventsPerRevolution, stored);
    return true;
}

float ChannelSettings::threshold() const
{
    return LittleEndian::f32(m_record + ChannelRecord::Threshold);
}

bool ChannelSettings::setThreshold(double x)
{
    return LittleEndian::setF32IfChanged(m_record + ChannelRecord::Threshold, x);
}

float ChannelSettings::hysteresis() const
{
    return LittleEndian::f32(m_record + ChannelRecord::Hysteresis);
}

bool ChannelSettings::setHysteresis(double x)
{
    return LittleEndian::setF32IfChanged(m_record + ChannelRecord::Hysteresis, x);
}

quint16 ChannelSettings::phaseTimer() const
{
    return LittleEndian::u16(m_record + ChannelRecord::PhaseTimer);
}

bool ChannelSettings::setPhaseTimer(uint v)
{
    if (v == phaseTimer())
        return false;
    // Values are clamped into 20..1000 ms: 5 is stored as 20, and 3000 as 1000.
    LittleEndian::setU16(m_record + ChannelRecord::PhaseTimer,
                         quint16(std::clamp<uint>(v, MinPhaseTimer, MaxPhaseTimer)));
    return true;
}

QString ChannelSettings::polarityName(int i) const
{
    const QStringList names = polarityNames();
    return i >= 0 && i < names.size() ? names.at(i) : SettingCatalogue::polarityName(-1, true);
}

QString ChannelSettings::currentPolarityName() const
{
    // Bit 0 of the phase flags picks name index 0 or 1; the other flag bits are masked away.
    return polarityName(LittleEndian::u16(m_record + ChannelRecord::PhaseFlags) & ChannelRecord::PolarityBit);
}

bool ChannelSettings::setPolarityByName(const QString& text)
{
    const int i = polarityNames().indexOf(text);
    // Index 1 sets the polarity bit and index 0 clears it; an unknown name returns false without
    // writing.
    return i >= 0 &&
           LittleEndian::setU16Bits(m_record + ChannelRecord::PhaseFlags, ChannelRecord::PolarityBit, i == 1);
}

QString ChannelSettings::phaseSourceName(int i) const
{
    // The own node id is read from the network block on each call, so a name depends on both the
    // index and this node.
    return SettingCatalogue::phaseSourceName(i, m_image[NetworkRecord::Offset + NetworkRecord::NodeId], true);
}

QStringList ChannelSettings::phaseSourceNames() const
{
    // Index 0 is the own timer, followed by one entry per node id up to NetworkRecord::MaxNodeId,
    // so a list index equals the stored byte.
    return namesOf(0, NetworkRecord::MaxNodeId, [this](int i) { return phaseSourceName(i); });
}

int ChannelSettings::phaseSource() const
{
    return m_record[ChannelRecord::PhaseSourceNode];
}

QString ChannelSettings::currentPhaseSourceName() const
{
    return phaseSourceName(phaseSource());
}

bool ChannelSettings::setPhaseSourceByName(const QString& text)
{
    // "Timer" is tried alone: a match stops the search even when nothing changes.
    const int first = text == phaseSourceName(0) ? 0 : 1;
    // Otherwise node ids 1..MaxNodeId are tried in order; a matching name whose byte is already
    // stored does not count as a change.
    const int last = first == 0 ? 0 : NetworkRecord::MaxNodeId;
    for (int i = first; i <= last; ++i) {
        if (text == phaseSourceName(i) && setByte(ChannelRecord::PhaseSourceNode, i)) {
            emit enableStateChanged(true);
            return true;
        }
    }
    return false;
}

QString ChannelSettings::phaseSourceChannelName(int i) const
{
    // Stored channels 0..3 are shown as "1".."4".
    return QString("%1").arg(i + 1);
}

QStringList ChannelSettings::phaseSourceChannelNames() const
{
    return namesOf(0, SourceChannelCount - 1, [this](int i) { return phaseSourceChannelName(i); });
}

int ChannelSettings::phaseSourceChannel() const
{
    return m_record[ChannelRecord::PhaseSourceChannel];
}

QString ChannelSettings::currentPhaseSourceChannelName() const
{
    return phaseSourceChannelName(phaseSourceChannel());
}

bool ChannelSettings::setPhaseSourceChannelByName(const QString& text)
{
    const int i = phaseSourceChannelNames().indexOf(text);
    // The list index is the stored byte, 0..3.
    return i >= 0 && setByte(ChannelRecord::PhaseSourceChannel, i);
}

bool ChannelSettings::setByte(int offset, int value)
{
    // Comparing before writing lets callers learn whether the byte changed.
    if (m_record[offset] == value)
        return false;
    m_record[offset] = quint8(value);
    return true;
}

MeasSettings* ChannelSettings::measurement(int m) const
{
    // Out-of-range indexes give nullptr.
    return m >= 0 && m < MeasurementCount ? m_measurements[size_t(m)] : nullptr;
}
