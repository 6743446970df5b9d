#pragma once

#include "dral_type.h"

#include <QApplication>
#include <QWidget>

// Small helpers the window's workflow parts share about the edited images.
namespace EditedImages {

// Index of a module type in per-type arrays (ICP, REL, PROX), or -1.
inline int slotOf(t_DRAL_Type type)
{
    return type == DRAL_TYPE_ICP ? 0 : type == DRAL_TYPE_REL ? 1 : type == DRAL_TYPE_PROX ? 2 : -1;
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
