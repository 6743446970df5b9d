#pragma once

#include "settingsinterface.h"
#include "vib_common_settings.h"

class AcqSettings;
class MbSettings;

// Settings of an ICP or PROX module: four channels of eight measurements and one relay.
class VIB_icp_prox_Settings : public SettingsInterface, public VIB_common_settings
{
    Q_OBJECT

public:
    static constexpr quint32 Tag = 0x56494253;

    explicit VIB_icp_prox_Settings(t_DRAL_Type type, QObject* parent = nullptr);

    void applyDefaults() override;
    void build() override;

    t_DRAL_Type moduleType() const override { return m_type; }
    AcqSettings* acqSettings() const { return m_acq; }
    MbSettings* mbSettings() const { return m_mb; }

private:
    const t_DRAL_Type m_type;
    AcqSettings* m_acq = nullptr;
    MbSettings* m_mb = nullptr;
};
