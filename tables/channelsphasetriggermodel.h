#pragma once

#include "channelsbasemodel.h"

// The Phase Trigger channel table: the enabled Phase Trigger channels with their tacho settings.
class ChannelsPhaseTriggerModel : public ChannelsBaseModel
{
    Q_OBJECT

public:
    explicit ChannelsPhaseTriggerModel(QObject* parent = nullptr);

protected:
    bool selects(const ChannelSettings* channel) const override;
};
