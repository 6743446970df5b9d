#pragma once

#include "vibsettings.h"

#include <QSharedPointer>

// The configuration kept in the settings file between runs: the edited images
// of the three module types and the reference they are marked against.
namespace StoredConfiguration {

// The edited configuration of the last run, else the defaults of every type.
QSharedPointer<VIBSettings> edited();
// The reference of the last run; without one, the edited images (nothing marked).
QSharedPointer<VIBSettings> reference();
void store(const VIBSettings& edited, const VIBSettings* reference);

} // namespace StoredConfiguration
