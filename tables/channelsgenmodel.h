#pragma once

#include "channelsbasemodel.h"

// The General channel table: all four channels with enable, type, sensor power,
// scale factor and phase-trigger source.
class ChannelsGenModel : public ChannelsBaseModel
{
    Q_OBJECT

public:
    explicit ChannelsGenModel(QObject* parent = nullptr);

protected:
    bool selects(const ChannelSettings* channel) const override;
};
