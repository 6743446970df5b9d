/*
 * Consumes each Escape key press on a watched object; other events pass.
 */
#include "esckeyfilter.h"

#include <QKeyEvent>

bool EscKeyFilter::eventFilter(QObject*, QEvent* event)
{
    return event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape;
}
