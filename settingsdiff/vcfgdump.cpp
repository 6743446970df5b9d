#include "vcfgdump.h"

#include "acqsettings.h"
#include "channelsettings.h"
#include "eventrecord.h"
#include "eventsettings.h"
#include "floattext.h"
#include "logicelementrecord.h"
#include "mbsettings.h"
#include "meassettings.h"
#include "meassettingstype.h"
#include "modulerelaysettings.h"
#include "relaysettings.h"
#include "setpointconditions.h"
#include "setpointsettings.h"
#include "vib_icp_prox_settings.h"
#include "vib_rel_settings.h"
#include "vibsettings.h"

#include <QJsonArray>
#include <QStringBuilder>

#include <algorithm>
#include <iterator>

namespace VcfgDump {

namespace {

QString withUnit(const QString& number, const QString& unit)
{
    return unit.isEmpty() ? number : QString(number % QLatin1Char(' ') % unit);
}

QString withUnit(float value, const QString& unit)
{
    return withUnit(FloatText::shortest(value), unit);
}

QJsonObject interfaceOf(const VIB_common_settings& s)
{
    return {{"Custom device name", s.customDeviceName()},
            {"IP Address", s.ipAddressText()},
            {"IP Subnet mask", s.ipMaskText()},
            {"Modbus TCP port", int(s.port())},
            {"node id", s.nodeId()},
            {"Net master", s.netMaster()}};
}

QJsonObject filterOf(bool on, double hz)
{
    return {{"On", on}, {"Frequency", withUnit(QString::number(hz, 'g', 10), "Hz")}};
}

void addSetpoint(QJsonObject& out, const QString& name, const SetpointSettings& sp, const QString& unit)
{
    out.insert(name % QLatin1String(": Condition"), sp.type()->name());
    out.insert(name % QLatin1String(": Under"), withUnit(sp.lower(), unit));
    out.insert(name % QLatin1String(": Upper"), withUnit(sp.upper(), unit));
}

QJsonObject measurementOf(const MeasSettings& m)
{
    const QString unit = m.unitText();
    QJsonObject out{{"№", m.numberText()},
                    {"Measurement", m.type()->name()},
                    {"Type code", m.code()},
                    {"Allowed for the channel type", m.isTypeAllowed()},
                    {"nX", m.nX()},
                    {"MaxDeviationSecondChan", int(m.secondChannel()) + 1},
                    {"Unit", unit},
                    {"Minimum", withUnit(m.minimum(), unit)},
                    {"Maximum", withUnit(m.maximum(), unit)},
                    {"Clamp value", withUnit(m.clamp(), unit)},
                    {"Change threshold", withUnit(m.changeThreshold(), "%")},
                    {"High Pass", filterOf(m.highPassOn(), m.highPass())},
                    {"Low Pass", filterOf(m.lowPassOn(), m.lowPass())}};
    addSetpoint(out, "Alert", *m.alert(), unit);
    addSetpoint(out, "Danger", *m.danger(), unit);
    return out;
}

QString scaleUnit(int channelType)
{
    return channelType == 0 ? "mV/g" : channelType == 1 || channelType == 2 ? "V/mm" : QString();
}

QJsonObject channelOf(const ChannelSettings& c)
{
    QJsonArray measurements;
    for (int m = 0; m < ChannelSettings::MeasurementCount; ++m)
        measurements.append(measurementOf(*c.measurement(m)));
    return {{"Channel", c.numberText()},
            {"En", c.isEnabled()},
            {"Channel Type", c.currentChannelTypeName()},
            {"SensorPower", c.sensorPower()},
            {"Scale factor", withUnit(c.scaleFactor(), scaleUnit(c.channelType()))},
            {"Phase Trigger Source Node", c.currentPhaseSourceName()},
            {"Phase Trigger Source Chan Num", c.currentPhaseSourceChannelName()},
            {"Self phase timer", withUnit(QString::number(c.phaseTimer()), "ms")},
            {"Events per Revolution", int(c.eventsPerRevolution())},
            {"Threshold", withUnit(c.threshold(), "V")},
            {"Hysteresis", withUnit(c.hysteresis(), "V")},
            {"Phase Trigger Polarity", c.currentPolarityName()},
            {"Measurements", measurements}};
}

QString elementName(int code)
{
    static const char* const names[] = {"None", "Failure", "Alert", "Danger", "Change threshold",
                                        "AND",  "OR",      "NOT"};
    return code < int(std::size(names)) ? names[code] : QString("Unknown code %1").arg(code);
}

QJsonObject elementOf(const quint8* e)
{
    const int code = e[LogicElementRecord::Code];
    QJsonObject out{{"Element", elementName(code)}};
    if (code >= LOGIC_ELEMENT_FAILURE && code <= LOGIC_ELEMENT_CHANGE_THRESHOLD) {
        const int source = e[LogicElementRecord::Source];
        out["Channel"] = e[LogicElementRecord::Channel] + 1;
        out["Measurement"] = e[LogicElementRecord::Measurement] + 1;
        out["Source"] =
            source == LogicElementRecord::SourceSelf ? QString("Self") : QString("Node id = %1").arg(source);
    }
    return out;
}

QJsonObject relayOf(const RelaySettings& r)
{
    const EventSettings& event = *r.event();
    QJsonArray logic;
    const int shown = std::min(event.logicCount(), int(EventRecord::ElementCapacity));
    for (int i = 0; i < shown; ++i)
        logic.append(elementOf(event.logicElement(i)));
    return {{"Channel", r.numberText()},       {"En", r.isEnabled()},
            {"Inverse", r.inverse()},          {"ActiveStateFix", r.activeStateFix()},
            {"Bounce(ms)", int(r.bounceMs())}, {"Name", r.name()},
            {"Event", event.displayName()},    {"Logic count", event.logicCount()},
            {"Logic elements", logic}};
}

QJsonArray relaysOf(const SettingsInterface& s)
{
    QJsonArray relays;
    for (int k = 0; k < s.relays()->count(); ++k)
        relays.append(relayOf(*s.relays()->relay(k)));
    return relays;
}

QJsonObject icpProxOf(const VIB_icp_prox_Settings& s)
{
    QJsonArray channels;
    for (int n = 0; n < AcqSettings::ChannelCount; ++n)
        channels.append(channelOf(*s.acqSettings()->channel(n)));
    return {{"Interface", interfaceOf(s)},
            {"General", QJsonObject{{"Modbus: scaled value", int(s.mbSettings()->scaledCode())},
                                    {"Waveform acquisition time (ms)", int(s.acqSettings()->acqTime())}}},
            {"Channels", channels},
            {"Relays", relaysOf(s)}};
}

QJsonObject relOf(const VIB_rel_Settings& rel)
{
    return {{"Interface", interfaceOf(rel)}, {"Relays", relaysOf(rel)}};
}

} // namespace

QString moduleName(t_DRAL_Type type)
{
    return type == DRAL_TYPE_ICP    ? "ICP"
           : type == DRAL_TYPE_REL  ? "REL"
           : type == DRAL_TYPE_PROX ? "PROX"
                                    : "?";
}

QJsonObject dump(const VIBSettings& root)
{
    return {{moduleName(DRAL_TYPE_ICP), dumpType(root, DRAL_TYPE_ICP)},
            {moduleName(DRAL_TYPE_PROX), dumpType(root, DRAL_TYPE_PROX)},
            {moduleName(DRAL_TYPE_REL), dumpType(root, DRAL_TYPE_REL)}};
}

QJsonObject dumpType(const VIBSettings& root, t_DRAL_Type type)
{
    switch (type) {
    case DRAL_TYPE_ICP:
        return icpProxOf(*root.icpSettings());
    case DRAL_TYPE_PROX:
        return icpProxOf(*root.proxSettings());
    case DRAL_TYPE_REL:
        return relOf(*root.relSettings());
    default:
        return {};
    }
}

QJsonObject dumpImage(t_DRAL_Type type, const QByteArray& image)
{
    // Only the settings object of this type: the other two would be built for nothing.
    switch (type) {
    case DRAL_TYPE_ICP:
    case DRAL_TYPE_PROX: {
        VIB_icp_prox_Settings settings(type);
        settings.fromBytes(image.constData(), image.size());
        return icpProxOf(settings);
    }
    case DRAL_TYPE_REL: {
        VIB_rel_Settings settings;
        settings.fromBytes(image.constData(), image.size());
        return relOf(settings);
    }
    default:
        return {};
    }
}

} // namespace VcfgDump
