/*
 * Header-only helper for the report tests: fillFullIcp sets an ICP settings object in place. The
 * report, CSV and PDF tests then check their output against these known names, setpoint levels and
 * relay logic.
 */
#pragma once

#include "acqsettings.h"
#include "channelsettings.h"
#include "logicnode.h"
#include "logicsequence.h"
#include "meassettings.h"
#include "meassettingstype.h"
#include "modulerelaysettings.h"
#include "relaysettings.h"
#include "setpointrecord.h"
#include "setpointsettings.h"
#include "vib_icp_prox_settings.h"
#include "vibsettings.h"

#include <memory>

// A full ICP configuration: every channel on, every measurement slot in use with
// setpoints whose levels are distinct numbers, and a relay with logic.
inline void fillFullIcp(VIB_icp_prox_Settings& s)
{
    // The comma and quotes in the name test CSV quoting on the way out and back.
    s.setCustomDeviceName("Pump, \"station\" 1");
    s.setNodeId(7);
    for (int n = 0; n < AcqSettings::ChannelCount; ++n) {
        ChannelSettings& ch = *s.acqSettings()->channel(n);
        ch.setEnabled(true);
        const QList<const MeasSettings::Type*> types = MeasSettings::typesForChannelType(ch.channelType());
        for (int m = 0; m < ChannelSettings::MeasurementCount && m < types.size(); ++m) {
            MeasSettings& meas = *ch.measurement(m);
            meas.setType(types.at(m)->code());
            meas.setMax(90);
            meas.alert()->setType(DRAL_SETPOINT_ABOVE);
            // Levels depend on channel n and slot m: channel index 1, slot 0 gets alert upper 11
            // and danger band 2 to 51.
            meas.alert()->setUpper(10 + n + m / 8.0);
            meas.danger()->setType(DRAL_SETPOINT_OUT_OF_BAND);
            meas.danger()->setLower(1 + n + m / 8.0);
            meas.danger()->setUpper(50 + n + m / 8.0);
        }
    }
    RelaySettings& relay = *s.relays()->relay(0);
    relay.setEnabled(true);
    relay.setInverse(true);
    relay.setBounceMs(250);
    relay.setName("Trip");
    // Builds OR(Danger of self ch 1 meas 1, AND(Alert of self ch 2 meas 3, Alert of node 5 ch 3
    // meas 4)); node 255 is printed as Self.
    auto top = std::make_unique<LogicNode>(LogicElement::operation(LOGIC_ELEMENT_OR));
    top->setInput(0, std::make_unique<LogicNode>(LogicElement::condition(LOGIC_ELEMENT_DANGER, 0, 0, 255)));
    auto both = std::make_unique<LogicNode>(LogicElement::operation(LOGIC_ELEMENT_AND));
    both->setInput(0, std::make_unique<LogicNode>(LogicElement::condition(LOGIC_ELEMENT_ALERT, 1, 2, 255)));
    both->setInput(1, std::make_unique<LogicNode>(LogicElement::condition(LOGIC_ELEMENT_ALERT, 2, 3, 5)));
    top->setInput(1, std::move(both));
    // The tree is encoded into a postfix sequence and stored in relay 1's event.
    LogicSequence::store(*relay.event(), LogicSequence::encode(top.get()));
}
