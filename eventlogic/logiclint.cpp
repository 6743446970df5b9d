/*
 * Produces the warnings the logic editor shows for one module. checkEvent examines one relay. It
 * checks the raw stored bytes first, then the decoded tree, and then a truth table built on an
 * evaluator. check adds module-level checks on the node id and on measurement types. It then runs
 * checkEvent on every relay and compares the decoded relays pairwise for identical behaviour.
 * disabledReason walks from the module down to the condition's setpoint and reports the first part
 * that is off.
 */
#include "logiclint.h"

#include "acqsettings.h"
#include "channelsettings.h"
#include "eventsettings.h"
#include "logicelementrecord.h"
#include "logicevaluator.h"
#include "logicsequence.h"
#include "logictext.h"
#include "logictruthtable.h"
#include "meassettings.h"
#include "meassettingstype.h"
#include "modulerelaysettings.h"
#include "postfixcodec.h"
#include "relaysettings.h"
#include "setpointconditions.h"
#include "setpointsettings.h"
#include "vib_common_settings.h"
#include "vib_icp_prox_settings.h"

#include <memory>
#include <vector>

namespace {

const VIB_common_settings* common(const SettingsInterface* module)
{
    return dynamic_cast<const VIB_common_settings*>(module);
}

bool validNodeId(int id)
{
    return id >= 1 && id <= LogicElement::MaxNodeId;
}

// Whether two relays' logic trips in exactly the same cases; functionally when
// their conditions together fit a truth table, else by the stored form.
bool sameLogic(const LogicEvaluator& a, const LogicEvaluator& b)
{
    // The two relays' conditions are merged into one index space, so an equal condition gets the
    // same column in both evaluations.
    QVector<LogicElement> all = a.inputs();
    for (const LogicElement& e : b.inputs())
        if (!all.contains(e))
            all.append(e);
    if (all.size() > LogicTruthTable::MaxInputs)
        return LogicSequence::encode(a.top()) == LogicSequence::encode(b.top());
    const auto bitsOf = [&](const LogicEvaluator& ev, quint64 block) {
        std::vector<quint64> in;
        for (const LogicElement& e : ev.inputs()) {
            const int i = all.indexOf(e);
            // Inputs at index 6 and above are constant within a 64-row block and are set from the
            // block number. The first six take the fixed patterns in P, which vary from bit to bit
            // inside a block.
            in.push_back(i < 6 ? 0 : ((block >> (i - 6)) & 1 ? ~quint64(0) : 0));
            static constexpr quint64 P[6] = {0xAAAAAAAAAAAAAAAAull, 0xCCCCCCCCCCCCCCCCull,
                                             0xF0F0F0F0F0F0F0F0ull, 0xFF00FF00FF00FF00ull,
                                             0xFFFF0000FFFF0000ull, 0xFFFFFFFF00000000ull};
            if (i < 6)
                in.back() = P[i];
        }
        return ev.evaluateBits(in.data());
    };
    const int rows = 1 << all.size();
    // Fewer than 64 rows leave unused lanes, and those are masked out. Example: 3 inputs give 8
    // rows, valid = 0xFF, and a single block.
    const quint64 valid = rows < 64 ? (quint64(1) << rows) - 1 : ~quint64(0);
    for (quint64 block = 0; block < quint64((rows + 63) / 64); ++block)
        if (((bitsOf(a, block) ^ bitsOf(b, block)) & valid) != 0)
            return false;
    return true;
}

} // namespace

// Each check runs only after the previous part was found, so the first missing or disabled part is
// the reason given. Channel and measurement numbers are shown 1-based.
QString LogicLint::disabledReason(const LogicElement& c, const SettingsInterface& module)
{
    const auto* icp = qobject_cast<const VIB_icp_prox_Settings*>(&module);
    if (!icp || !icp->acqSettings())
        return tr("this module has no channels");
    const ChannelSettings* channel = icp->acqSettings()->channel(c.channel);
    if (!channel || !channel->isEnabled())
        return tr("channel %1 is disabled").arg(c.channel + 1);
    const MeasSettings* meas = channel->measurement(c.measurement);
    if (!meas || meas->type() == MeasSettings::typeDisabled())
        return tr("measurement %1 of channel %2 is disabled").arg(c.measurement + 1).arg(c.channel + 1);
    // Only Alert and Danger conditions have a setpoint to check; Failure and Change threshold stop
    // at the measurement.
    const SetpointSettings* setpoint = c.code == LOGIC_ELEMENT_ALERT    ? meas->alert()
                                       : c.code == LOGIC_ELEMENT_DANGER ? meas->danger()
                                                                        : nullptr;
    if (setpoint && setpoint->type()->value() == DRAL_SETPOINT_DISABLED)
        return tr("its %1 setpoint is disabled").arg(LogicText::conditionKind(c.code));
    return QString();
}

