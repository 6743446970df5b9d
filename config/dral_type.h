#pragma once

#include <QMetaType>
#include <QString>

// Module type as identified from the module's type name.
enum t_DRAL_Type { DRAL_TYPE_NONE = 0, DRAL_TYPE_ICP = 2, DRAL_TYPE_REL = 3, DRAL_TYPE_PROX = 4 };

Q_DECLARE_METATYPE(t_DRAL_Type)

// The type as the family names it: "ICP", "REL", "PROX"; empty for none.
inline QString dralTypeName(t_DRAL_Type type)
{
    switch (type) {
    case DRAL_TYPE_ICP:
        return QStringLiteral("ICP");
    case DRAL_TYPE_REL:
        return QStringLiteral("REL");
    case DRAL_TYPE_PROX:
        return QStringLiteral("PROX");
    case DRAL_TYPE_NONE:
        break;
    }
    return QString();
}
