#include "reportrows.h"

#include "acqsettings.h"
#include "channelsettings.h"
#include "eventsettings.h"
#include "floattext.h"
#include "logicexpression.h"
#include "mbsettings.h"
#include "meassettings.h"
#include "meassettingstype.h"
#include "modulerelaysettings.h"
#include "relaysettings.h"
#include "setpointconditions.h"
#include "setpointsettings.h"
#include "vib_icp_prox_settings.h"
#include "vib_rel_settings.h"

namespace {

QString withUnit(const QString& number, const QString& unit)
{
    return unit.isEmpty() ? number : number + ' ' + unit;
}

QString scaleUnit(int channelType)
{
    return channelType == 0 ? "mV/g" : channelType == 1 || channelType == 2 ? "V/mm" : QString();
}

} // namespace

QVector<ReportRow> ReportRows::of(const SettingsInterface& module)
{
    QVector<ReportRow> out;
    ReportRows rows(out);
    const auto* icpProx = dynamic_cast<const VIB_icp_prox_Settings*>(&module);
    const auto* common = dynamic_cast<const VIB_common_settings*>(&module);
    if (common)
        rows.addInterface(*common);
    if (icpProx) {
        rows.setPlace("General", tr("General"));
        rows.add(QT_TR_NOOP("Modbus: scaled value"), QString::number(icpProx->mbSettings()->scaledCode()));
        rows.add(QT_TR_NOOP("Waveform acquisition time"),
                 withUnit(QString::number(icpProx->acqSettings()->acqTime()), "ms"));
        for (int n = 0; n < AcqSettings::ChannelCount; ++n)
            rows.addChannel(*icpProx->acqSettings()->channel(n));
    }
    for (int k = 0; k < module.relays()->count(); ++k)
        rows.addRelay(*module.relays()->relay(k));
    return out;
}

QVector<ReportRows::Change> ReportRows::changes(const QVector<ReportRow>& before,
                                                const QVector<ReportRow>& after)
{
    QVector<Change> out;
    if (before.size() != after.size())
        return out;
    for (int i = 0; i < before.size(); ++i) {
        const ReportRow& a = before.at(i);
        const ReportRow& b = after.at(i);
        if (a.place == b.place && a.setting == b.setting && a.value != b.value)
            out.append({a, b.value, b.shownValue});
    }
    return out;
}

void ReportRows::add(const char* setting, const QString& value, const QString& shownValue)
{
    m_out.append({m_place, setting, value, m_shownPlace, tr(setting), shownValue});
}

void ReportRows::addFlag(const char* setting, bool on)
{
    add(setting, on ? "On" : "Off", on ? tr("On") : tr("Off"));
}

void ReportRows::setPlace(const QString& place, const QString& shownPlace)
{
    m_place = place;
    m_shownPlace = shownPlace;
}

void ReportRows::addInterface(const VIB_common_settings& s)
{
    setPlace("Interface", tr("Interface"));
    add(QT_TR_NOOP("Custom device name"), s.customDeviceName());
    add(QT_TR_NOOP("IP Address"), s.ipAddressText());
    add(QT_TR_NOOP("IP Subnet mask"), s.ipMaskText());
    add(QT_TR_NOOP("Modbus TCP port"), QString::number(s.port()));
    add(QT_TR_NOOP("node id"), QString::number(s.nodeId()));
    addFlag(QT_TR_NOOP("Net master"), s.netMaster());
}

