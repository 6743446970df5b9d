#pragma once

#include "dral_type.h"
#include "vibsettings.h"

#include <QApplication>
#include <QSharedPointer>
#include <QWidget>

// Small helpers the window's workflow parts share about the edited images.
namespace EditedImages {

// Index of a module type in per-type arrays (ICP, REL, PROX), or -1.
inline int slotOf(t_DRAL_Type type)
{
    return type == DRAL_TYPE_ICP ? 0 : type == DRAL_TYPE_REL ? 1 : type == DRAL_TYPE_PROX ? 2 : -1;
}

// A new root holding the same images as root: a root shown in the tables is edited in place.
inline QSharedPointer<VIBSettings> copyOf(const VIBSettings& root)
{
    return QSharedPointer<VIBSettings>::create(root.imageBytes(DRAL_TYPE_ICP), root.imageBytes(DRAL_TYPE_REL),
                                               root.imageBytes(DRAL_TYPE_PROX));
}

// A new root with root's images but for the one of type.
inline QSharedPointer<VIBSettings> withImage(const VIBSettings& root, t_DRAL_Type type,
                                             const QByteArray& image)
{
    const auto imageOf = [&](t_DRAL_Type t) {
        return t == type ? image : root.imageBytes(t);
    };
    return QSharedPointer<VIBSettings>::create(imageOf(DRAL_TYPE_ICP), imageOf(DRAL_TYPE_REL),
                                               imageOf(DRAL_TYPE_PROX));
}

// An open cell editor commits its value when it loses the focus.
inline void commitOpenEditor()
{
    if (QWidget* focused = QApplication::focusWidget()) {
        focused->clearFocus();
        QCoreApplication::processEvents();
    }
}

} // namespace EditedImages
