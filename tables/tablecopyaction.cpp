/*
 * Gives a view a copy action on the standard copy shortcut. Triggering it joins the selected,
 * visible cells into text and puts that text on the clipboard.
 */
#include "tablecopyaction.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QTableView>

#include <algorithm>

namespace {
bool hiddenIn(const QAbstractItemView* view, const QModelIndex& index)
{
    const auto* table = qobject_cast<const QTableView*>(view);
    return table && (table->isColumnHidden(index.column()) || table->isRowHidden(index.row()));
}
} // namespace

TableCopyAction::TableCopyAction(QAbstractItemView* view) : QAction(view), m_view(view)
{
    setShortcuts(QKeySequence::Copy);
    // Qt::WidgetShortcut makes the shortcut fire only while the view itself has focus.
    setShortcutContext(Qt::WidgetShortcut);
    connect(this, &QAction::triggered, this, &TableCopyAction::copy);
    retranslate();
}

void TableCopyAction::retranslate()
{
    setText(tr("&Copy"));
    setStatusTip(tr("Copy selected text"));
}

QString TableCopyAction::selectionText(QAbstractItemView* view)
{
    if (!view->selectionModel())
        return QString();
    QModelIndexList indexes = view->selectionModel()->selectedIndexes();
    if (indexes.isEmpty())
        return QString();
    // QModelIndex orders by row, then column, so cells are joined row by row. For example, (0,0)
    // "a", (0,1) "b" and (1,0) "c" give "a\tb\nc".
    std::sort(indexes.begin(), indexes.end());
    QModelIndex previous = indexes.takeFirst();
    QString text;
    for (const QModelIndex& current : qAsConst(indexes)) {
        if (hiddenIn(view, current))
            continue;
        // Each cell is written when the next visible cell is reached, so the separator can follow
        // the row change.
        text += previous.data(Qt::DisplayRole).toString();
        text += current.row() == previous.row() ? QLatin1Char('\t') : QLatin1Char('\n');
        previous = current;
    }
    text += previous.data(Qt::DisplayRole).toString();
    return text;
}

void TableCopyAction::copy()
{
    // An empty selection leaves the clipboard untouched.
    if (!m_view->selectionModel() || !m_view->selectionModel()->hasSelection())
        return;
    QApplication::clipboard()->setText(selectionText(m_view), QClipboard::Clipboard);
}
