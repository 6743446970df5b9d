#pragma once

#include "dral_type.h"

#include <QJsonObject>

class VIBSettings;

// Every setting of the three module types, read through the settings objects, as
// JSON named like the configurator's tables.
namespace VcfgDump {

QJsonObject dump(const VIBSettings& root);
// The settings of one module type, as under its name in dump().
QJsonObject dumpType(const VIBSettings& root, t_DRAL_Type type);
// The settings of one image of a module type, as dumpType() names them.
QJsonObject dumpImage(t_DRAL_Type type, const QByteArray& image);
// "ICP", "REL" or "PROX".
QString moduleName(t_DRAL_Type type);

} // namespace VcfgDump
