/*
 * Builds the General table from the channel number through the phase timer columns and lists every
 * channel of the block, because selects() accepts each one.
 */
#include "channelsgenmodel.h"

#include "channelparams.h"

ChannelsGenModel::ChannelsGenModel(QObject* parent) : ChannelsBaseModel(parent)
{
    m_params << new ChannelParamChNum << new ChannelParamEnabled << new ChannelParamChanType
             << new ChannelParamSensPwrEnabled << new ChannelParamScaleFactor << new ChannelParamPhaseTrigSrc
             << new ChannelParamPhaseTrigSrcChanNum << new ChannelParamPhaseTrigTimer;
}

bool ChannelsGenModel::selects(const ChannelSettings*) const
{
    return true;
}