void ReportRows::addChannel(const ChannelSettings& c)
{
    setPlace(QString("Channel %1").arg(c.numberText()), tr("Channel %1").arg(c.numberText()));
    addFlag(QT_TR_NOOP("En"), c.isEnabled());
    add(QT_TR_NOOP("Channel Type"), c.currentChannelTypeName());
    addFlag(QT_TR_NOOP("SensorPower"), c.sensorPower());
    add(QT_TR_NOOP("Scale factor"),
        withUnit(FloatText::shortest(c.scaleFactor()), scaleUnit(c.channelType())));
    add(QT_TR_NOOP("Phase Trigger Source Node"), c.currentPhaseSourceName());
    add(QT_TR_NOOP("Phase Trigger Source Chan Num"), c.currentPhaseSourceChannelName());
    add(QT_TR_NOOP("Self phase timer"), withUnit(QString::number(c.phaseTimer()), "ms"));
    add(QT_TR_NOOP("Events per Revolution"), QString::number(c.eventsPerRevolution()));
    add(QT_TR_NOOP("Threshold"), withUnit(FloatText::shortest(c.threshold()), "V"));
    add(QT_TR_NOOP("Hysteresis"), withUnit(FloatText::shortest(c.hysteresis()), "V"));
    add(QT_TR_NOOP("Phase Trigger Polarity"), c.currentPolarityName());
    const QString place = m_place;
    const QString shownPlace = m_shownPlace;
    for (int m = 0; m < ChannelSettings::MeasurementCount; ++m) {
        const MeasSettings& meas = *c.measurement(m);
        setPlace(QString("%1 / Measurement %2").arg(place, meas.numberText()),
                 tr("%1 / Measurement %2").arg(shownPlace, meas.numberText()));
        addMeasurement(meas);
    }
}

void ReportRows::addMeasurement(const MeasSettings& m)
{
    const QString unit = m.unitText();
    add(QT_TR_NOOP("Measurement"), m.type()->name());
    add(QT_TR_NOOP("nX"), QString::number(m.nX(), 'g', 10));
    add(QT_TR_NOOP("MaxDeviationSecondChan"), QString::number(m.secondChannel() + 1));
    add(QT_TR_NOOP("Minimum"), withUnit(FloatText::shortest(m.minimum()), unit));
    add(QT_TR_NOOP("Maximum"), withUnit(FloatText::shortest(m.maximum()), unit));
    add(QT_TR_NOOP("Clamp value"), withUnit(FloatText::shortest(m.clamp()), unit));
    add(QT_TR_NOOP("Change threshold"), withUnit(FloatText::shortest(m.changeThreshold()), "%"));
    addFlag(QT_TR_NOOP("High Pass"), m.highPassOn());
    add(QT_TR_NOOP("High Pass frequency"), withUnit(QString::number(m.highPass(), 'g', 10), "Hz"));
    addFlag(QT_TR_NOOP("Low Pass"), m.lowPassOn());
    add(QT_TR_NOOP("Low Pass frequency"), withUnit(QString::number(m.lowPass(), 'g', 10), "Hz"));
    addSetpoint(QT_TR_NOOP("Alert: Condition"), QT_TR_NOOP("Alert: Under"), QT_TR_NOOP("Alert: Upper"),
                *m.alert(), unit);
    addSetpoint(QT_TR_NOOP("Danger: Condition"), QT_TR_NOOP("Danger: Under"), QT_TR_NOOP("Danger: Upper"),
                *m.danger(), unit);
}

void ReportRows::addSetpoint(const char* condition, const char* lower, const char* upper,
                             const SetpointSettings& sp, const QString& unit)
{
    add(condition, sp.type()->name());
    add(lower, withUnit(FloatText::shortest(sp.lower()), unit));
    add(upper, withUnit(FloatText::shortest(sp.upper()), unit));
}

void ReportRows::addRelay(const RelaySettings& r)
{
    setPlace(QString("Relay %1").arg(r.numberText()), tr("Relay %1").arg(r.numberText()));
    addFlag(QT_TR_NOOP("En"), r.isEnabled());
    addFlag(QT_TR_NOOP("Inverse"), r.inverse());
    addFlag(QT_TR_NOOP("ActiveStateFix"), r.activeStateFix());
    add(QT_TR_NOOP("Bounce"), withUnit(QString::number(r.bounceMs()), "ms"));
    add(QT_TR_NOOP("Name"), r.name());
    add(QT_TR_NOOP("Logic"), LogicExpression::text(*r.event()));
}
