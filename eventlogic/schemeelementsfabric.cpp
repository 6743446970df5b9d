/*
 * Keeps the creators in the given order and looks one up by its translated name, the first match
 * winning.
 */
#include "schemeelementsfabric.h"

SchemeElementsFabric::SchemeElementsFabric(const QList<Creator*>& creators, QObject* parent)
    : QObject(parent), m_creators(creators)
{
}

SchemeElementsFabric::Creator* SchemeElementsFabric::creator(const QString& name) const
{
    for (Creator* c : m_creators) {
        if (c->name() == name)
            return c;
    }
    return nullptr;
}
