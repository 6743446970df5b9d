#include "settingtransfer.h"

#include "settingslayout.h"

#include <QVector>

namespace {

// Bytes of one setting; with a mask, only those bits of a little-endian u16.
struct Span
{
    int offset = 0;
    int length = 0;
    quint16 mask = 0;
};

QVector<Span> interfaceSpans(const QString& s)
{
    using namespace InterfaceRecord;
    if (s == QLatin1String("Custom device name"))
        return {{DeviceName, IpAddress - DeviceName}};
    if (s == QLatin1String("IP Address"))
        return {{IpAddress, 4}};
    if (s == QLatin1String("IP Subnet mask"))
        return {{IpMask, 4}};
    if (s == QLatin1String("Modbus TCP port"))
        return {{Port, 2}};
    if (s == QLatin1String("node id"))
        return {{NetworkRecord::Offset + NetworkRecord::NodeId, 2}};
    if (s == QLatin1String("Net master"))
        return {{NetworkRecord::Offset + NetworkRecord::Flags, 2, NetworkRecord::NetMasterBit}};
    return {};
}

QVector<Span> generalSpans(const QString& s)
{
    if (s == QLatin1String("Modbus: scaled value"))
        return {{ModbusRecord::Offset + ModbusRecord::ScaledCode, 2}};
    if (s == QLatin1String("Waveform acquisition time (ms)"))
        return {{AcquisitionRecord::Offset + AcquisitionRecord::AcqTime, 2}};
    return {};
}

QVector<Span> channelSpans(const QString& s, int n)
{
    using namespace ChannelRecord;
    const int c = at(n);
    const auto bit = quint16(1u << n);
    if (s == QLatin1String("En"))
        return {{AcquisitionRecord::Offset + AcquisitionRecord::ChannelEnableMask, 2, bit}};
    if (s == QLatin1String("SensorPower"))
        return {{AcquisitionRecord::Offset + AcquisitionRecord::SensorPowerMask, 2, bit}};
    if (s == QLatin1String("Channel Type"))
        return {{c + ChannelType, 2}};
    if (s == QLatin1String("Scale factor")) // with the word that goes with it
        return {{c + ScaleFactor, PhaseFlags - ScaleFactor}};
    if (s == QLatin1String("Phase Trigger Source Node"))
        return {{c + PhaseSourceNode, 1}};
    if (s == QLatin1String("Phase Trigger Source Chan Num"))
        return {{c + PhaseSourceChannel, 1}};
    if (s == QLatin1String("Self phase timer"))
        return {{c + PhaseTimer, 2}};
    if (s == QLatin1String("Events per Revolution"))
        return {{c + EventsPerRevolution, 2}};
    if (s == QLatin1String("Threshold"))
        return {{c + Threshold, 4}};
    if (s == QLatin1String("Hysteresis"))
        return {{c + Hysteresis, 4}};
    if (s == QLatin1String("Phase Trigger Polarity"))
        return {{c + PhaseFlags, 2, PolarityBit}};
    return {};
}

QVector<Span> setpointSpans(const QString& s, int at)
{
    if (s.endsWith(QLatin1String(": Condition")))
        return {{at + SetpointRecord::Condition, 2}};
    if (s.endsWith(QLatin1String(": Under")))
        return {{at + SetpointRecord::Lower, 4}};
    if (s.endsWith(QLatin1String(": Upper")))
        return {{at + SetpointRecord::Upper, 4}};
    return {};
}

QVector<Span> measurementSpans(const QString& s, int n, int k)
{
    using namespace MeasurementRecord;
    const int m = at(n, k);
    // The name, code, unit and whether it suits the channel all follow the type.
    if (s == QLatin1String("Measurement") || s == QLatin1String("Type code") || s == QLatin1String("Unit") ||
        s == QLatin1String("Allowed for the channel type"))
        return {{m + Type, 2}};
    if (s == QLatin1String("nX"))
        return {{m + NX, 2}};
    if (s == QLatin1String("MaxDeviationSecondChan"))
        return {{m + SecondChannel, 2}};
    if (s == QLatin1String("Minimum"))
        return {{m + Minimum, 4}};
    if (s == QLatin1String("Maximum"))
        return {{m + Maximum, 4}};
    if (s == QLatin1String("Clamp value"))
        return {{m + Clamp, 4}};
    if (s == QLatin1String("Change threshold"))
        return {{m + ChangeThreshold, 4}};
    if (s == QLatin1String("High Pass / On"))
        return {{m + HighPassOn, 2}};
    if (s == QLatin1String("High Pass / Frequency"))
        return {{m + HighPass, 4}};
    if (s == QLatin1String("Low Pass / On"))
        return {{m + LowPassOn, 2}};
    if (s == QLatin1String("Low Pass / Frequency"))
        return {{m + LowPass, 4}};
    if (s.startsWith(QLatin1String("Alert: ")))
        return setpointSpans(s, m + Alert);
    if (s.startsWith(QLatin1String("Danger: ")))
        return setpointSpans(s, m + Danger);
    return {};
}

QVector<Span> relaySpans(const QString& s, int k)
{
    using namespace EventRecord;
    const int e = at(k);
    if (s == QLatin1String("Name"))
        return {{e + Name, RelayFlags - Name}};
    if (s == QLatin1String("En"))
        return {{e + RelayFlags, 2, EnabledBit}};
    if (s == QLatin1String("Inverse"))
        return {{e + RelayFlags, 2, InverseBit}};
    if (s == QLatin1String("ActiveStateFix"))
        return {{e + RelayFlags, 2, ActiveStateFixBit}};
    if (s == QLatin1String("Bounce(ms)"))
        return {{e + Bounce, 2}};
    return {};
}

QVector<Span> spansOf(const SettingDifference& row)
{
    const bool channel = row.channel >= 0 && row.channel < ChannelRecord::Count;
    const bool measurement = channel && row.measurement >= 0 && row.measurement < MeasurementRecord::Count;
    const bool relay = row.relay >= 0 && row.relay < EventRecord::Count;
    switch (row.page) {
    case SettingDifference::Interface:
        return interfaceSpans(row.setting);
    case SettingDifference::General:
        return generalSpans(row.setting);
    case SettingDifference::Channels:
        return channel ? channelSpans(row.setting, row.channel) : QVector<Span>();
    case SettingDifference::Measurements:
        return measurement ? measurementSpans(row.setting, row.channel, row.measurement) : QVector<Span>();
    case SettingDifference::Relays:
        return relay ? relaySpans(row.setting, row.relay) : QVector<Span>();
    case SettingDifference::Events:
        // The whole scheme: its count and every element slot.
        if (relay && row.setting == QLatin1String(SettingDifference::EventLogic))
            return {{EventRecord::at(row.relay) + EventRecord::LogicCount,
                     EventRecord::Size - EventRecord::LogicCount}};
        return {};
    case SettingDifference::Reserved:
        break;
    }
    return {};
}

} // namespace

bool SettingTransfer::canTake(const SettingDifference& row)
{
    return !spansOf(row).isEmpty();
}

bool SettingTransfer::take(const SettingDifference& row, const QByteArray& from, QByteArray& to)
{
    const QVector<Span> spans = spansOf(row);
    if (spans.isEmpty() || from.size() != t_dral_settings::Size || to.size() != t_dral_settings::Size)
        return false;
    for (const Span& span : spans) {
        for (int i = 0; i < span.length; ++i) {
            const int at = span.offset + i;
            if (!span.mask) {
                to[at] = from.at(at);
                continue;
            }
            const auto bits = quint8(i == 0 ? span.mask & 0xFF : span.mask >> 8);
            to[at] = char((quint8(to.at(at)) & ~bits) | (quint8(from.at(at)) & bits));
        }
    }
    return true;
}
