#pragma once

#include "settingsinterface.h"
#include "vib_common_settings.h"

// Settings of a REL module: five relays and no channels.
class VIB_rel_Settings : public SettingsInterface, public VIB_common_settings
{
    Q_OBJECT

public:
    static constexpr quint32 Tag = 0x51454273;
    static constexpr int RelayCount = 5;

    explicit VIB_rel_Settings(QObject* parent = nullptr);

    void applyDefaults() override;
    void build() override;

    t_DRAL_Type moduleType() const override { return DRAL_TYPE_REL; }
};
