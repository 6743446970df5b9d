/*
 * Builds the Phase Trigger table's five columns and lists only channels that are both enabled and
 * of type PhaseTrigger, leaving out a disabled channel or one of any other type.
 */
#include "channelsphasetriggermodel.h"

#include "channelparams.h"
#include "channelrecord.h"

ChannelsPhaseTriggerModel::ChannelsPhaseTriggerModel(QObject* parent) : ChannelsBaseModel(parent)
{
    m_params << new ChannelParamChNum << new ChannelParamEvPerRevol << new ChannelParamPhaseTrigThreshold
             << new ChannelParamPhaseTrigHysteresis << new ChannelParamPhaseTrigPolarity;
}

bool ChannelsPhaseTriggerModel::selects(const ChannelSettings* channel) const
{
    return channel->channelType() == ChannelRecord::PhaseTrigger && channel->isEnabled();
}
