#pragma once

#include <QPair>
#include <QPointer>
#include <QVector>

class QTableView;
class QWidget;

// The current cell, the selected cells and the scroll position of every table
// under a widget, put back after the tables were filled anew; and the focus,
// when the widget that had it went with the old contents, given to the nearest
// of its parents still shown.
class TablePositions
{
public:
    explicit TablePositions(QWidget* root);

    // Drops the cell editor that has the focus, what it holds untaken, and gives the
    // focus to its table, as Escape does.
    void dropOpenEditor() const;
    void restore() const;

private:
    struct Entry
    {
        QPointer<QTableView> view;
        int row = -1;
        int column = -1;
        QVector<QPair<int, int>> selected;
        int horizontal = 0;
        int vertical = 0;
    };

    QVector<Entry> m_entries;
    QVector<QPointer<QWidget>> m_focusPath; // the focus widget, then its parents
};
