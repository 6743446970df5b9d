#pragma once

#include <QMetaType>

// Module type as identified from the module's type name.
enum t_DRAL_Type { DRAL_TYPE_NONE = 0, DRAL_TYPE_ICP = 2, DRAL_TYPE_REL = 3, DRAL_TYPE_PROX = 4 };

Q_DECLARE_METATYPE(t_DRAL_Type)
