#include "changemarks.h"

#include <QColor>
#include <QFont>

namespace {
// Amber: apart from the grey of unused cells and the selection's blue, and
// still told apart with the usual colour-vision deficiencies; bold text carries the mark too.
const QColor kChangedColour(255, 221, 120);
} // namespace

bool ChangeMarks::isMarkRole(int role)
{
    return role == Qt::BackgroundRole || role == Qt::FontRole || role == Qt::ToolTipRole ||
           role == ChangedRole;
}

QVector<int> ChangeMarks::markRoles()
{
    return {Qt::BackgroundRole, Qt::FontRole, Qt::ToolTipRole, ChangedRole};
}

QVariant ChangeMarks::mark(int role)
{
    switch (role) {
    case Qt::BackgroundRole:
        return brush();
    case Qt::FontRole: {
        QFont font;
        font.setBold(true);
        return font;
    }
    case ChangedRole:
        return true;
    default:
        return QVariant();
    }
}

QString ChangeMarks::referenceToolTip(const QString& value)
{
    return value.isEmpty() ? tr("Reference: not in use") : tr("Reference: %1").arg(value);
}

QString ChangeMarks::referenceToolTip(const QString& value, bool inUse)
{
    const QString shown = value.isEmpty() ? tr("(empty)") : value;
    return inUse ? tr("Reference: %1").arg(shown) : tr("Reference: %1 (not in use)").arg(shown);
}

QBrush ChangeMarks::brush()
{
    return QBrush(kChangedColour);
}
