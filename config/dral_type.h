#pragma once

#include <QMetaType>
#include <QString>

// Module type as identified from the module's type name.
enum t_DRAL_Type { DRAL_TYPE_NONE = 0, DRAL_TYPE_ICP = 2, DRAL_TYPE_REL = 3, DRAL_TYPE_PROX = 4 };

Q_DECLARE_METATYPE(t_DRAL_Type)

// The three module types, in the order their pages stand.
constexpr t_DRAL_Type DralModuleTypes[] = {DRAL_TYPE_ICP, DRAL_TYPE_PROX, DRAL_TYPE_REL};

inline bool isDralModuleType(int type)
{
    return type == DRAL_TYPE_ICP || type == DRAL_TYPE_PROX || type == DRAL_TYPE_REL;
}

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