QVector<LogicWarning> LogicLint::checkEvent(const EventSettings& event, const SettingsInterface* module)
{
    QVector<LogicWarning> out;
    const int relay = event.index();
    const auto add = [&](LogicWarning::Kind kind, const QString& text,
                         const LogicElement& c = LogicElement()) {
        LogicWarning w{kind, relay, -1, c, text};
        out.append(w);
    };
    const int count = event.logicCount();
    // An over-long count is reported alone; none of the later checks run.
    if (count > PostfixCodec::MaxStored) {
        add(LogicWarning::TooManyElements,
            tr("%1 logic elements, more than the limit of %2; the logic is not shown")
                .arg(count)
                .arg(PostfixCodec::MaxStored));
        return out;
    }
    // Raw source bytes: the decoded tree already maps a bad one to this module.
    for (int i = 0; i < count; ++i) {
        const quint8* bytes = event.logicElement(i);
        const quint8 code = bytes[LogicElementRecord::Code];
        const quint8 source = bytes[LogicElementRecord::Source];
        // Only condition codes carry a source. Operators and empty elements are skipped even when
        // their source byte holds anything.
        if (code >= LOGIC_ELEMENT_FAILURE && code <= LOGIC_ELEMENT_CHANGE_THRESHOLD &&
            source != LogicElementRecord::SourceSelf && !validNodeId(source))
            add(LogicWarning::NodeIdOutOfRange,
                tr("element %1 names node %2, outside 1..%3; it is read as this module")
                    .arg(i + 1)
                    .arg(source)
                    .arg(LogicElement::MaxNodeId),
                LogicElement::fromStored(bytes));
    }
    const std::unique_ptr<LogicNode> top = LogicSequence::decode(event);
    // Without a tree there is nothing to evaluate, so only the raw-byte warnings are returned.
    if (!top)
        return out;
    const LogicEvaluator evaluator(top.get());
    const LogicTruthTable table(evaluator);
    const QVector<LogicElement>& inputs = evaluator.inputs();

    const ModuleRelaySettings* relays = module ? module->relays() : nullptr;
    const RelaySettings* owner = relays ? relays->relay(relay) : nullptr;
    if (owner && !owner->isEnabled() && !inputs.isEmpty())
        add(LogicWarning::DisabledRelayWithLogic,
            tr("the relay is switched off but has logic: it never trips until it is switched on"));

    if (module) {
        const VIB_common_settings* own = common(module);
        // Without common settings, ownId is -1, which no source byte can match. Only SourceSelf
        // conditions are then treated as this module's.
        const int ownId = own ? own->nodeId() : -1;
        for (const LogicElement& c : inputs) {
            if (c.source != LogicElementRecord::SourceSelf && c.source != ownId)
                continue;
            const QString why = disabledReason(c, *module);
            if (!why.isEmpty())
                add(LogicWarning::DisabledOwnCondition,
                    tr("%1 is on this module, but %2").arg(LogicText::condition(c), why), c);
        }
    }
    // Constant logic returns here. Otherwise every input would also be reported as ineffective.
    if (table.isConstant()) {
        add(LogicWarning::ConstantLogic, table.resultForMask(0)
                                             ? tr("the logic is always TRUE: the relay is always tripped")
                                             : tr("the logic is always FALSE: the relay never trips"));
        return out;
    }
    for (int i = 0; i < inputs.size(); ++i)
        if (!table.inputMatters(i))
            add(LogicWarning::IneffectiveInput,
                tr("%1 cannot change the result").arg(LogicText::condition(inputs[i])), inputs[i]);
    // Single-condition trips are looked for only when the relay stays off with all conditions
    // FALSE. Example: with c0 OR c1, mask 0 gives FALSE and mask 1 gives TRUE, so c0 alone trips.
    if (!table.resultForMask(0)) {
        for (int i = 0; i < inputs.size(); ++i)
            if (evaluator.evaluateMask(quint64(1) << i))
                add(LogicWarning::SingleConditionTrips,
                    tr("%1 alone trips the relay").arg(LogicText::condition(inputs[i])), inputs[i]);
    }
    return out;
}

QVector<LogicWarning> LogicLint::check(const SettingsInterface& module)
{
    QVector<LogicWarning> out;
    const VIB_common_settings* own = common(&module);
    if (own && !validNodeId(own->nodeId()))
        out.append(
            {LogicWarning::NodeIdOutOfRange, -1, -1, LogicElement(),
             tr("the module's node id %1 is outside 1..%2").arg(own->nodeId()).arg(LogicElement::MaxNodeId)});
    if (const auto* measured = dynamic_cast<const VIB_icp_prox_Settings*>(&module)) {
        for (int n = 0; n < AcqSettings::ChannelCount; ++n) {
            const ChannelSettings* channel = measured->acqSettings()->channel(n);
            for (int m = 0; m < ChannelSettings::MeasurementCount; ++m) {
                const MeasSettings* meas = channel->measurement(m);
                if (meas->code() != 0 && !meas->isTypeAllowed())
                    out.append({LogicWarning::InconsistentMeasurement, -1, -1, LogicElement(),
                                tr("channel %1 measurement %2: the type %3 is not one of channel type %4")
                                    .arg(channel->numberText(), meas->numberText(), meas->type()->name(),
                                         channel->currentChannelTypeName())});
            }
        }
    }
    const ModuleRelaySettings* relays = module.relays();
    if (!relays)
        return out;
    // The trees are kept in this vector because each evaluator points into its tree, and the tree
    // must outlive it.
    std::vector<std::unique_ptr<LogicNode>> trees;
    std::vector<std::unique_ptr<LogicEvaluator>> evaluators;
    for (int r = 0; r < relays->count(); ++r) {
        const EventSettings& event = *relays->relay(r)->event();
        out += checkEvent(event, &module);
        trees.push_back(LogicSequence::decode(event));
        evaluators.push_back(trees.back() ? std::make_unique<LogicEvaluator>(trees.back().get()) : nullptr);
    }
    for (int r = 0; r < int(evaluators.size()); ++r) {
        for (int earlier = 0; earlier < r; ++earlier) {
            // A relay that decodes to no tree is never compared.
            if (!evaluators[size_t(r)] || !evaluators[size_t(earlier)])
                continue;
            if (sameLogic(*evaluators[size_t(earlier)], *evaluators[size_t(r)])) {
                out.append({LogicWarning::SameLogic, relays->relay(r)->index(),
                            relays->relay(earlier)->index(), LogicElement(),
                            tr("the same logic as relay %1").arg(relays->relay(earlier)->index() + 1)});
                // Only the first, lowest earlier relay with the same logic is reported for r.
                break;
            }
        }
    }
    return out;
}
