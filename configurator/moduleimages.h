#pragma once

#include "editedimages.h"

#include <QByteArray>
#include <QString>

// One image of each module type with what came with it: the as-found images a
// read found (with the module's firmware), or the images of the file last
// loaded or saved (with the file's name).
class ModuleImages
{
public:
    void set(t_DRAL_Type type, const QByteArray& image, const QString& source = QString())
    {
        const int slot = EditedImages::slotOf(type);
        if (slot < 0)
            return;
        m_images[slot] = image;
        m_sources[slot] = source;
    }
    void clear() { *this = ModuleImages(); }
    // Empty when none is held.
    QByteArray image(t_DRAL_Type type) const
    {
        const int slot = EditedImages::slotOf(type);
        return slot < 0 ? QByteArray() : m_images[slot];
    }
    QString source(t_DRAL_Type type) const
    {
        const int slot = EditedImages::slotOf(type);
        return slot < 0 ? QString() : m_sources[slot];
    }

private:
    QByteArray m_images[3]; // ICP, REL, PROX
    QString m_sources[3];
};
